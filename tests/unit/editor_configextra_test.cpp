// morvane-extra.cfg: defaults without a file, named settings read and written back, lines of
// other names kept, malformed lines dropped, and writing beside the file.
#include "shell/configextra.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "support/tempdir.h"

namespace {

// A failed ASSERT returns from this helper only, not from the calling test, and needs a function
// returning void.
void TextWrite(const std::string& path, const std::string& text) {
    ASSERT_EQ(Fixture_FileWrite(path, Bytes(text.begin(), text.end())), 1);
}

std::string TextRead(const std::string& path) {
    Bytes bytes = Fixture_FileRead(path);
    return std::string(bytes.begin(), bytes.end());
}

// Counts names, so a symbolic link counts as one entry beside its target. A folder that cannot be
// opened counts as 0, since the loop then starts with a null entry.
int EntriesCount(const std::string& folder) {
    int count = 0;
    DIR* d = opendir(folder.c_str());
    for (dirent* e = d != nullptr ? readdir(d) : nullptr; e != nullptr; e = readdir(d)) {
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") count++;
    }
    if (d != nullptr) closedir(d);
    return count;
}

}  // namespace

TEST(EditorConfigExtra, WithoutAFileTheDefaultsAreUsedAndWrittenOnSave) {
    ScopedTempDir dir;
    ConfigExtra_Load();
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_LEFT), 50);
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_TOP), 50);
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_OPEN), 0);
    // CONFIG_EXTRA_COUNT is one past the last setting, so reading it gives 0 like an unknown
    // index.
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_COUNT), 0);
    EXPECT_EQ(ConfigExtra_PathGet(), dir.File("morvane-extra.cfg"));
    ASSERT_EQ(ConfigExtra_Save(), 1);
    std::string text = TextRead(dir.File("morvane-extra.cfg"));
    // The leading newline ties the first name to the start of a line; the '#' line tested below
    // comes before it.
    EXPECT_NE(text.find("\nsprite-info-left 50\nsprite-info-top 50\nsprite-info-open 0\n"), std::string::npos) << text;
    EXPECT_EQ(text[0], '#');
}

TEST(EditorConfigExtra, SettingsAreReadBackAndOtherLinesKeptOrDropped) {
    ScopedTempDir dir;
    // 2147483648 is one more than a 32-bit int holds. The other malformed lines have trailing
    // text, capitals in the name, a second space, or no value.
    TextWrite(dir.File("morvane-extra.cfg"),
              "# my notes\n"
              "sprite-info-top -20\r\n"
              "sprite-info-open 1\n"
              "later-window-left 300\n"
              "sprite-info-left 2147483648\n"  // beyond 32 bits: dropped
              "sprite-info-left 12x\n"
              "Sprite-Info-Left 5\n"
              "sprite-info-left  7\n"
              "sprite-info-left\n"
              "\n"
              "sprite-info-left 640");  // no newline at the end
    ConfigExtra_Load();
    // The last line counts although no newline ends it, because the file was read to its end.
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_LEFT), 640);
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_TOP), -20);
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_OPEN), 1);

    ConfigExtra_IntSet(CONFIG_EXTRA_SPRITE_INFO_OPEN, 0);
    ConfigExtra_IntSet(-1, 9);
    ConfigExtra_IntSet(CONFIG_EXTRA_COUNT, 9);
    ASSERT_EQ(ConfigExtra_Save(), 1);
    std::string text = TextRead(dir.File("morvane-extra.cfg"));
    // The known settings come first in a fixed order, including split-divider, which the file did
    // not name and which gets its default. The line of another name follows them, although it
    // stood between them in the file.
    EXPECT_NE(text.find("\nsprite-info-left 640\nsprite-info-top -20\nsprite-info-open 0\nsplit-divider 500\n"
                        "later-window-left 300\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("12x"), std::string::npos);
    // A name with capitals is dropped, not kept as another program's setting the way
    // later-window-left is.
    EXPECT_EQ(text.find("Sprite-Info"), std::string::npos);

    // What was written reads back as it was.
    ConfigExtra_Load();
    // Text made from the file just written must equal that file, so repeated loads and saves do
    // not move or double lines.
    EXPECT_EQ(ConfigExtra_Text(), text);
}

TEST(EditorConfigExtra, AFileCutAtTheBoundLosesOnlyItsPartialLastLine) {
    std::string text = "sprite-info-top 33\n";
    // The first line has 19 bytes, so with this filler and its newline the text is
    // CONFIG_EXTRA_MAX_BYTES - 20 long. The 20 characters of "sprite-info-left 123" then end
    // exactly at the bound.
    text += std::string(CONFIG_EXTRA_MAX_BYTES - text.size() - 21, '#') + "\n";
    text += "sprite-info-left 123456";  // crosses the bound after "sprite-info-left 123"
    ASSERT_GT(text.size(), static_cast<size_t>(CONFIG_EXTRA_MAX_BYTES));
    ScopedTempDir dir;
    TextWrite(dir.File("morvane-extra.cfg"), text);
    ConfigExtra_Load();
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_TOP), 33);
    // The cut line would still parse, as 123. The default 50 shows that it was thrown away instead
    // of being taken as a shorter number.
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_LEFT), 50);
}

