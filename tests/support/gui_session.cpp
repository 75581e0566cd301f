/*
 * Runs the built program as a child process on an X display, acts on it as a user would and reads
 * back its windows, log and screenshots. Start forks the program inside the session's own
 * temporary folder and keeps its pid; Running reaps it and keeps the exit status, and the waits
 * for its end go through Running. Windows are found and driven by running xdotool, xwininfo and
 * xprop through Run, and Poll repeats such a look until it succeeds or time is up. GuiDisplay can
 * put a private X server behind DISPLAY first; it must be built before the tools or the program
 * start, since they inherit that variable.
 */
#include "support/gui_session.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>  // event and display types only: libX11 is opened at run time
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "common/fixture_config.h"

namespace {

constexpr int POLL_MICROSECONDS = 20000;         // between two checks of a poll
constexpr double SCREENSHOT_ATTEMPT_SECONDS = 1.5;  // F12 held this long before it is pressed again
constexpr double END_SECONDS = 5.0;              // a program asked to end gets this long before it is killed
constexpr int PRIVATE_DISPLAY_FIRST = 200;       // display numbers tried for a private X server
constexpr int PRIVATE_DISPLAY_TRIES = 100;

// Taken from the running test program's own link, so it does not depend on the directory the tests
// are started from: /b/tests/gui gives /b. When the link cannot be read, the current directory
// stands in.
std::string BuildDirectory() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Test programs live in <build>/tests; the program and the tools in <build>.
    return error ? std::string(".") : self.parent_path().parent_path().string();
}

// A variable set to nothing counts as unset and gives the fallback.
std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? std::string(value) : fallback;
}

int Executable(const std::string& path) { return access(path.c_str(), X_OK) == 0 ? 1 : 0; }

// xdotool matches window names as regular expressions, so a title searched for literally needs its
// special characters escaped: "a.b (1)" becomes "a\.b \(1\)".
std::string RegexQuote(const std::string& text) {
    std::string quoted;
    for (char c : text) {
        if (std::strchr(".[]()*+?^$|\\{}", c) != nullptr) quoted += '\\';
        quoted += c;
    }
    return quoted;
}

// Tells a finished screenshot from one still being written: the file size in the BMP header, bytes
// 2 to 5 with the lowest first, must equal the size on disk. A 24-bit picture of 640x480 has 54 +
// 1920 * 480 = 921654 bytes, so a shorter file gives 0 and the caller polls again.
int BmpComplete(const std::string& path) {
    int complete = 0;
    std::ifstream file(path, std::ios::binary);
    unsigned char header[6] = {0, 0, 0, 0, 0, 0};
    if (file.read(reinterpret_cast<char*>(header), sizeof header)) {
        // The top byte is widened to unsigned before its shift, since a value from 128 up would
        // reach the sign bit of an int.
        uint32_t declared = header[2] | header[3] << 8 | header[4] << 16 | static_cast<uint32_t>(header[5]) << 24;
        struct stat info;
        complete = header[0] == 'B' && header[1] == 'M' && stat(path.c_str(), &info) == 0 && declared >= 54 &&
                   static_cast<uint64_t>(info.st_size) == declared;
    }
    return complete;
}

// WM_DELETE_WINDOW, as a window manager sends it for the close box.
int DeleteWindowSend(unsigned long window) {
    // Stays 0 when the library, one of its functions or the display cannot be had.
    int sent = 0;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 != nullptr) {
        auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
        auto intern = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
        auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
        auto sync = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(x11, "XSync"));
        auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
        Display* display = open != nullptr ? open(nullptr) : nullptr;
        if (display != nullptr && intern != nullptr && send != nullptr && sync != nullptr && close != nullptr) {
            XEvent event;
            std::memset(&event, 0, sizeof event);
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = intern(display, "WM_PROTOCOLS", False);
            // Format 32 makes the data five longs: the first names the protocol, the second
            // carries the time.
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(intern(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            // With an empty event mask and no propagation the event goes to the client that
            // created the window.
            sent = send(display, window, False, NoEventMask, &event) != 0;
            // Waits until the server has handled the request, before the connection is closed.
            sync(display, False);
        }
        // The display is closed before the library is unloaded, since the closing function lives
        // in it.
        if (display != nullptr && close != nullptr) close(display);
        dlclose(x11);
    }
    return sent;
}

}  // namespace

