// Running a command-line tool built beside the tests and collecting what it did: its exit
// status and everything it wrote to standard output and standard error.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int status;       // exit status; -1 when it did not exit normally (or was stopped after 120 s)
    std::string out;  // standard output
    std::string err;  // standard error
};

std::string ToolRun_Path(const std::string& tool);  // the tool (e.g. "morvane-demo") in the build directory
// Runs the tool with these arguments (no shell: passed as they are) in directory dir; its
// standard input is /dev/null, its outputs are kept in files beside dir while it runs. Status 127:
// the program could not be started.
ToolRun ToolRun_Run(const std::string& tool, const std::vector<std::string>& args, const std::string& dir);
