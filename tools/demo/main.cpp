// morvane-demo OUTPUT.grp: writes the demo archive (palette, two tile files, two levels).
//   morvane-demo --help | --version
// The file is written beside the target under a temporary name and renamed over it, so a
// failed run never leaves a half-written archive.
#include <cstdio>
#include <cstring>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "morvane/filereplace.h"

namespace {

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: morvane-demo OUTPUT.grp\n"
                 "       morvane-demo --help | --version\n"
                 "Writes the demo archive: PALETTE.DAT, TILES000.ART, TILES001.ART, the hand-built level\n"
                 "DEMO1.MAP and the generated level DEMO2.MAP. OUTPUT.grp is replaced whole or left as it was.\n"
                 "Exit status: 0 written, 1 could not write, 2 bad arguments.\n");
}

// The output path from the arguments; null with *status set when there is nothing to write
// (0 after --help or --version, 2 after bad arguments, the usage printed).
const char* ArgumentsParse(int argc, char** argv, int* status) {
    const char* output = nullptr;
    int done = 0;
    *status = 0;
    for (int i = 1; i < argc && !done; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            Usage(stdout);
            done = 1;
        } else if (std::strcmp(arg, "--version") == 0) {
            std::printf("morvane-demo %s\n", MORVANE_VERSION);
            done = 1;
        } else if (arg[0] == '-') {
            std::fprintf(stderr, "morvane-demo: unknown option '%s' (for a file whose name starts with '-', write ./%s)\n", arg,
                         arg);
            *status = 2;
            done = 1;
        } else if (arg[0] == '\0' || output) {
            std::fprintf(stderr, "morvane-demo: %s\n", output ? "one output file only" : "empty output path");
            *status = 2;
            done = 1;
        } else {
            output = arg;
        }
    }
    if (!done && !output) {
        std::fprintf(stderr, "morvane-demo: no output file given\n");
        *status = 2;
    }
    if (*status == 2) Usage(stderr);
    return done || *status != 0 ? nullptr : output;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const char* output = ArgumentsParse(argc, argv, &status);
    if (output) {
        std::vector<GrpMember> members = DemoArchive_Members();
        Bytes archive = GrpFixture_Build(members);
        char error[512] = "";
        if (FileReplace_Write(output, FILE_REPLACE_TAG_SAVE, archive.data(), archive.size(), error, sizeof error) != 1) {
            std::fprintf(stderr, "morvane-demo: cannot write %s: %s\n", output, error);
            status = 1;
        } else {
            std::printf("%s (%zu bytes):\n", output, archive.size());
            for (const GrpMember& member : members) {
                std::printf("  %-12s %9zu bytes\n", member.name.c_str(), member.data.size());
            }
        }
    }
    return status;
}
