// morvane-check end to end: the program built beside the tests, run on levels written by the
// fixture writers; its exit status, its lines and its JSON read back.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/demo_archive.h"
#include "common/fixture_map.h"
#include "support/tempdir.h"

namespace {

// The tool is built into the build directory, one level above the test programs.
std::string Tool_Path() {
    // readlink adds no terminating zero, so the string is built from the returned length; a failed
    // call leaves the path empty.
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string path = length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
    size_t slash = path.rfind('/');
    // A test program at /b/tests/check gives /b/tests/../morvane-check. With no slash to cut at,
    // the bare name is left, which the shell looks up in PATH.
    return slash == std::string::npos ? std::string("morvane-check") : path.substr(0, slash) + "/../morvane-check";
}

struct ToolRun {
    int status;       // exit status, or -1 when the program did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Wraps text in single quotes for the shell, inside which nothing but the quote itself is special.
// An inner quote closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the tool through the shell and waits for it to end. Both streams go to fixed names in dir,
// so a later run overwrites them and a level must not be called stdout or stderr; the texts are
// copied into the result before returning.
ToolRun Tool_Run(const ScopedTempDir& dir, const std::vector<std::string>& args) {
    std::string command = Quote(Tool_Path());
    for (const std::string& a : args) command += " " + Quote(a);
    command += " > " + Quote(dir.File("stdout")) + " 2> " + Quote(dir.File("stderr")) + " < /dev/null";
    // system returns a wait status, not the exit code, so the code has to be unpacked before it
    // can be compared with 0, 1 or 2.
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const Bytes out = Fixture_FileRead(dir.File("stdout"));
    const Bytes err = Fixture_FileRead(dir.File("stderr"));
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    return run;
}

// ---- A small strict JSON reader for what the tool prints: arrays, objects, strings, integers ----
struct Json {
    // Tells which one of the members below holds the value; the others keep their defaults. NONE
    // doubles as the mark of a failed parse.
    enum Type { NONE, NUMBER, STRING, ARRAY, OBJECT } type = NONE;
    long number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;
};

// A recursive descent reader with one cursor, at, and a failure flag that is set but never
// cleared. The methods still return something after a failure, so a result counts only while
// failed is false. The text is held by reference and must outlive the reader.
struct JsonReader {
    const std::string& s;
    size_t at = 0;
    bool failed = false;

