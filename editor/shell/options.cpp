// Command-line parsing.
#include "shell/options.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int FRAMES_MAX = 1000000;  // largest --frames accepted
constexpr const char* USAGE_TEXT =
    "usage: morvane [--grp ARCHIVE] [--frames N] [--no-vsync] [MAP]\n"
    "  --grp ARCHIVE  open this GRP archive for this run instead of the configured one\n"
    "  --frames N     draw N frames after loading, print the mean frame time and exit (unpaced)\n"
    "  --no-vsync     draw frames as fast as possible instead of at the display's refresh rate\n"
    "  MAP            level to load after start-up: a name the archive holds, or a file on disk\n"
    "  --help         print this text and exit\n"
    "  --version      print the version and exit\n";

// The whole text must be one number: "12x" stops at the x and "" converts nothing, so both are
// refused. strtol clamps an overflowing value to the limits of long, which the range check then
// refuses too.
int FramesParse(const char* text, int* frames) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    int ok = end != text && *end == '\0' && value >= 1 && value <= FRAMES_MAX;
    // Written only on success, so a refused value leaves the caller's number as it was; the range
    // check makes the narrowing to int lossless.
    if (ok) *frames = static_cast<int>(value);
    return ok;
}

}  // namespace

// Scans left to right and stops at the first argument that sets a result other than OPTIONS_RUN:
// "--help --bogus" prints the help, "--bogus --help" reports the unknown option. Options read
// before the stop stay filled in.
int Options_Parse(int argc, const char* const* argv, AppOptions* options, std::string* text) {
    int result = OPTIONS_RUN;
    *options = AppOptions{};
    text->clear();
    int positional = 0;
    int onlyNames = 0;  // after "--" every argument is a name
    for (int i = 1; result == OPTIONS_RUN && i < argc; ++i) {
        const char* arg = argv[i];
        if (!onlyNames && std::strcmp(arg, "--help") == 0) {
            *text = USAGE_TEXT;
            result = OPTIONS_EXIT;
        } else if (!onlyNames && std::strcmp(arg, "--version") == 0) {
            *text = std::string("morvane ") + OPTIONS_VERSION + "\n";
            result = OPTIONS_EXIT;
        } else if (!onlyNames && (std::strcmp(arg, "--grp") == 0 || std::strcmp(arg, "--frames") == 0)) {
            // Checked before either branch below reads argv[i + 1]. The value may start with a
            // dash: "--grp --help" takes "--help" as the archive path.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                *text = std::string("morvane: ") + arg + " needs a value\n" + USAGE_TEXT;
                result = OPTIONS_BAD;
            } else if (std::strcmp(arg, "--grp") == 0) {
                // The increment consumes the value, so the loop does not take it for MAP; a
                // repeated option overwrites the earlier value.
                options->grpPath = argv[++i];
            } else if (!FramesParse(argv[++i], &options->frames)) {
                *text = std::string("morvane: bad --frames '") + argv[i] + "' (1 .. " + std::to_string(FRAMES_MAX) +
                        ")\n" + USAGE_TEXT;
                result = OPTIONS_BAD;
            }
        } else if (!onlyNames && std::strcmp(arg, "--no-vsync") == 0) {
            options->unpaced = 1;
        } else if (!onlyNames && std::strcmp(arg, "--") == 0) {
            // "-- -a.map" thus names the level "-a.map", and a second "--" is itself a name.
            onlyNames = 1;
        } else if (!onlyNames && arg[0] == '-' && arg[1] != '\0') {
            *text = std::string("morvane: unknown option '") + arg + "'\n" + USAGE_TEXT;
            // A lone "-" does not get here; it counts as a MAP name.
            result = OPTIONS_BAD;
        } else if (arg[0] == '\0') {
            *text = std::string("morvane: an empty MAP name\n") + USAGE_TEXT;
            result = OPTIONS_BAD;
        } else if (positional == 0) {
            options->mapName = arg;
            positional = 1;
        } else {
            *text = std::string("morvane: only one MAP may be named ('") + arg + "')\n" + USAGE_TEXT;
            result = OPTIONS_BAD;
        }
    }
    return result;
}