TEST(EditorConfigExtra, ASaveReplacesTheFileThroughALinkAndLeavesNoTemporaryFile) {
    ScopedTempDir dir;
    TextWrite(dir.File("real.cfg"), "sprite-info-open 1\n");
    ASSERT_EQ(symlink(dir.File("real.cfg").c_str(), dir.File("morvane-extra.cfg").c_str()), 0);
    ConfigExtra_Load();
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_OPEN), 1);
    ConfigExtra_IntSet(CONFIG_EXTRA_SPRITE_INFO_LEFT, 99);
    ASSERT_EQ(ConfigExtra_Save(), 1);
    struct stat info;
    ASSERT_EQ(lstat(dir.File("morvane-extra.cfg").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_NE(TextRead(dir.File("real.cfg")).find("sprite-info-left 99\n"), std::string::npos);
    // The real file and the link; a temporary file left behind would make three.
    EXPECT_EQ(EntriesCount(dir.dir.path), 2);
}

TEST(EditorConfigExtra, AFileLongerThanTheBoundIsNeverRewritten) {
    std::string text = "sprite-info-top 33\n";
    while (text.size() <= static_cast<size_t>(CONFIG_EXTRA_MAX_BYTES) + 100) text += "other-tool-setting 7\n";
    // Both lines lie beyond the bound, where a save made from the part that was read would lose
    // them.
    text += "sprite-info-left 5\nlast-line-of-another-tool 1\n";
    ScopedTempDir dir;
    TextWrite(dir.File("morvane-extra.cfg"), text);
    ConfigExtra_Load();
    EXPECT_EQ(ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_TOP), 33);
    ConfigExtra_IntSet(CONFIG_EXTRA_SPRITE_INFO_OPEN, 1);
    testing::internal::CaptureStderr();
    // Leaving the file alone still returns 1; the message on stderr is what tells the two outcomes
    // apart.
    EXPECT_EQ(ConfigExtra_Save(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TextRead(dir.File("morvane-extra.cfg")), text);
    EXPECT_NE(err.find("was not read whole, so it is left as it is"), std::string::npos) << err;
    EXPECT_EQ(EntriesCount(dir.dir.path), 1);

    // A file of exactly the bound is read whole and written as usual.
    std::string exact = "sprite-info-top 44\n";
    // 19 bytes, the filler of CONFIG_EXTRA_MAX_BYTES - 20 and one newline add up to the bound
    // itself.
    exact += std::string(CONFIG_EXTRA_MAX_BYTES - exact.size() - 1, '#') + "\n";
    ASSERT_EQ(exact.size(), static_cast<size_t>(CONFIG_EXTRA_MAX_BYTES));
    TextWrite(dir.File("morvane-extra.cfg"), exact);
    // This load must also end the refusal to write that the longer file caused, or the save below
    // would leave the file as it is.
    ConfigExtra_Load();
    ConfigExtra_IntSet(CONFIG_EXTRA_SPRITE_INFO_OPEN, 1);
    ASSERT_EQ(ConfigExtra_Save(), 1);
    EXPECT_NE(TextRead(dir.File("morvane-extra.cfg")).find("sprite-info-open 1\n"), std::string::npos);
}

TEST(EditorConfigExtra, RecentLevelsAreReadInOrderAtMostEightAndWrittenBack) {
    ScopedTempDir dir;
    std::string file = "recent-file /maps/first level.map\n";
    // With the first line this makes nine good names for eight places, so LEVEL9.MAP is left out
    // and LEVEL8.MAP is the last. The first name has a space in it: the name runs to the end of
    // the line.
    for (int i = 2; i <= 9; i++) file += "recent-file LEVEL" + std::to_string(i) + ".MAP\n";
    file += "recent-file \n";                       // no name: dropped
    file += std::string("recent-file bad\x01name\n");  // a control character: dropped
    TextWrite(dir.File("morvane-extra.cfg"), file);
    ConfigExtra_Load();
    const std::vector<std::string>& recent = ConfigExtra_RecentGet();
    ASSERT_EQ(recent.size(), static_cast<size_t>(CONFIG_EXTRA_RECENT_MAX));
    EXPECT_EQ(recent[0], "/maps/first level.map");
    EXPECT_EQ(recent[7], "LEVEL8.MAP");

    // The empty name and the one of 300 characters are dropped when the list is set, before any
    // save, and the others keep their order.
    ConfigExtra_RecentSet({"B.MAP", "", "A.MAP", std::string(300, 'x')});
    EXPECT_EQ(ConfigExtra_RecentGet(), (std::vector<std::string>{"B.MAP", "A.MAP"}));
    ASSERT_EQ(ConfigExtra_Save(), 1);
    ConfigExtra_Load();
    EXPECT_EQ(ConfigExtra_RecentGet(), (std::vector<std::string>{"B.MAP", "A.MAP"}));
    EXPECT_NE(TextRead(dir.File("morvane-extra.cfg")).find("recent-file B.MAP\nrecent-file A.MAP\n"), std::string::npos);
}
