// The command line.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the command line parser on lists of arguments and checks its result code, the options it
// fills in and the text it prints. Each row of the table holds one command line with its expected
// outcome; the test puts the program name in front and passes the whole as argc and argv. The
// parsed fields are compared only when the result is OPTIONS_RUN, so the path, map and frame
// values in the other rows are placeholders.
struct OptionsCase {
    std::vector<const char*> args;  // after the program name
    int result;
    const char* grp;
    const char* map;
    int frames;
    const char* textPart;           // expected in the printed text
};

// Two rows are easy to misread: after "--" the text "--grp" is a map name and no longer an option,
// and a lone "-" is a map name too.
const OptionsCase OPTIONS_CASES[] = {
    {{}, OPTIONS_RUN, "", "", 0, ""},
    {{"DEMO1.MAP"}, OPTIONS_RUN, "", "DEMO1.MAP", 0, ""},
    {{"--grp", "a b.grp", "levels/x.map"}, OPTIONS_RUN, "a b.grp", "levels/x.map", 0, ""},
    {{"x.map", "--grp", "g.grp", "--frames", "30"}, OPTIONS_RUN, "g.grp", "x.map", 30, ""},
    {{"--", "--grp"}, OPTIONS_RUN, "", "--grp", 0, ""},
    {{"-"}, OPTIONS_RUN, "", "-", 0, ""},
    {{"--help"}, OPTIONS_EXIT, "", "", 0, "usage: morvane"},
    {{"x.map", "--version"}, OPTIONS_EXIT, "", "", 0, "morvane "},
    {{"--grp"}, OPTIONS_BAD, "", "", 0, "--grp needs a value"},
    {{"--grp", ""}, OPTIONS_BAD, "", "", 0, "--grp needs a value"},
    {{"--frames", "0"}, OPTIONS_BAD, "", "", 0, "bad --frames"},
    {{"--frames", "12x"}, OPTIONS_BAD, "", "", 0, "bad --frames"},
    {{"--bogus"}, OPTIONS_BAD, "", "", 0, "unknown option '--bogus'"},
    {{"a.map", "b.map"}, OPTIONS_BAD, "", "", 0, "only one MAP"},
    {{""}, OPTIONS_BAD, "", "", 0, "empty MAP"},
};

}  // namespace

TEST(EditorOptions, CommandLines) {
    for (const OptionsCase& c : OPTIONS_CASES) {
        // No null pointer follows the last argument here, unlike in main, so the parser has to
        // stop by the count.
        std::vector<const char*> argv = {"morvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string printed;
        AppOptions options;
        std::string row;
        for (const char* a : c.args) row += std::string("'") + a + "' ";
        int result = Options_Parse(static_cast<int>(argv.size()), argv.data(), &options, &printed);
        EXPECT_EQ(result, c.result) << row;
        if (result == OPTIONS_RUN) {
            EXPECT_EQ(options.grpPath, c.grp) << row;
            EXPECT_EQ(options.mapName, c.map) << row;
            EXPECT_EQ(options.frames, c.frames) << row;
        }
        // An empty textPart is found in any string, so the rows that run make no demand on the
        // printed text.
        EXPECT_NE(printed.find(c.textPart), std::string::npos) << row << ": " << printed;
        if (result == OPTIONS_BAD) {
            // A bad command line prints the usage as well as its own message.
            EXPECT_NE(printed.find("usage: morvane"), std::string::npos) << row;
        }
    }
}

TEST(EditorOptions, NoVsyncAsksForUnpacedFrames) {
    static const struct {
        std::vector<const char*> args;
        int unpaced;
    } cases[] = {{{"x.map"}, 0}, {{"--no-vsync", "x.map"}, 1}, {{"x.map", "--no-vsync"}, 1}};
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"morvane"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        AppOptions options;
        std::string printed;
        // An assertion, because the fields below mean something only after a successful parse.
        ASSERT_EQ(Options_Parse(static_cast<int>(argv.size()), argv.data(), &options, &printed), OPTIONS_RUN);
        EXPECT_EQ(options.unpaced, c.unpaced);
        EXPECT_EQ(options.mapName, "x.map");
    }
}
