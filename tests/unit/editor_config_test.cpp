// morvane.cfg: defaults, short and long files, the words nobody interprets, the string
// setting's bounds, and writing beside the file.
#include "shell/config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/fixture_bytes.h"
#include "support/tempdir.h"

namespace {

Bytes Words(std::initializer_list<int32_t> words) {
    Bytes bytes;
    for (int32_t w : words) {
        uint32_t v = static_cast<uint32_t>(w);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    return bytes;
}

// The inverse of Words for one word. It does not check its range, so bytes must reach at least to
// offset + 4. Setting n lies at offset 12 + 4 * n, behind the three leading words.
int IntAt(const Bytes& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

std::string Setting() { return Config_StringGet(CONFIG_GRP_PATH); }

}  // namespace

TEST(EditorConfig, WithoutAFileTheDefaultsAreUsedAndWrittenOnSave) {
    // The directory has to come before Config_Load: the load takes no path, yet Config_PathGet is
    // expected to name a file in this directory afterwards.
    ScopedTempDir dir;
    Config_Load();
    const int expected[7] = {0, 50, 50, 50, 50, 0, 0};
    for (int n = 0; n < 7; ++n) EXPECT_EQ(Config_IntGet(n), expected[n]) << "setting " << n;
    EXPECT_EQ(Setting(), "");
    EXPECT_EQ(Config_PathGet(), dir.File("morvane.cfg"));
    ASSERT_EQ(Config_Save(), 1);
    Bytes written = Fixture_FileRead(dir.File("morvane.cfg"));
    ASSERT_EQ(written.size(), 296u);
    // Three leading words and settings 0 to 6 make ten words, 40 bytes. The 256 bytes of the
    // string setting follow, which gives 296.
    Bytes head = Words({1, 7, 1, 0, 50, 50, 50, 50, 0, 0});
    EXPECT_TRUE(std::equal(head.begin(), head.end(), written.begin()));
    for (size_t i = 40; i < 296; ++i) ASSERT_EQ(written[i], 0) << "byte " << i;
}

TEST(EditorConfig, AShortFileFillsTheRecordFromItsStartAndTheRestIsZero) {
    ScopedTempDir dir;
    Fixture_FileWrite(dir.File("morvane.cfg"), Words({5, 6, 7, 2, 100, 110, 120, 130, 1, 1}));  // 40 bytes
    Config_Load();
    const int expected[7] = {2, 100, 110, 120, 130, 1, 1};
    for (int n = 0; n < 7; ++n) EXPECT_EQ(Config_IntGet(n), expected[n]) << "setting " << n;
    EXPECT_EQ(Setting(), "");
    // Twelve bytes: the leading words only, every setting zero.
    Fixture_FileWrite(dir.File("morvane.cfg"), Words({5, 6, 7}));
    Config_Load();
    // The 100 from the load before and the default 50 must both be gone: a file that was read
    // replaces the whole record, and defaults do not fill its gaps.
    for (int n = 0; n < 7; ++n) EXPECT_EQ(Config_IntGet(n), 0) << "setting " << n;
}

TEST(EditorConfig, TheLeadingWordsAndEveryOtherByteAreWrittenBackAsRead) {
    ScopedTempDir dir;
    Bytes file = Words({5, 6, 7, 1, -20, 30, 40, 50, 0, 1});
    std::string path = "/data/levels.grp";
    // The path takes bytes 40 to 55, and the resize puts its terminator at 56 and zeros up to 295.
    // Byte 200 is therefore inside the string's field but not part of the string.
    file.insert(file.end(), path.begin(), path.end());
    file.resize(296, 0);
    file[200] = 0x5A;  // a byte after the path's terminator
    Fixture_FileWrite(dir.File("morvane.cfg"), file);
    Config_Load();
    EXPECT_EQ(Config_IntGet(CONFIG_SECTOR_INFO_LEFT), -20);
    EXPECT_EQ(Setting(), path);
    Config_IntSet(CONFIG_WINDOW_SIZE, 2);
    ASSERT_EQ(Config_Save(), 1);
    Bytes written = Fixture_FileRead(dir.File("morvane.cfg"));
    ASSERT_EQ(written.size(), 296u);
    EXPECT_EQ(IntAt(written, 0), 5);
    EXPECT_EQ(IntAt(written, 4), 6);
    EXPECT_EQ(IntAt(written, 8), 7);
    EXPECT_EQ(IntAt(written, 12), 2);
    // The window size is setting 0, at offset 12, and going from 1 to 2 changes just its low byte.
    // With that byte patched, the whole record must match, byte 200 included.
    file[12] = 2;
    EXPECT_EQ(written, file);
}

TEST(EditorConfig, ALongerFileGivesItsFirst296BytesAndTheStoredPathIsAlwaysTerminated) {
    ScopedTempDir dir;
    Bytes file = Words({1, 7, 1, 0, 0, 0, 0, 0, 0, 0});
    file.resize(400, 'p');  // the path field is full, no terminator anywhere
    Fixture_FileWrite(dir.File("morvane.cfg"), file);
    Config_Load();
    EXPECT_EQ(Setting(), std::string(255, 'p'));
    char buffer[256];
    // Filled with 'x' so that the NUL found at 255 must have been written by the call.
    std::memset(buffer, 'x', sizeof buffer);
    Config_StringGet(CONFIG_GRP_PATH, buffer, 256);
    EXPECT_EQ(buffer[254], 'p');
    EXPECT_EQ(buffer[255], '\0');
    ASSERT_EQ(Config_Save(), 1);
    EXPECT_EQ(Fixture_FileRead(dir.File("morvane.cfg")).size(), 296u);
}

TEST(EditorConfig, StringSettingBounds) {
    ScopedTempDir dir;
    Config_Load();
    EXPECT_EQ(Config_StringSet(CONFIG_GRP_PATH, std::string(255, 'a').c_str()), 1);
    EXPECT_EQ(Setting(), std::string(255, 'a'));
    // 256 characters cannot be stored with their terminator: refused, the setting unchanged.
    EXPECT_EQ(Config_StringSet(CONFIG_GRP_PATH, std::string(256, 'b').c_str()), 0);
    EXPECT_EQ(Setting(), std::string(255, 'a'));
    EXPECT_EQ(Config_StringSet(CONFIG_GRP_PATH, "short"), 1);
    EXPECT_EQ(Setting(), "short");  // the longer value before leaves nothing behind
    // Bounded copy: at most length characters, the rest padded with NUL.
    char small[4];
    Config_StringGet(CONFIG_GRP_PATH, small, 4);
    // A value longer than the buffer leaves no terminator, so the comparison gives the length;
    // reading small as a C string would run past its end.
    EXPECT_EQ(std::string(small, 4), "shor");
    char padded[8];
    std::memset(padded, 'x', sizeof padded);
    Config_StringGet(CONFIG_GRP_PATH, padded, 8);
    EXPECT_EQ(std::string(padded, 8), std::string("short\0\0\0", 8));
    EXPECT_EQ(Config_StringSet(1, "other"), 0);  // only string setting 0 exists
    EXPECT_EQ(Config_StringGet(1), "");
    // In the file's layout setting 7 would fall on bytes 40 to 43, the start of the path, and
    // setting -1 on the third leading word.
    Config_IntSet(7, 99);  // only integer settings 0 .. 6 exist
    Config_IntSet(-1, 99);
    EXPECT_EQ(Config_IntGet(7), 0);
    EXPECT_EQ(Config_IntGet(-1), 0);
    EXPECT_EQ(Config_IntGet(CONFIG_WALL_INFO_OPEN), 0);
}

TEST(EditorConfig, SaveWritesWhereLoadFoundTheFileThroughATemporaryFile) {
    ScopedTempDir dir;
    mkdir(dir.File("sub").c_str(), 0700);
    Config_Load();
    Config_IntSet(CONFIG_WALL_INFO_TOP, 77);
    ASSERT_EQ(chdir(dir.File("sub").c_str()), 0);  // the file dialogs may leave another folder current
    ASSERT_EQ(Config_Save(), 1);
    // The path is fixed by the load. A record of 296 bytes here would mean that the save had
    // followed the chdir.
    EXPECT_EQ(Fixture_FileRead(dir.File("sub/morvane.cfg")).size(), 0u);
    Bytes written = Fixture_FileRead(dir.File("morvane.cfg"));
    ASSERT_EQ(written.size(), 296u);
    EXPECT_EQ(IntAt(written, 28), 77);
    // Through a symbolic link the file it names is replaced and the link stays.
    ASSERT_EQ(rename(dir.File("morvane.cfg").c_str(), dir.File("sub/real.cfg").c_str()), 0);
    // A relative link target is resolved from the link's own folder, not from the current one,
    // which is now sub.
    ASSERT_EQ(symlink("sub/real.cfg", dir.File("morvane.cfg").c_str()), 0);
    Config_IntSet(CONFIG_WALL_INFO_TOP, 78);
    ASSERT_EQ(Config_Save(), 1);
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report the regular file behind it.
    ASSERT_EQ(lstat(dir.File("morvane.cfg").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(IntAt(Fixture_FileRead(dir.File("sub/real.cfg")), 28), 78);
}

TEST(EditorConfig, ASaveThatCannotWriteFailsAndLeavesTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    ScopedTempDir dir;
    Config_Load();
    ASSERT_EQ(Config_Save(), 1);
    Bytes before = Fixture_FileRead(dir.File("morvane.cfg"));
    Config_IntSet(CONFIG_WINDOW_SIZE, 1);
    // Without write permission on the folder no temporary file can be made in it, while the old
    // file could still be opened and overwritten in place. The comparison at the end shows that
    // the save does not fall back to that.
    chmod(dir.File("").c_str(), 0500);
    // EXPECT rather than ASSERT, which would leave the test before the permissions are restored.
    EXPECT_EQ(Config_Save(), 0);
    chmod(dir.File("").c_str(), 0700);
    EXPECT_EQ(Fixture_FileRead(dir.File("morvane.cfg")), before);
}

TEST(EditorConfig, ADirectoryNamedLikeTheFileGivesTheDefaults) {
    ScopedTempDir dir;
    mkdir(dir.File("morvane.cfg").c_str(), 0700);
    Config_Load();
    EXPECT_EQ(Config_IntGet(CONFIG_SECTOR_INFO_LEFT), 50);
    EXPECT_EQ(Config_Save(), 0);
}

TEST(EditorConfig, AFifoOrALinkToOneIsNeverReplacedByASave) {
    ScopedTempDir dir;
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("pipe", dir.File("morvane.cfg").c_str()), 0);
    // Opening a FIFO for reading normally blocks until a writer opens it, and none does here: a
    // load that waited would hang the test instead of failing it.
    Config_Load();  // without waiting for a writer
    EXPECT_EQ(Config_IntGet(CONFIG_SECTOR_INFO_LEFT), 50);
    EXPECT_EQ(Config_Save(), 0);
    struct stat info;
    ASSERT_EQ(lstat(dir.File("pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // Now the FIFO itself takes the settings file's name, with no new load, so the save has to
    // look at what is there at the time it writes.
    ASSERT_EQ(unlink(dir.File("morvane.cfg").c_str()), 0);
    ASSERT_EQ(rename(dir.File("pipe").c_str(), dir.File("morvane.cfg").c_str()), 0);
    EXPECT_EQ(Config_Save(), 0);
    ASSERT_EQ(lstat(dir.File("morvane.cfg").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