    void Space() {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) at++;
    }
    // Skips white space even when c does not follow, but consumes c only on a match, so a caller
    // can try one character and then go on with another.
    bool Take(char c) {
        Space();
        if (at < s.size() && s[at] == c) {
            at++;
            return true;
        }
        return false;
    }
    std::string String() {
        std::string out;
        if (!Take('"')) failed = true;
        while (!failed && at < s.size() && s[at] != '"') {
            char c = s[at++];
            // JSON allows control characters in a string only as escapes, so a raw newline or tab
            // is a failure here.
            if (static_cast<unsigned char>(c) < 0x20) {
                failed = true;
            } else if (c == '\\' && at < s.size()) {
                char e = s[at++];
                if (e == 'u' && at + 4 <= s.size()) {
                    out += static_cast<char>(std::stoi(s.substr(at, 4), nullptr, 16));
                    at += 4;
                } else if (e == '"' || e == '\\' || e == '/') {
                    out += e;
                } else if (e == 'n') {
                    out += '\n';
                } else {
                    failed = true;
                }
            } else {
                out += c;
            }
        }
        // Reaching the end means that the closing quote is missing. The step below passes that
        // quote; after a failure it may leave at beyond the text, which the other methods allow
        // for by comparing with the size before they index.
        if (at >= s.size()) failed = true;
        at++;
        return out;
    }
    // Chooses the kind of value from its first character and calls itself for elements and fields.
    // true, false and null match no branch and fail.
    Json Value() {
        Json v;
        Space();
        if (failed || at >= s.size()) {
            failed = true;
        } else if (s[at] == '[') {
            at++;
            v.type = Json::ARRAY;
            // The empty array is taken first because the loop below needs at least one value. That
            // also rejects a trailing comma: in [1,] the second call of Value meets the bracket
            // and fails.
            if (!Take(']')) {
                do v.items.push_back(Value());
                while (!failed && Take(','));
                if (!Take(']')) failed = true;
            }
        } else if (s[at] == '{') {
            at++;
            v.type = Json::OBJECT;
            if (!Take('}')) {
                do {
                    std::string key = String();
                    if (!Take(':')) failed = true;
                    // A repeated key would silently overwrite the earlier field in the map, so it
                    // counts as a failure.
                    if (v.fields.count(key)) failed = true;
                    v.fields[key] = Value();
                } while (!failed && Take(','));
                if (!Take('}')) failed = true;
            }
        } else if (s[at] == '"') {
            v.type = Json::STRING;
            v.text = String();
        } else if (s[at] == '-' || std::isdigit(static_cast<unsigned char>(s[at]))) {
            size_t used = 0;
            v.type = Json::NUMBER;
            // Reads only the integer part: for 1.5 it stops after the 1, and the remaining .5
            // fails whatever is expected next.
            v.number = std::stol(s.substr(at), &used);
            at += used;
        } else {
            failed = true;
        }
        return v;
    }
};

// The whole text as one value; type NONE when it is not exactly one JSON value.
Json Json_Parse(const std::string& text) {
    JsonReader reader{text};
    Json value = reader.Value();
    reader.Space();
    // White space after the value, such as a final newline, is accepted; anything else, as in []
    // x, leaves at short of the end. Resetting the value keeps a half-read result from passing for
    // a good one.
    if (reader.failed || reader.at != text.size()) value = Json();
    return value;
}

// Two rooms sharing the red pair 1 / 7, the start and one sprite in room 0.
MapLevel TwoRooms() {
    MapLevel level;
    MapSector sector;
    MapWall wall;
    // Room 0 gets walls 0 to 3 and room 1 walls 4 to 7. Wall 1 runs along x = 1000 from z 0 to
    // 1024 and wall 7 runs back along the same edge. The tests name these walls by number, so the
    // order of the points matters.
    MapFixture_SectorAdd(&level, sector, {{0, 0}, {1000, 0}, {1000, 1024}, {0, 1024}}, {}, wall);
    MapFixture_SectorAdd(&level, sector, {{1000, 0}, {2048, 0}, {2048, 1024}, {1000, 1024}}, {}, wall);
    MapFixture_RedWallsLink(&level);
    level.startX = 512;
    level.startY = 256;
    MapSprite sprite;
    sprite.x = 200;
    sprite.y = 300;
    level.sprites.push_back(sprite);
    return level;
}

// Googletest makes a new fixture object for each test, so each has its own directory for its
// levels and for the captured output.
class CheckTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so a missing tool is reported once by name
        // and not as a series of wrong exit statuses.
        ASSERT_EQ(access(Tool_Path().c_str(), X_OK), 0) << "morvane-check is not built beside the tests: " << Tool_Path();
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        // EXPECT is used because the ASSERT macros cannot be used in a function that returns a
        // value; the path is returned even if the write failed.
        EXPECT_EQ(Fixture_FileWrite(dir.File(name), bytes), 1);
        return dir.File(name);
    }
    ScopedTempDir dir;
};

TEST_F(CheckTool, TheDemoLevelsAreCleanAndPrintNothing) {
    const std::string one = Write("DEMO1.MAP", MapFixture_Build(DemoArchive_Level1()));
    const std::string two = Write("DEMO2.MAP", MapFixture_Build(DemoArchive_Level2()));
    ToolRun run = Tool_Run(dir, {one, two});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");
    run = Tool_Run(dir, {"--json", one, two});
    EXPECT_EQ(run.status, 0) << run.err;
    const Json json = Json_Parse(run.out);
    // The type is checked as well as the emptiness, because a failed parse also has no items.
    EXPECT_EQ(json.type, Json::ARRAY) << run.out;
    EXPECT_TRUE(json.items.empty()) << run.out;
}