// mkdtemp writes the chosen name over the X's, so it needs a writable copy with its end mark. If
// it fails, folder stays empty and Start refuses to run. A pid of 0 means never started; Running
// sets it to -1 after the end.
GuiSession::GuiSession() : pid(0), exitStatus(-1) {
    std::string base = EnvironmentOr("TMPDIR", "/tmp") + "/morvane-gui-XXXXXX";
    std::vector<char> pattern(base.begin(), base.end());
    pattern.push_back('\0');
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern.data();
}

// When the server cannot be started, server stays 0, name is empty and DISPLAY is left as it was.
// The caller waits here until the shell has reported or ended.
GuiDisplay::GuiDisplay(int width, int height) : server(0), shell(0) {
    const char* display = std::getenv("DISPLAY");
    // Unset and empty are both kept as "", and the destructor unsets the variable for either.
    previous = display != nullptr ? display : "";
    // scripts/xvfb.sh starts the server in a shell that stays its parent and reaps it; the shell
    // writes ":N PID" once the server answers, then waits for it.
    const std::string script = std::string(MORVANE_SOURCE_DIR) + "/scripts/xvfb.sh";
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string first = std::to_string(PRIVATE_DISPLAY_FIRST);
    const std::string last = std::to_string(PRIVATE_DISPLAY_FIRST + PRIVATE_DISPLAY_TRIES - 1);
    int report[2];
    // Close-on-exec keeps both pipe ends out of the shell; the copy made by dup2 on descriptor 1
    // does not carry the flag, so the shell can still report through it.
    if (pipe2(report, O_CLOEXEC) != 0) return;
    pid_t child = fork();
    if (child == 0) {
        dup2(report[1], 1);
        // The script path becomes $0, the first and last display numbers $1 and $2, the screen $3.
        // After the report the shell closes its output, so that the reader sees end of file while
        // the shell itself goes on waiting for the server.
        execlp("bash", "bash", "-c",
               ". \"$0\" && xvfb_start \"$1\" \"$2\" \"$3\" || exit 1; echo \"$DISPLAY $xvfb_pid\"; exec 1>&-; "
               "wait \"$xvfb_pid\"",
               script.c_str(), first.c_str(), last.c_str(), screen.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's own write end must be closed before reading, or the loop below would never
    // reach end of file.
    close(report[1]);
    std::string line;
    char buffer[64];
    ssize_t got = 0;
    // The report may come in pieces, so it is gathered to the end of file; a read broken off by a
    // signal is tried again.
    while (child > 0 && (got = read(report[0], buffer, sizeof buffer)) != 0) {
        if (got > 0) line.append(buffer, static_cast<size_t>(got));
        else if (errno != EINTR) break;
    }
    close(report[0]);
    if (child <= 0) return;
    // Kept even when the report turns out to be unusable, so that the destructor still reaps the
    // shell.
    shell = child;
    std::istringstream words(line);
    long pid = 0;
    // A report of ":200 4711" gives the display name ":200" and the server pid 4711. An empty or
    // malformed one takes the other branch.
    if (words >> name >> pid && !name.empty() && name[0] == ':' && pid > 0) {
        server = static_cast<pid_t>(pid);
        setenv("DISPLAY", name.c_str(), 1);
    } else {
        name.clear();
    }
}

GuiDisplay::~GuiDisplay() {
    if (server > 0) {
        // A server stopped by Pause would not act on SIGTERM until continued, so it is continued
        // first.
        kill(server, SIGCONT);
        kill(server, SIGTERM);
    }
    // The server is the shell's child, not this process's, so its end is seen through the shell,
    // whose wait then returns. If that takes longer than END_SECONDS, both are killed and the
    // shell is reaped.
    if (shell > 0 && !GuiSession::Poll([this] { return waitpid(shell, nullptr, WNOHANG) == shell; }, END_SECONDS)) {
        if (server > 0) kill(server, SIGKILL);
        kill(shell, SIGKILL);
        waitpid(shell, nullptr, 0);
    }
    if (previous.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", previous.c_str(), 1);
    }
}

// A stopped server keeps its connections but answers nothing. Tools that query it block until
// Resume, and Run has no time limit, so Resume must come before the next such call from the same
// thread.
int GuiDisplay::Pause() { return server > 0 && kill(server, SIGSTOP) == 0 ? 1 : 0; }

int GuiDisplay::Resume() { return server > 0 && kill(server, SIGCONT) == 0 ? 1 : 0; }

// Running comes first because it reaps a program that has already ended, whose pid must no longer
// be signalled. The folder is removed after the process is gone, so that nothing is still writing
// into it.
GuiSession::~GuiSession() {
    if (Running()) {
        kill(pid, SIGTERM);
        int status = 0;
        if (!ExitWait(&status, END_SECONDS)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
}

// Goes from the display to the tools to the program and returns the first thing lacking, or ""
// when the tests can run. A tool that is not installed gives -1 from Run and so counts as a
// failure as well.
std::string GuiSession::SkipReason() {
    std::string reason;
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DISPLAY")[0] == '\0') {
        reason = "DISPLAY is not set (scripts/test starts a private Xvfb)";
    } else if (Run({"xdotool", "getdisplaygeometry"}) != 0) {
        reason = "xdotool is missing or cannot reach the display";
    } else if (Run({"xwininfo", "-root"}) != 0) {
        reason = "xwininfo (x11-utils) is missing";
    } else if (!Executable(ProgramPath())) {
        reason = "the program is not built: " + ProgramPath();
    }
    // scripts/test started a display for these tests: one that cannot be used is a failure, never
    // a quiet skip that would let a run without any gui test pass.
    if (!reason.empty() && GuiSession::DisplayRequired()) ADD_FAILURE() << "gui test not run: " << reason;
    return reason;
}

bool GuiSession::DisplayRequired() {
    const char* required = std::getenv("MORVANE_GUI_REQUIRED");
    return required != nullptr && std::string(required) == "1";
}

std::string GuiSession::ProgramPath() { return EnvironmentOr("MORVANE_PROGRAM", BuildDirectory() + "/morvane"); }

int GuiSession::DemoArchiveWrite(const std::string& name) {
    std::string tool = EnvironmentOr("MORVANE_DEMO_TOOL", BuildDirectory() + "/morvane-demo");
    return Run({tool, File(name)}) == 0 ? 1 : 0;
}

// Returns 0 also when the fixture yields no bytes, in which case no file is written.
int GuiSession::ConfigWrite(int windowSize, const std::string& grpPath, int sectorInfoOpen, int wallInfoOpen) {
    ConfigFixture config;
    config.windowSize = windowSize;
    config.sectorInfoOpen = sectorInfoOpen;
    config.wallInfoOpen = wallInfoOpen;
    config.grpPath = grpPath;
    const Bytes record = ConfigFixture_Bytes(config);
    return !record.empty() ? Fixture_FileWrite(File("morvane.cfg"), record) : 0;
}

// Returns 1 once the fork has worked, which does not yet mean the program runs: if it cannot be
// executed, the child ends with status 127 and ExitWait reports that. pid stays positive until
// Running has noticed the end, so a second Start needs Running or ExitWait before it.
int GuiSession::Start(const std::vector<std::string>& args) {
    int started = 0;
    std::string program = ProgramPath();
    std::string log = File("morvane.log");
    if (pid <= 0 && !folder.empty()) {  // again once the last run has ended
        pid_t child = fork();
        if (child == 0) {
            // The log is emptied at each start, so Output gives the latest run alone.
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (chdir(folder.c_str()) == 0 && out >= 0 && dup2(out, 1) >= 0 && dup2(out, 2) >= 0) {
                std::vector<char*> argv;
                argv.push_back(const_cast<char*>(program.c_str()));
                for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                execv(program.c_str(), argv.data());
            }
            _exit(127);
        }
        if (child > 0) {
            pid = child;
            started = 1;
        }
    }
    return started;
}

// Asking also reaps: once the process has ended, its status is kept in exitStatus and pid becomes
// -1, so waitpid is not called for it again.
int GuiSession::Running() {
    if (pid > 0) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // An end by signal is given as a shell gives it: SIGTERM, number 15, becomes 143.
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid = -1;
        }
    }
    return pid > 0 ? 1 : 0;
}

// status is written only when the end was seen. With no program running it returns 1 at once, with
// the last exit status, or -1 if none was ever reaped.
int GuiSession::ExitWait(int* status, double seconds) {
    int ended = Poll([this] { return Running() == 0; }, seconds);
    if (ended && status != nullptr) *status = exitStatus;
    return ended;
}

// Sends the exit key and answers the question about unsaved changes, if one comes, with no. If the
// program has already ended or cannot be focused, it goes straight to the wait.
int GuiSession::ExitDiscarding(unsigned long main, int* status) {
    if (Running() && Focus(main) && Key("ctrl+x")) {
        // Either the process ends, or the question (titled as the main window) comes first.
        unsigned long question = 0;
        Poll([&] {
            for (unsigned long id : Windows("Morvane")) {
                // The main window can bear the same bare title, so its id is what tells the two
                // apart.
                if (id != main) question = id;
            }
            return question != 0 || Running() == 0;
        });
        if (question != 0 && Focus(question)) Key("alt+n");
    }
    return ExitWait(status);
}

// Holds standard output and standard error together, since Start sends both to this file. During a
// run it gives what has been written so far; a log that cannot be opened gives "".
std::string GuiSession::Output() const {
    std::ifstream file(folder + "/morvane.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Both ends of the pattern are anchored, so the whole title must match, and --all makes xdotool
// require the pid as well as the name. Its search exits with 1 when nothing matches, so any status
// from 0 up is accepted and the list is then just empty.
std::vector<unsigned long> GuiSession::Windows(const std::string& title) {
    std::vector<unsigned long> found;
    std::string out;
    if (pid > 0 &&
        Xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", "^" + RegexQuote(title) + "$"},
                &out) >= 0) {
        std::istringstream lines(out);
        unsigned long id = 0;
        while (lines >> id) found.push_back(id);
    }
    return found;
}

// Gives 0 when time runs out. A window already known can be passed as except to wait for another
// with the same title; of several matches the last one listed is taken.
unsigned long GuiSession::WindowWait(const std::string& title, double seconds, unsigned long except) {
    unsigned long window = 0;
    Poll(
        [&] {
            for (unsigned long id : Windows(title)) {
                if (id != except) window = id;
            }
            return window != 0;
        },
        seconds);
    return window;
}

// The search takes in any visible window whose title ends in the program's name, then two checks
// narrow it. "DEMO1.MAP - Morvane" passes the first, "About Morvane" does not; the second drops
// windows that belong to another.
unsigned long GuiSession::MainWindowWait(double seconds, unsigned long except) {
    static const std::string SUFFIX = " - Morvane";
    unsigned long window = 0;
    Poll(
        [&] {
            std::string out;
            if (pid > 0 && Xdotool({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", "Morvane$"},
                                   &out) >= 0) {
                std::istringstream lines(out);
                unsigned long id = 0;
                while (window == 0 && lines >> id) {
                    const std::string title = Title(id);
                    const int named = title == "Morvane" ||
                                      (title.size() > SUFFIX.size() &&
                                       title.compare(title.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0);
                    // If xprop fails, the window counts as owned: it may have closed since the
                    // search, and the next poll looks afresh.
                    std::string transient;
                    // Message boxes and dialogs are transient for the window they belong to.
                    const int owned = Run({"xprop", "-id", std::to_string(id), "WM_TRANSIENT_FOR"}, &transient) != 0 ||
                                      transient.find("window id") != std::string::npos;
                    if (id != except && named && !owned) window = id;
                }
            }
            return window != 0;
        },
        seconds);
    return window;
}

// Gives "" when the name cannot be read, so a vanished window and one without a title look alike.
// The line end xdotool prints is cut off, to let TitleWait compare exactly.
std::string GuiSession::Title(unsigned long window) {
    std::string out;
    if (Xdotool({"getwindowname", std::to_string(window)}, &out) != 0) out.clear();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

int GuiSession::TitleWait(unsigned long window, const std::string& title, double seconds) {
    return Poll([&] { return Title(window) == title; }, seconds);
}

// A window that still exists but is hidden counts as gone too, since it is then no longer
// viewable.
int GuiSession::WindowGoneWait(unsigned long window, double seconds) {
    return Poll(
        [&] {
            std::string out;
            int status = Run({"xwininfo", "-id", std::to_string(window)}, &out);
            return status != 0 || out.find("IsViewable") == std::string::npos;
        },
        seconds);
}

// The request is repeated at each poll, because X refuses the focus to a window that is not yet
// viewable, and success is judged by which window holds it afterwards.
int GuiSession::Focus(unsigned long window) {
    return Poll([&] {
        std::string out;
        Xdotool({"windowfocus", std::to_string(window)});
        Xdotool({"getwindowfocus"}, &out);
        return std::strtoul(out.c_str(), nullptr, 10) == window;
    });
}

// Reads lines such as "WIDTH=640" and passes over the rest. out is written only when all four
// values were found, so a failed call leaves it unchanged.
int GuiSession::Geometry(unsigned long window, GuiGeometry* out) {
    std::string text;
    int ok = Xdotool({"getwindowgeometry", "--shell", std::to_string(window)}, &text) == 0;
    GuiGeometry g = {0, 0, 0, 0};
    int fields = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value, ++fields;
        if (key == "Y") g.y = value, ++fields;
        if (key == "WIDTH") g.width = value, ++fields;
        if (key == "HEIGHT") g.height = value, ++fields;
    }
    ok = ok && fields == 4;
    if (ok) *out = g;
    return ok;
}

int GuiSession::AreaGeometry(unsigned long window, GuiGeometry* out) {
    GuiGeometry best = {0, 0, 0, 0};
    // The window may show before its drawing area does: wait until its largest child covers
    // most of it.
    int ok = Poll([&] {
        std::string text;
        GuiGeometry outer = {0, 0, 0, 0};
        // Cleared for each poll, so that a child seen earlier and since resized or closed cannot
        // win the comparison.
        best = GuiGeometry{0, 0, 0, 0};
        int listed = Run({"xwininfo", "-children", "-id", std::to_string(window)}, &text) == 0;
        std::istringstream lines(text);
        std::string line;
        while (listed && std::getline(lines, line)) {
            // "     0x200008 (has no name): ()  640x480+0+25  +320+285"
            int w = 0, h = 0, rx = 0, ry = 0, ax = 0, ay = 0;
            // The numbers start three characters past this mark. In the sample the signs are read
            // as part of the numbers, giving 640, 480, 0, 25, 320 and 285; the last pair, the
            // position on the screen, is kept, and the pair relative to the parent is dropped.
            size_t at = line.find(")  ");
            if (line.find("     0x") == 0 && at != std::string::npos &&
                std::sscanf(line.c_str() + at + 3, "%dx%d%d%d %d%d", &w, &h, &rx, &ry, &ax, &ay) == 6 &&
                w * h > best.width * best.height) {
                best = GuiGeometry{ax, ay, w, h};
            }
        }
        // The child must cover at least half the window. In one of 640x505 a child of 640x480
        // passes, as 2 * 307200 is above 323200, while a toolbar of 640x25 does not.
        return listed && Geometry(window, &outer) && 2 * best.width * best.height >= outer.width * outer.height;
    });
    if (ok) *out = best;
    return ok;
}

// A result of 1 says the request was sent, not that the window closed; WindowGoneWait or ExitWait
// tells that.
int GuiSession::CloseRequest(unsigned long window) { return DeleteWindowSend(window); }

// The archive and the configuration naming it are written before the start. 0 means some step
// failed; the program may then still be running, and the session's destructor ends it.
unsigned long GuiSession::DemoLevelOpen(GuiGeometry* window, GuiGeometry* area) {
    if (!DemoArchiveWrite() || !ConfigWrite(0, File("demo.grp")) || !Start({"DEMO1.MAP"})) return 0;
    const unsigned long main = MainWindowWait();
    if (main == 0 || !Focus(main) || !Geometry(main, window) || !AreaGeometry(main, area)) return 0;
    return main;
}

// Keys are parted by spaces: "ctrl+x alt+n" sends two strokes. A list without any gives 0 and runs
// nothing.
int GuiSession::Key(const std::string& keys) {
    // One xdotool for the whole list: it sends the keys in order, as fast as separate calls would.
    std::vector<std::string> args = {"key"};
    std::istringstream words(keys);
    std::string key;
    while (words >> key) args.push_back(key);
    return args.size() > 1 && Xdotool(args) == 0 ? 1 : 0;
}

// The key stays down on the X server until KeyUp, so the two calls belong in pairs.
int GuiSession::KeyDown(const std::string& keys) { return Xdotool({"keydown", keys}) == 0 ? 1 : 0; }

int GuiSession::KeyUp(const std::string& keys) { return Xdotool({"keyup", keys}) == 0 ? 1 : 0; }

int GuiSession::Type(const std::string& text) { return Xdotool({"type", "--delay", "20", text}) == 0 ? 1 : 0; }

// The key is released after a timeout as well, so that it does not stay down for the steps that
// follow. The result is that of the wait alone.
int GuiSession::KeyHold(const std::string& keys, const std::function<bool()>& done, double seconds) {
    KeyDown(keys);
    int result = Poll(done, seconds);
    KeyUp(keys);
    return result;
}

// x and y count from the window's upper left corner, not the screen's.
int GuiSession::MouseMove(unsigned long window, int x, int y) {
    return Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)}) == 0 ? 1
                                                                                                                  : 0;
}

// If the pointer cannot be moved there is no click, which would otherwise land wherever the
// pointer happens to be.
int GuiSession::Click(unsigned long window, int x, int y, int button) {
    return MouseMove(window, x, y) && Xdotool({"click", std::to_string(button)}) == 0 ? 1 : 0;
}

int GuiSession::MouseDown(int button) { return Xdotool({"mousedown", std::to_string(button)}) == 0 ? 1 : 0; }

int GuiSession::MouseUp(int button) { return Xdotool({"mouseup", std::to_string(button)}) == 0 ? 1 : 0; }

// The number is padded to four digits: 7 gives grab0007.bmp.
std::string GuiSession::ScreenshotPath(int number) const {
    char name[32];
    std::snprintf(name, sizeof name, "grab%04d.bmp", number);
    return File(name);
}

// Returns the number of the finished picture, or -1 when time runs out or the program ends first.
int GuiSession::Screenshot(double seconds) {
    // The first free number is fixed before the key is pressed: with grab0000.bmp and grab0001.bmp
    // present, the wait is for grab0002.bmp.
    int next = 0;
    while (access(ScreenshotPath(next).c_str(), F_OK) == 0) ++next;
    std::string path = ScreenshotPath(next);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int done = 0;
    // A release the program has not seen yet hides the next press: hold F12 a while, then again.
    while (!done && std::chrono::steady_clock::now() < deadline && Running()) {
        // The deadline is looked at between attempts, so the last one may run past it by up to
        // SCREENSHOT_ATTEMPT_SECONDS or a little more.
        done = KeyHold("F12", [&] { return BmpComplete(path) != 0; }, SCREENSHOT_ATTEMPT_SECONDS);
    }
    return done ? next : -1;
}

// The check runs at least once, even with zero seconds. A steady clock keeps the limit right if
// the system time is changed; a slow check is not cut short, so the call can last longer than
// seconds.
int GuiSession::Poll(const std::function<bool()>& check, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int done = check() ? 1 : 0;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        usleep(POLL_MICROSECONDS);
        done = check() ? 1 : 0;
    }
    return done;
}

