// The command-line tools behave like command-line tools: --help prints the usage to standard
// output and exits 0, --version prints the project version, an unknown option or an output path
// starting with '-' prints the usage to standard error and exits 2, and none of these writes a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempdir.h"
#include "support/tool_run.h"

namespace {

// Runs each command-line tool as a separate process and checks its exit status, both output
// streams and the directory it ran in. The help and version tests loop over this list, while the
// refusal test walks its own table of bad command lines. Each run in those loops gets a fresh
// temporary directory, so a leftover file can be blamed on that one run. The last test is the
// counterpart: it expects files to appear, which shows that relative paths land in the temporary
// directory.
const std::vector<std::string> TOOLS = {"morvane-demo", "morvane-render", "morvane-fuzzseeds"};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Throws if the directory does not exist, so a tool that removed it would also fail the test.
bool DirectoryEmpty(const std::string& dir) { return std::filesystem::is_empty(dir); }

// Arguments each tool refuses: status 2, the usage on standard error, nothing on standard
// output, no file written.
struct Refusal {
    const char* tool;
    // Passed in this order; an empty list runs the tool with no arguments at all.
    std::vector<std::string> args;
};

// In the row ending in --out --help, the last word counts as the value of --out, so it is refused
// as a dashed path instead of printing help.
const Refusal REFUSALS[] = {
    // Unknown options.
    {"morvane-demo", {"--no-such-option"}},
    {"morvane-demo", {"-x"}},
    {"morvane-render", {"--no-such-option"}},
    {"morvane-render", {"-x"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--no-such-option", "1"}},
    {"morvane-fuzzseeds", {"--no-such-option"}},
    {"morvane-fuzzseeds", {"-x"}},
    // Output paths starting with '-'.
    {"morvane-demo", {"-demo.grp"}},
    {"morvane-demo", {"-"}},
    {"morvane-fuzzseeds", {"-seeds"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--out", "-picture.bmp"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--out", "--help"}},
    // Missing, extra or unsound arguments.
    {"morvane-demo", {}},
    {"morvane-demo", {"one.grp", "two.grp"}},
    {"morvane-fuzzseeds", {}},
    {"morvane-fuzzseeds", {"one", "two"}},
    {"morvane-render", {}},
    {"morvane-render", {"--grp", "a.grp"}},
    {"morvane-render", {"--grp", "a.grp", "--map"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--pos", "1,2"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--fit"}},  // the 3D view has no fit
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--mode", "edit", "--fit", "--zoom", "2"}},
};

}  // namespace

TEST(ToolsCli, HelpPrintsTheUsageToStandardOutputAndExitsZero) {
    for (const std::string& tool : TOOLS) {
        for (const char* option : {"--help", "-h"}) {
            ScopedTempDir temp;
            ToolRun run = ToolRun_Run(tool, {option}, temp.dir.path);
            EXPECT_EQ(run.status, 0) << tool << " " << option;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: text before the usage gives npos, not 0.
            EXPECT_EQ(run.out.rfind("usage: " + tool, 0), 0u) << tool << " " << option << "\n" << run.out;
            EXPECT_TRUE(Contains(run.out, "--version")) << tool;
            EXPECT_EQ(run.err, "") << tool << " " << option;
            EXPECT_TRUE(DirectoryEmpty(temp.dir.path)) << tool << " " << option << " wrote a file";
        }
    }
}

TEST(ToolsCli, HelpAfterOtherArgumentsStillOnlyHelps) {
    ScopedTempDir temp;
    // Neither input exists in the empty directory, so status 0 shows that help wins over failing
    // to open them.
    ToolRun run = ToolRun_Run("morvane-render", {"--grp", "none.grp", "--map", "NONE.MAP", "--help"}, temp.dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Contains(run.out, "usage: morvane-render"));
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(DirectoryEmpty(temp.dir.path));
}

TEST(ToolsCli, VersionPrintsTheProjectVersion) {
    for (const std::string& tool : TOOLS) {
        ScopedTempDir temp;
        ToolRun run = ToolRun_Run(tool, {"--version"}, temp.dir.path);
        EXPECT_EQ(run.status, 0) << tool;
        // Compared whole, so an extra line or a missing final newline fails.
        EXPECT_EQ(run.out, tool + " " + MORVANE_VERSION + "\n") << tool;
        EXPECT_EQ(run.err, "") << tool;
        EXPECT_TRUE(DirectoryEmpty(temp.dir.path)) << tool;
    }
}

TEST(ToolsCli, UnknownOptionsDashedPathsAndBadArgumentsPrintTheUsageToStandardErrorAndExitTwo) {
    for (const Refusal& row : REFUSALS) {
        // Rebuilds the command line for failure messages, such as "morvane-demo one.grp two.grp".
        std::string shown = row.tool;
        for (const std::string& arg : row.args) shown += " " + arg;
        ScopedTempDir temp;
        ToolRun run = ToolRun_Run(row.tool, row.args, temp.dir.path);
        EXPECT_EQ(run.status, 2) << shown;
        // The usage may stand anywhere in the text, which leaves room for an error message before
        // it.
        EXPECT_TRUE(Contains(run.err, std::string("usage: ") + row.tool)) << shown << "\n" << run.err;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_TRUE(DirectoryEmpty(temp.dir.path)) << shown;
    }
}

TEST(ToolsCli, ANameStartingWithADashIsWrittenThroughAPath) {
    ScopedTempDir temp;
    // The argument begins with a dot, so it passes the check that refuses "-demo.grp", yet the
    // file name keeps its dash.
    ToolRun run = ToolRun_Run("morvane-demo", {"./-demo.grp"}, temp.dir.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(temp.File("-demo.grp")));
    run = ToolRun_Run("morvane-fuzzseeds", {"./-seeds"}, temp.dir.path);
    EXPECT_EQ(run.status, 0) << run.err;
    // A file two levels down shows that the tool creates the directories as well.
    EXPECT_TRUE(std::filesystem::exists(temp.File("-seeds/map/rooms.map")));
}