TEST_F(CheckTool, EachFindingIsOneLineNamingTheFileAndTheRecord) {
    MapLevel level = TwoRooms();
    level.walls[7].nextWall = -1, level.walls[7].nextSector = -1;  // wall 1 one-way
    // x = 1500 lies in room 1, while the sprite's record still names room 0.
    level.sprites[0].x = 1500;                                      // sprite 0 outside room 0
    const std::string bad = Write("bad.map", MapFixture_Build(level));
    const std::string good = Write("good.map", MapFixture_Build(TwoRooms()));
    const std::string empty = Write("empty.map", {});
    // The clean file comes first to show that it adds no line and that the files after it are
    // still checked.
    const ToolRun run = Tool_Run(dir, {good, bad, empty});
    EXPECT_EQ(run.status, 1) << run.err;
    std::vector<std::string> lines;
    // Collects only lines that end in a newline, so an unfinished last line would make the count
    // below too small.
    for (size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(run.out.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test; the
    // rest of the message is left free.
    EXPECT_EQ(lines[0].rfind(bad + ": wall 1: error: one-way-link: wall 1 names wall 7", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(bad + ": sprite 0: warning: sprite-outside: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(empty + ": level: error: refused: ", 0), 0u) << lines[2];
}

// Warnings are printed but set the exit status only with --strict; an error always does.
TEST_F(CheckTool, OnlyErrorsFailUnlessStrict) {
    MapLevel warned = TwoRooms();
    warned.sprites[0].x = 9000;  // a sprite in no sector
    MapSector sector;
    // This square lies inside room 0 without being a hole in it, which gives the second warning,
    // an overlap.
    MapFixture_SectorAdd(&warned, sector, {{300, 300}, {600, 300}, {600, 600}, {300, 600}}, {}, MapWall());
    const std::string warnings = Write("warned.map", MapFixture_Build(warned));
    MapLevel broken = TwoRooms();
    // Wall 1 still names wall 7 but now gives its own sector, 0, where wall 7 belongs to sector 1.
    broken.walls[1].nextSector = 0;
    const std::string errors = Write("broken.map", MapFixture_Build(broken));
    static const struct {
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {{"warned.map"}, 0}, {{"--strict", "warned.map"}, 1}, {{"broken.map"}, 1}, {{"warned.map", "broken.map"}, 1},
        {{"--strict", "--json", "warned.map"}, 1}, {{"--json", "warned.map"}, 0},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args;
        // Arguments ending in p are the .map names and get the directory put in front; the options
        // used here end in t or n. A row with an option such as --help would be taken for a file.
        for (const std::string& a : row.args) args.push_back(a.back() == 'p' ? dir.File(a) : a);
        const ToolRun run = Tool_Run(dir, args);
        EXPECT_EQ(run.status, row.status) << row.args.back() << run.out << run.err;
    }
    const ToolRun run = Tool_Run(dir, {"--json", warnings});
    const Json json = Json_Parse(run.out);
    ASSERT_EQ(json.type, Json::ARRAY) << run.out;
    ASSERT_EQ(json.items.size(), 2u) << run.out;
    EXPECT_EQ(json.items[0].fields.at("kind").text, "sector-overlap");
    EXPECT_EQ(json.items[0].fields.at("severity").text, "warning");
    EXPECT_EQ(json.items[1].fields.at("kind").text, "sprite-outside");
    EXPECT_EQ(json.items[1].fields.at("severity").text, "warning");
}

TEST_F(CheckTool, JsonCarriesTheSameFindingsAsObjects) {
    MapLevel level = TwoRooms();
    level.walls[1].nextSector = 0;  // not the partner's sector
    // The quotes and the backslash in the name have to survive the shell and the JSON escaping,
    // since the file field is compared with the full path below.
    const std::string bad = Write("we \"quote\"\\.map", MapFixture_Build(level));
    const Bytes whole = MapFixture_Build(TwoRooms());
    // Ten bytes short, so the records start well but the data runs out before the end.
    const std::string cut = Write("cut.map", Bytes(whole.begin(), whole.end() - 10));
    const std::string missing = dir.File("missing.map");
    const ToolRun run = Tool_Run(dir, {"--json", bad, cut, missing});
    EXPECT_EQ(run.status, 1) << run.err;
    const Json json = Json_Parse(run.out);
    ASSERT_EQ(json.type, Json::ARRAY) << run.out;
    struct Row {
        std::string file;
        std::string kind;
        std::string record;
        long index;
    };
    // A finding about the file as a whole has the record "level" and the index -1.
    const Row rows[] = {{bad, "next-sector", "wall", 1}, {cut, "refused", "level", -1}, {missing, "unreadable", "level", -1}};
    const std::string severities[] = {"error", "error", "error"};
    ASSERT_EQ(json.items.size(), 3u) << run.out;
    for (size_t i = 0; i < 3; i++) {
        const Json& o = json.items[i];
        ASSERT_EQ(o.type, Json::OBJECT) << i;
        // The six fields are the ones read below; adding one to the output means changing this
        // count.
        ASSERT_EQ(o.fields.size(), 6u) << i;
        EXPECT_EQ(o.fields.at("severity").text, severities[i]) << i;
        EXPECT_EQ(o.fields.at("file").text, rows[i].file) << i;
        EXPECT_EQ(o.fields.at("kind").text, rows[i].kind) << i;
        EXPECT_EQ(o.fields.at("record").text, rows[i].record) << i;
        EXPECT_EQ(o.fields.at("index").type, Json::NUMBER) << i;
        EXPECT_EQ(o.fields.at("index").number, rows[i].index) << i;
        EXPECT_NE(o.fields.at("message").text, "") << i;
    }
    EXPECT_NE(json.items[1].fields.at("message").text.find("the file ends"), std::string::npos);
}

TEST_F(CheckTool, FixWritesARepairedCopyListsTheRepairsAndChecksTheCopy) {
    MapLevel level = TwoRooms();
    level.walls[7].nextWall = -1, level.walls[7].nextSector = -1;
    // Wall 0 is a plain outer wall, so the right repair is to clear this link, whereas the pair 1
    // / 7 has to be joined again.
    level.walls[0].nextWall = 6, level.walls[0].nextSector = 1;  // runs along nothing of room 1
    const Bytes planted = MapFixture_Build(level);
    const std::string in = Write("in.map", planted);
    const std::string out = dir.File("out.map");
    ToolRun run = Tool_Run(dir, {"--fix", out, in});
    // The status is that of the repaired copy: the errors planted in the input do not count once
    // they are mended.
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(in + ": wall 0: repair: cleared: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(in + ": wall 1: repair: relinked: "), std::string::npos) << run.out;
    // Both repairs together must give back the undamaged level byte for byte, and the input must
    // stay as it was.
    EXPECT_EQ(Fixture_FileRead(out), MapFixture_Build(TwoRooms()));
    EXPECT_EQ(Fixture_FileRead(in), planted);
    EXPECT_EQ(Tool_Run(dir, {out}).status, 0);

    // What the repair cannot mend is listed for the copy; a warning sets the status with --strict.
    level = TwoRooms();
    level.sprites[0].x = 9000;
    const std::string outside = Write("outside.map", MapFixture_Build(level));
    EXPECT_EQ(Tool_Run(dir, {"--fix", out, outside}).status, 0);
    run = Tool_Run(dir, {"--strict", "--json", "--fix", out, outside});
    EXPECT_EQ(run.status, 1);
    const Json json = Json_Parse(run.out);
    ASSERT_EQ(json.type, Json::ARRAY) << run.out;
    ASSERT_EQ(json.items.size(), 1u) << run.out;
    // The remaining finding carries the name of the copy, not of the input.
    EXPECT_EQ(json.items[0].fields.at("file").text, out);
    EXPECT_EQ(json.items[0].fields.at("kind").text, "sprite-outside");

    // A file whose records cannot be read gets no copy.
    const std::string none = dir.File("none.map");
    run = Tool_Run(dir, {"--fix", none, Write("empty.map", {})});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no copy written"), std::string::npos) << run.err;
    EXPECT_NE(access(none.c_str(), F_OK), 0);
}

TEST_F(CheckTool, FixThroughASymbolicLinkReplacesTheFileItNamesAndKeepsTheLink) {
    MapLevel level = TwoRooms();
    level.walls[7].nextWall = -1, level.walls[7].nextSector = -1;
    const std::string in = Write("in.map", MapFixture_Build(level));
    // The target starts with 100 bytes that are no level, so the comparison at the end can succeed
    // only if its contents were replaced.
    const std::string real = Write("real.map", Bytes(100, 0xAB));
    const std::string link = dir.File("link.map");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ToolRun run = Tool_Run(dir, {"--fix", link, in});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report a regular file even with the
    // link intact.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Fixture_FileRead(real), MapFixture_Build(TwoRooms()));
}

TEST_F(CheckTool, UsageErrorsExitTwoAndHelpAndVersionExitZero) {
    const std::string good = Write("good.map", MapFixture_Build(TwoRooms()));
    // In order: no arguments, an unknown long and an unknown short option, --json without a file,
    // --fix without a name, an output name starting with a dash, two inputs for one copy, and no
    // input at all.
    const std::vector<std::vector<std::string>> usageErrors = {
        {}, {"--bogus", good}, {"-x"}, {"--json"}, {"--fix"}, {"--fix", "-out.map", good},
        {"--fix", dir.File("out.map"), good, good}, {"--fix", dir.File("out.map")},
    };
    for (const std::vector<std::string>& args : usageErrors) {
        std::string joined;
        for (const std::string& a : args) joined += " " + a;
        const ToolRun run = Tool_Run(dir, args);
        EXPECT_EQ(run.status, 2) << joined;
        // A usage error prints its text on standard error and leaves standard output empty; --help
        // below does the opposite.
        EXPECT_EQ(run.out, "") << joined;
        EXPECT_NE(run.err.find("usage: morvane-check"), std::string::npos) << joined;
    }
    // Two of the rows name out.map as the copy, and neither may have created it.
    EXPECT_NE(access(dir.File("out.map").c_str(), F_OK), 0);

    ToolRun run = Tool_Run(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: morvane-check", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    run = Tool_Run(dir, {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("morvane-check ", 0), 0u) << run.out;
    // "morvane-check " is 14 characters long, so index 14 is the first character of the version.
    // The size is tested first to keep the index inside the string.
    EXPECT_TRUE(run.out.size() > 15 && std::isdigit(static_cast<unsigned char>(run.out[14]))) << run.out;
    // After "--" a name that starts with '-' is a file (the test runs in its directory).
    ASSERT_EQ(Fixture_FileWrite(dir.File("-dash.map"), MapFixture_Build(TwoRooms())), 1);
    EXPECT_EQ(Tool_Run(dir, {"--", "-dash.map"}).status, 0);
}

}  // namespace
