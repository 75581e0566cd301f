#include "support/tool_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// How long a run may take before it is stopped and reported as failed: far beyond what any tool
// needs, so only a hang reaches it.
constexpr std::chrono::seconds RUN_LIMIT{120};
constexpr std::chrono::milliseconds POLL_INTERVAL{5};

std::string ToolRun_FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string ToolRun_Path(const std::string& tool) { return std::string(MORVANE_TOOL_DIR) + "/" + tool; }

ToolRun ToolRun_Run(const std::string& tool, const std::vector<std::string>& args, const std::string& dir) {
    ToolRun run = {-1, "", ""};
    // The output files lie beside dir, so a tool that writes into dir finds it as it was.
    std::string outPath = dir + ".stdout";
    std::string errPath = dir + ".stderr";
    std::string path = ToolRun_Path(tool);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            _exit(127);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    if (child > 0) {
        // A bounded poll for the exit; a tool still running at the limit is killed.
        int wstatus = 0;
        pid_t waited = 0;
        auto deadline = std::chrono::steady_clock::now() + RUN_LIMIT;
        while (waited == 0 && std::chrono::steady_clock::now() < deadline) {
            waited = waitpid(child, &wstatus, WNOHANG);
            if (waited == 0) std::this_thread::sleep_for(POLL_INTERVAL);
        }
        if (waited == 0) {
            kill(child, SIGKILL);
            waitpid(child, &wstatus, 0);
        } else if (waited == child && WIFEXITED(wstatus)) {
            run.status = WEXITSTATUS(wstatus);
        }
        run.out = ToolRun_FileText(outPath);
        run.err = ToolRun_FileText(errPath);
        std::remove(outPath.c_str());
        std::remove(errPath.c_str());
    }
    return run;
}
