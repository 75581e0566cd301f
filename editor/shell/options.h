// The command line: morvane [--grp ARCHIVE] [--frames N] [MAP], --help, --version.
#pragma once

constexpr const char* OPTIONS_VERSION = "0.1";  // the program's version (--version, About)

#include <string>

#include "shell/app.h"

constexpr int OPTIONS_RUN = 0;    // start the program with the options
constexpr int OPTIONS_EXIT = 1;   // help or version printed: exit 0
constexpr int OPTIONS_BAD = 2;    // usage printed: exit 2

// Parses argv into options; the text to print (on standard output for OPTIONS_EXIT, standard
// error for OPTIONS_BAD) goes to *text.
int Options_Parse(int argc, const char* const* argv, AppOptions* options, std::string* text);
