// The command-line tools behave like command-line tools: --help prints the usage to standard
// output and exits 0, --version prints the project version, an unknown option or an output path
// starting with '-' prints the usage to standard error and exits 2, and none of these writes a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "support/tempdir.h"
#include "support/tool_run.h"

namespace {

// The names serve both to start each tool and as the text expected in its usage and version
// output. A tool added here is covered by the help and version tests, but its refusals need their
// own rows in REFUSALS.
const std::vector<std::string> TOOLS = {"morvane-demo", "morvane-render", "morvane-fuzzseeds", "morvane-config"};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Throws if the directory does not exist, so a vanished directory is an error and does not pass as
// empty.
bool DirectoryEmpty(const std::string& dir) { return std::filesystem::is_empty(dir); }

// Arguments each tool refuses: status 2, the usage on standard error, nothing on standard
// output, no file written.
struct Refusal {
    const char* tool;
    std::vector<std::string> args;
};

// Nothing here creates a.grp, so those rows must fail on the arguments themselves. In the row
// ending "--out", "--help" the last word counts as the value of --out: status 2 is expected, not
// the 0 of a help request.
const Refusal REFUSALS[] = {
    // Unknown options.
    {"morvane-demo", {"--no-such-option"}},
    {"morvane-demo", {"-x"}},
    {"morvane-render", {"--no-such-option"}},
    {"morvane-render", {"-x"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--no-such-option", "1"}},
    {"morvane-fuzzseeds", {"--no-such-option"}},
    {"morvane-fuzzseeds", {"-x"}},
    {"morvane-config", {"--no-such-option"}},
    {"morvane-config", {"-x"}},
    // Output paths starting with '-'.
    {"morvane-demo", {"-demo.grp"}},
    {"morvane-demo", {"-"}},
    {"morvane-fuzzseeds", {"-seeds"}},
    {"morvane-config", {"-morvane.cfg"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--out", "-picture.bmp"}},
    {"morvane-render", {"--grp", "a.grp", "--map", "A.MAP", "--out", "--help"}},
    // Missing, extra or unsound arguments.
    {"morvane-demo", {}},
    {"morvane-demo", {"one.grp", "two.grp"}},
    {"morvane-fuzzseeds", {}},
    {"morvane-fuzzseeds", {"one", "two"}},
    {"morvane-config", {}},
    {"morvane-config", {"one.cfg", "two.cfg"}},
    {"morvane-config", {"morvane.cfg", "--size", "big"}},
    {"morvane-config", {"morvane.cfg", "--size"}},
    {"morvane-config", {"morvane.cfg", "--sector-info", "1,2"}},
    {"morvane-config", {"morvane.cfg", "--wall-info", "1,2,3,4"}},
    {"morvane-config", {"morvane.cfg", "--grp", std::string(256, 'a')}},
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
            // A fresh directory for each run, so a file left by one run cannot fail the check of
            // the next.
            ScopedTempDir temp;
            ToolRun run = ToolRun_Run(tool, {option}, temp.dir.path);
            EXPECT_EQ(run.status, 0) << tool << " " << option;
            // With start position 0, rfind can match only at the very beginning, so the usage must
            // be the first thing printed; Contains would also accept text before it.
            EXPECT_EQ(run.out.rfind("usage: " + tool, 0), 0u) << tool << " " << option << "\n" << run.out;
            EXPECT_TRUE(Contains(run.out, "--version")) << tool;
            EXPECT_EQ(run.err, "") << tool << " " << option;
            EXPECT_TRUE(DirectoryEmpty(temp.dir.path)) << tool << " " << option << " wrote a file";
        }
    }
}

TEST(ToolsCli, HelpAfterOtherArgumentsStillOnlyHelps) {
    ScopedTempDir temp;
    // none.grp is never created, so status 0 shows that --help wins over the earlier arguments
    // before a missing input matters.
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
        EXPECT_EQ(run.out, tool + " " + MORVANE_VERSION + "\n") << tool;
        EXPECT_EQ(run.err, "") << tool;
        EXPECT_TRUE(DirectoryEmpty(temp.dir.path)) << tool;
    }
}

TEST(ToolsCli, UnknownOptionsDashedPathsAndBadArgumentsPrintTheUsageToStandardErrorAndExitTwo) {
    for (const Refusal& row : REFUSALS) {
        // Rebuilds the command line as a label, since a failure inside the loop would not
        // otherwise tell which row caused it.
        std::string shown = row.tool;
        for (const std::string& arg : row.args) shown += " " + arg;
        ScopedTempDir temp;
        ToolRun run = ToolRun_Run(row.tool, row.args, temp.dir.path);
        EXPECT_EQ(run.status, 2) << shown;
        // A search anywhere in the text, not a prefix check, so a message may come before the
        // usage.
        EXPECT_TRUE(Contains(run.err, std::string("usage: ") + row.tool)) << shown << "\n" << run.err;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_TRUE(DirectoryEmpty(temp.dir.path)) << shown;
    }
}

TEST(ToolsCli, ANameStartingWithADashIsWrittenThroughAPath) {
    ScopedTempDir temp;
    // The argument now begins with '.', so it passes as a path, while the bare "-demo.grp" is
    // refused in the table above.
    ToolRun run = ToolRun_Run("morvane-demo", {"./-demo.grp"}, temp.dir.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(temp.File("-demo.grp")));
    run = ToolRun_Run("morvane-fuzzseeds", {"./-seeds"}, temp.dir.path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(temp.File("-seeds/map/rooms.map")));
}

TEST(ToolsCli, TheSettingsWriterPutsEachValueWhereTheProgramReadsIt) {
    ScopedTempDir temp;
    ToolRun run = ToolRun_Run("morvane-config", {"morvane.cfg", "--size", "2", "--sector-info", "10,780,1",
                                                 "--wall-info", "400,-5,0", "--grp", "/a/demo.grp"},
                              temp.dir.path);
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes bytes = Fixture_FileRead(temp.File("morvane.cfg"));
    // Must stop the test on a mismatch: the reads below index up to byte 295 without checking the
    // size themselves.
    ASSERT_EQ(bytes.size(), 296u);
    // The order differs from the command line: the first two numbers of each triple come first,
    // 10, 780 then 400, -5, and the third ones follow together as 1, 0. The --size value 2 is word
    // 3.
    const int32_t words[] = {1, 7, 1, 2, 10, 780, 400, -5, 1, 0};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Fixture_I32At(bytes, 4 * i), words[i]) << "word " << i;
    // The ten words take 40 bytes and the path has 11 characters, so it fills bytes 40 to 50. That
    // leaves 296 - 40 = 256 bytes for a path and its closing zero, which fits the table's refusal
    // of a 256-character one.
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 51), "/a/demo.grp");
    // The rest of the path field must be zero; ASSERT stops at the first stray byte instead of
    // reporting up to 245 of them.
    for (size_t i = 51; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}