int GuiSession::FileWait(const std::string& path, double seconds) {
    return Poll([&] { return access(path.c_str(), F_OK) == 0; }, seconds);
}

// Returns the tool's exit status, or -1 if it could not be run or was ended by a signal. It is
// looked up in PATH and its error output is discarded. The call blocks until the tool has ended.
// out is left unchanged when argv is empty or no pipe can be made.
int GuiSession::Run(const std::vector<std::string>& argv, std::string* out) {
    int result = -1;
    int pipeEnds[2];
    if (!argv.empty() && pipe2(pipeEnds, O_CLOEXEC) == 0) {
        pid_t child = fork();
        if (child == 0) {
            int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            dup2(pipeEnds[1], 1);
            if (null >= 0) dup2(null, 2);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        std::string text;
        char buffer[4096];
        ssize_t n;
        // The output is read to its end before waitpid: a child that fills the pipe would block on
        // writing and never exit if the parent waited first.
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) text.append(buffer, static_cast<size_t>(n));
        }
        close(pipeEnds[0]);
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            // 127 is what the child returns when the tool cannot be executed, so it is reported as
            // not run.
            result = WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
        }
        if (out != nullptr) *out = text;
    }
    return result;
}

// Takes 24-bit pictures with a positive height. The pixels come out as stored, three bytes each in
// the order blue, green, red and with the bottom row first, without row padding. On failure the
// outputs stay unchanged.
int GuiSession::BmpRead(const std::string& path, int* width, int* height, std::vector<uint8_t>* pixels) {
    int ok = 0;
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
               static_cast<uint32_t>(bytes[at + 3]) << 24;
    };
    // 54 bytes are the two headers, so past this check the fixed offsets read below exist.
    if (bytes.size() >= 54 && bytes[0] == 'B' && bytes[1] == 'M' && (bytes[28] | bytes[29] << 8) == 24) {
        uint32_t offset = u32(10);
        int32_t w = static_cast<int32_t>(u32(18));
        int32_t h = static_cast<int32_t>(u32(22));
        // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) /
        // 4 * 4 gives 16.
        size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
        if (w > 0 && h > 0 && offset + row * static_cast<size_t>(h) <= bytes.size()) {
            pixels->clear();
            for (int32_t y = 0; y < h; ++y) {
                auto start = bytes.begin() + offset + row * static_cast<size_t>(y);
                pixels->insert(pixels->end(), start, start + static_cast<size_t>(w) * 3);
            }
            *width = w;
            *height = h;
            ok = 1;
        }
    }
    return ok;
}

// Passes on Run's result, so -1 means xdotool itself did not run, while a positive status is its
// own answer.
int GuiSession::Xdotool(const std::vector<std::string>& args, std::string* out) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, out);
}
