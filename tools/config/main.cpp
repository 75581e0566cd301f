// morvane-config OUTPUT.cfg [--size N] [--sector-info L,T,OPEN] [--wall-info L,T,OPEN] [--grp PATH]:
// writes a morvane.cfg for scripts that start the program with settings of their own.
//   morvane-config --help | --version
#include <cstdio>
#include <cstring>

#include "common/fixture_bytes.h"
#include "common/fixture_config.h"

namespace {

// The stream is a parameter because --help prints this text to standard output, while bad
// arguments send it to standard error.
void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: morvane-config OUTPUT.cfg [--size N] [--sector-info LEFT,TOP,OPEN]\n"
                 "                      [--wall-info LEFT,TOP,OPEN] [--grp ARCHIVE]\n"
                 "       morvane-config --help | --version\n"
                 "Writes the program's settings file: window size N (0: 640 x 480, 1: 800 x 600, 2: 1024 x 768;\n"
                 "default 0), the places of Sector Info and Wall Info in screen pixels and whether each is open\n"
                 "(default 50,50,0) and the archive's path (default none).\n"
                 "Exit status: 0 written, 1 could not write, 2 bad arguments.\n");
}

// LEFT,TOP,OPEN into the three values; 0 when the text is not three whole numbers.
int PlaceParse(const char* text, int32_t* left, int32_t* top, int32_t* open) {
    int a = 0, b = 0, c = 0;
    char rest = 0;
    // The trailing %c catches leftover text, so only a count of exactly 3 passes: "50,60,1"
    // converts 3 items, "50,60" only 2, and "50,60,1x" 4.
    const int parsed = std::sscanf(text, "%d,%d,%d%c", &a, &b, &c, &rest) == 3;
    // The targets are written only after a full match, so a rejected value leaves the settings as
    // they were.
    if (parsed) {
        *left = a;
        *top = b;
        *open = c;
    }
    return parsed;
}

// The output path and settings from the arguments; null with *status set when there is nothing to
// write (0 after --help or --version, 2 after bad arguments, the usage printed).
const char* ArgumentsParse(int argc, char** argv, ConfigFixture* config, int* status) {
    const char* output = nullptr;
    int done = 0;
    *status = 0;
    for (int i = 1; i < argc && !done; ++i) {
        const char* arg = argv[i];
        // Null when the option is the last argument; the options that need a value then fail their
        // test and end in the bad value branch below.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int size = 0;
        char rest = 0;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            Usage(stdout);
            done = 1;
        } else if (std::strcmp(arg, "--version") == 0) {
            std::printf("morvane-config %s\n", MORVANE_VERSION);
            done = 1;
        } else if (std::strcmp(arg, "--size") == 0 && value && std::sscanf(value, "%d%c", &size, &rest) == 1) {
            // A repeated option overwrites the earlier one: "--size 1 --size 2" leaves 2.
            config->windowSize = size;
            // Steps over the value, which would otherwise be read as the output name on the next
            // pass.
            ++i;
        } else if (std::strcmp(arg, "--sector-info") == 0 && value &&
                   PlaceParse(value, &config->sectorInfoLeft, &config->sectorInfoTop, &config->sectorInfoOpen)) {
            ++i;
        } else if (std::strcmp(arg, "--wall-info") == 0 && value &&
                   PlaceParse(value, &config->wallInfoLeft, &config->wallInfoTop, &config->wallInfoOpen)) {
            ++i;
        } else if (std::strcmp(arg, "--grp") == 0 && value && std::strlen(value) <= CONFIG_FIXTURE_PATH_MAX) {
            // A path of exactly CONFIG_FIXTURE_PATH_MAX characters is still accepted; a longer one
            // falls through to the error branch.
            config->grpPath = value;
            ++i;
        } else if (arg[0] == '-') {
            // Known options with a missing or malformed value also arrive here, and the message
            // names the option, not its value.
            std::fprintf(stderr, "morvane-config: unknown option or bad value '%s'\n", arg);
            *status = 2;
            done = 1;
        } else if (output) {
            std::fprintf(stderr, "morvane-config: one output file only\n");
            *status = 2;
            done = 1;
        } else {
            output = arg;
        }
    }
    // Skipped once done is set, so --help needs no output name and an earlier error gets no second
    // message.
    if (!done && !output) {
        std::fprintf(stderr, "morvane-config: no output file given\n");
        *status = 2;
    }
    if (*status == 2) Usage(stderr);
    // An output name seen before --help or --version is dropped: "a.cfg --help" writes nothing and
    // exits with 0.
    return done || *status != 0 ? nullptr : output;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    ConfigFixture config;
    const char* output = ArgumentsParse(argc, argv, &config, &status);
    // With a null output the write is skipped and the status from ArgumentsParse, 0 or 2, becomes
    // the exit status.
    if (output && Fixture_FileWrite(output, ConfigFixture_Bytes(config)) != 1) {
        std::fprintf(stderr, "morvane-config: cannot write %s\n", output);
        status = 1;
    }
    return status;
}
