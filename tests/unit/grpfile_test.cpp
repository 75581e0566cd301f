// Group archive and named files: offsets, lookup rules, loose files, listing, slots and
// archives from outside that are truncated or hostile.
#include "morvane/grpfile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "common/fixture_grp.h"
#include "support/tempdir.h"

namespace {

// The values count up from start, so a byte read back tells which file it came from and at which
// offset; beyond 255 they wrap to 0.
Bytes Pattern(size_t size, uint8_t start) {
    Bytes bytes;
    for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(start + i));
    return bytes;
}

// Counts the entries of the process's descriptor directory on Linux. The total includes ".", ".."
// and the descriptor opened for the listing itself, so a single count means little; the tests
// compare two of them. Without /proc the result is 0.
int OpenFileCount() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (dir != nullptr) {
        while (readdir(dir) != nullptr) ++count;
        closedir(dir);
    }
    return count;
}

// Writes the value lowest byte first. The shift works on an unsigned copy so that negative values
// split cleanly, and the caller must keep offset + 4 within the vector. The size of directory
// entry n lies at 16 + 16 * n + 12, behind a 16-byte header and the 12-byte name.
void PatchI32(Bytes* bytes, size_t offset, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) (*bytes)[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

class GrpFileTest : public ::testing::Test {
protected:
    void SetUp() override { GRPFile_Init(); }
    // Leaves the module initialised for whatever runs next. This happens before the fixture is
    // destroyed, and so before the member dir is.
    void TearDown() override {
        GRPFile_DeInit();
        GRPFile_Init();
    }
    // Writes the archive into the temporary directory and opens it.
    int OpenArchive(const Bytes& bytes, const std::string& name = "test.grp") {
        // An existing file of the same name is written over, so tests that open a second archive
        // while the first is in use give it another name.
        Fixture_FileWrite(dir.File(name), bytes);
        return GRPFile_Open(dir.File(name).c_str());
    }
    Bytes ReadMember(const char* name, int size) {
        // The filler makes bytes that were not delivered visible, as the comparison with the
        // pattern then fails. The checks below are EXPECT ones because ASSERT needs a function
        // returning void.
        Bytes out(size, 0xEE);
        int slot = GRPFile_FileOpen(name);
        EXPECT_GE(slot, 0) << name;
        EXPECT_EQ(GRPFile_FileRead(slot, out.data(), size), 0);
        GRPFile_FileClose(slot);
        return out;
    }
    ScopedTempDir dir;
};

// Two members need 16 + 2 * 16 = 48 bytes of header and directory, so A starts at 48.
TEST_F(GrpFileTest, MemberDataFollowsTheDirectoryWithoutGaps) {
    std::vector<GrpMember> members = {{"A.DAT", Pattern(10, 0)}, {"B.DAT", Pattern(20, 100)}};
    ASSERT_EQ(OpenArchive(GrpFixture_Build(members)), 1);
    EXPECT_STREQ(GRPFile_PathGet(), dir.File("test.grp").c_str());
    EXPECT_EQ(ReadMember("A.DAT", 10), Pattern(10, 0));
    EXPECT_EQ(ReadMember("B.DAT", 20), Pattern(20, 100));  // data starts at 48 + 10 = 58
    int slot = GRPFile_FileOpen("B.DAT");
    EXPECT_EQ(GRPFile_FileSizeGet(slot), 20);
    GRPFile_FileClose(slot);
}

// The archive is 48 + 10 + 6 = 64 bytes long and A starts at 48, so position 16 is its end. The
// position runs 0, 4, 8, 12, 20, 22, 0, 2 and at last -58, which would be file offset -10. Reads
// that deliver little or nothing still return 0.
TEST_F(GrpFileTest, SeekAndReadMoveARelativePositionWithoutMemberBounds) {
    std::vector<GrpMember> members = {{"A.DAT", Pattern(10, 0)}, {"B.DAT", Pattern(6, 100)}};
    ASSERT_EQ(OpenArchive(GrpFixture_Build(members)), 1);
    int slot = GRPFile_FileOpen("A.DAT");
    uint8_t buffer[8] = {};
    GRPFile_FileSeek(slot, 4);
    GRPFile_FileRead(slot, buffer, 4);
    EXPECT_EQ(Bytes(buffer, buffer + 4), Pattern(4, 4));
    // From position 8 the read runs into the next member's bytes.
    GRPFile_FileRead(slot, buffer, 4);
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{8, 9, 100, 101}));
    // Past the end of the file only the bytes there are delivered; the rest stays unchanged.
    std::memset(buffer, 0xEE, sizeof buffer);
    GRPFile_FileSeek(slot, 0);  // position 12: bytes 102 .. 105 remain
    GRPFile_FileRead(slot, buffer, 8);
    EXPECT_EQ(Bytes(buffer, buffer + 8), (Bytes{102, 103, 104, 105, 0xEE, 0xEE, 0xEE, 0xEE}));
    // The position advanced by the full size even so; a read wholly beyond the end delivers nothing.
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(GRPFile_FileRead(slot, buffer, 2), 0);  // position 20: past the archive's last byte
    EXPECT_EQ(buffer[0], 0xEE);
    GRPFile_FileSeek(slot, -22);  // back to position 0
    GRPFile_FileRead(slot, buffer, 2);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 1);
    GRPFile_FileSeek(slot, -60);  // position -58: before the start of the archive file, nothing read
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(GRPFile_FileRead(slot, buffer, 2), 0);
    EXPECT_EQ(buffer[0], 0xEE);
    GRPFile_FileClose(slot);
}

TEST_F(GrpFileTest, DirectoryLookupCompares12CaseSensitiveCharacters) {
    std::vector<GrpMember> members = {
        {"ABCDEFGH.MAP", Pattern(4, 1)}, {"DUP", Pattern(4, 10)}, {"DUP", Pattern(4, 20)}, {"x.dat", Pattern(4, 30)}};
    ASSERT_EQ(OpenArchive(GrpFixture_Build(members)), 1);
    // A name of 12 characters fills its directory field and has no terminator, so the comparison
    // must stop at 12; shorter names have to match up to their end.
    static const struct { const char* name; int found; uint8_t first; } cases[] = {
        {"ABCDEFGH.MAP", 1, 1},
        {"ABCDEFGH.MAPX", 1, 1},   // 13 characters: the first 12 decide
        {"abcdefgh.map", 0, 0},    // case is distinguished
        {"ABCDEFGH.MA", 0, 0},     // a prefix is not the name
        {"DUP", 1, 10},            // the first matching entry wins
        {"x.dat", 1, 30},
        {"X.DAT", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        int slot = GRPFile_FileOpen(c.name);
        EXPECT_EQ(slot >= 0, c.found == 1) << c.name;
        if (slot >= 0) {
            // None of the expected first bytes is 0, so a read that delivers nothing fails the
            // comparison.
            uint8_t byte = 0;
            GRPFile_FileRead(slot, &byte, 1);
            EXPECT_EQ(byte, c.first) << c.name;
            GRPFile_FileClose(slot);
        }
    }
}

// Loose files lie in the directory of the archive. They differ from the members in content, and
// B.DAT in length too, so it is plain which of the two was opened.
TEST_F(GrpFileTest, LooseFilesWinOnlyForPlainNames) {
    std::vector<GrpMember> members = {{"B.DAT", Pattern(4, 1)}, {"sub/C.DAT", Pattern(4, 50)}, {"SUBDIR", Pattern(4, 70)}};
    ASSERT_EQ(OpenArchive(GrpFixture_Build(members)), 1);
    Fixture_FileWrite(dir.File("B.DAT"), Pattern(3, 200));
    Fixture_FileWrite(dir.File("ONLY.DAT"), Pattern(2, 90));
    mkdir(dir.File("sub").c_str(), 0700);
    Fixture_FileWrite(dir.File("sub/C.DAT"), Pattern(4, 222));
    mkdir(dir.File("SUBDIR").c_str(), 0700);
    EXPECT_EQ(ReadMember("B.DAT", 3), Pattern(3, 200));   // loose file over the member
    EXPECT_EQ(ReadMember("ONLY.DAT", 2), Pattern(2, 90)); // loose file without a member
    EXPECT_EQ(ReadMember("sub/C.DAT", 4), Pattern(4, 50)); // a path never reaches the disk
    EXPECT_EQ(ReadMember("SUBDIR", 4), Pattern(4, 70));    // a directory is not a loose file
    EXPECT_EQ(GRPFile_FileOpen("./ONLY.DAT"), -1);
    const std::string& here = dir.dir.path;
    // Goes up one level and back into the same directory, so the path leads to a file that exists.
    // The refusal below therefore comes from the form of the name and not from a missing file.
    std::string up = "../" + here.substr(here.rfind('/') + 1) + "/ONLY.DAT";  // names this same file
    EXPECT_EQ(GRPFile_FileOpen(up.c_str()), -1) << up;
    int slot = GRPFile_FileOpen("B.DAT");
    EXPECT_EQ(GRPFile_FileSizeGet(slot), 3);
    GRPFile_FileClose(slot);
}

// The extension is what follows the point, compared with its case. "MAP" has no point,
// "E3.MAP.BAK" ends otherwise and "low.map" differs in case, which leaves four names in directory
// order.
TEST_F(GrpFileTest, EnumListsExactExtensionsUpToTheLimit) {
    std::vector<GrpMember> members = {
        {"ABCDEFGH.MAP", {}}, {"E1.MAP", {}}, {"E1.MAPS", {}}, {"low.map", {}}, {"E2.map", {}},
        {"NOPOINT", {}}, {"E3.MAP.BAK", {}}, {"MAP", {}}, {".MAP", {}}, {"E4.MAP", {}}};
    ASSERT_EQ(OpenArchive(GrpFixture_Build(members)), 1);
    char names[64 * 12];
    // The filler shows where writing stopped: four names take 48 bytes, so byte 48 must still hold
    // it.
    std::memset(names, 0x55, sizeof names);
    ASSERT_EQ(GRPFile_FileEnum("MAP", 64, names), 4);
    EXPECT_EQ(std::string(names, 12), "ABCDEFGH.MAP");  // full field, not terminated
    // The length is given to the constructor because the expected field contains zero bytes, at
    // which a plain string literal would end.
    EXPECT_EQ(std::string(names + 12, 12), std::string("E1.MAP\0\0\0\0\0\0", 12));
    EXPECT_EQ(std::string(names + 24, 12), std::string(".MAP\0\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(std::string(names + 36, 12), std::string("E4.MAP\0\0\0\0\0\0", 12));
    EXPECT_EQ(static_cast<uint8_t>(names[48]), 0x55);
    std::memset(names, 0x55, sizeof names);
    EXPECT_EQ(GRPFile_FileEnum("MAP", 2, names), 2);
    EXPECT_EQ(static_cast<uint8_t>(names[24]), 0x55);  // nothing written past max entries
    EXPECT_EQ(GRPFile_FileEnum("map", 64, names), 2);
    EXPECT_EQ(GRPFile_FileEnum("MAP", 0, names), 0);

    std::vector<GrpMember> many;
    // Seventy members against room for 64: the listing stops at L63, whose field starts at 63 *
    // 12.
    for (int i = 0; i < 70; ++i) many.push_back({"L" + std::to_string(i) + ".MAP", {}});
    ASSERT_EQ(OpenArchive(GrpFixture_Build(many), "many.grp"), 1);
    EXPECT_EQ(GRPFile_FileEnum("MAP", 64, names), 64);
    EXPECT_EQ(std::string(names + 63 * 12), "L63.MAP");
}

TEST_F(GrpFileTest, MemberNamesThatCouldBePathsAreNeverListed) {
    // Names with a separator, two points in a row, a control character or a byte above ASCII are
    // left out, as is the empty name; a space is allowed. Some literals are split after the escape
    // because a hex escape takes in all hex digits that follow, so the B and A of "BAD" would
    // become part of it.
    std::vector<GrpMember> members = {
        {"../../x.MAP", {}}, {"/etc/pw.MAP", {}}, {"a\\b.MAP", {}},       {"up..MAP", {}},
        {"\x01" "BAD.MAP", {}}, {"T\tAB.MAP", {}},   {"\x7f" "DEL.MAP", {}}, {"\xe9T\xe9.MAP", {}},
        {"", {}},              {"GOOD.MAP", {}},    {"MY MAP.MAP", {}}};
    ASSERT_EQ(OpenArchive(GrpFixture_Build(members)), 1);
    char names[64 * 12];
    ASSERT_EQ(GRPFile_FileEnum("MAP", 64, names), 2);
    EXPECT_EQ(std::string(names), "GOOD.MAP");
    EXPECT_EQ(std::string(names + 12), "MY MAP.MAP");
    // The search ignores case, so these spellings would match the members above if such names were
    // not left out here as well.
    EXPECT_EQ(GRPFile_FileFind("../../X.MAP", 64, names), 0);
    EXPECT_EQ(GRPFile_FileFind("UP..MAP", 64, names), 0);
    EXPECT_EQ(GRPFile_FileFind("/ETC/PW.MAP", 64, names), 0);
    EXPECT_EQ(GRPFile_FileFind("", 64, names), 0);
}

TEST_F(GrpFileTest, FindMatchesNamesWithoutRegardToCaseInDirectoryOrder) {
    std::vector<GrpMember> members = {
        {"DEMO1.MAP", {}}, {"demo1.map", {}}, {"DEMO2.MAP", {}}, {"DEMO1.MA", {}}, {"ABCDEFGH.MAP", {}}};
    ASSERT_EQ(OpenArchive(GrpFixture_Build(members)), 1);
    char names[64 * 12];
    static const struct {
        const char* name;
        std::vector<std::string> found;
    } cases[] = {
        {"Demo1.Map", {"DEMO1.MAP", "demo1.map"}},
        {"demo2.map", {"DEMO2.MAP"}},
        {"abcdefgh.mapx", {"ABCDEFGH.MAP"}},  // 13 characters: the first 12 decide, as in the lookup
        {"demo3.map", {}},
        {"demo1.m", {}},
    };
    for (const auto& c : cases) {
        const int count = GRPFile_FileFind(c.name, 64, names);
        std::vector<std::string> found;
        // A 12-character name fills its field without a terminator, so the length has to be
        // limited to 12.
        for (int i = 0; i < count; ++i) found.emplace_back(names + 12 * i, strnlen(names + 12 * i, 12));
        EXPECT_EQ(found, c.found) << c.name;
    }
    EXPECT_EQ(GRPFile_FileFind("demo1.map", 1, names), 1);  // at most max
}

TEST_F(GrpFileTest, SixtyFiveOpenFilesDoNotFitAndLeakNothing) {
    ASSERT_EQ(OpenArchive(GrpFixture_Build({{"A.DAT", Pattern(4, 0)}})), 1);
    Fixture_FileWrite(dir.File("LOOSE.DAT"), Pattern(4, 0));
    // Slots are handed out from 0 upwards, and the loop takes them all.
    for (int i = 0; i < MAX_OPEN_FILES; ++i) ASSERT_EQ(GRPFile_FileOpen("A.DAT"), i);
    int files = OpenFileCount();
    EXPECT_EQ(GRPFile_FileOpen("A.DAT"), -1);
    EXPECT_EQ(GRPFile_FileOpen("LOOSE.DAT"), -1);
    EXPECT_EQ(OpenFileCount(), files);  // the loose file opened for the lookup was closed again
    // Closing an index outside the table must do no harm. Of the two real ones, 17 is freed before
    // 5, yet 5 is handed out first.
    GRPFile_FileClose(-1);
    GRPFile_FileClose(17);
    GRPFile_FileClose(5);
    EXPECT_EQ(GRPFile_FileOpen("LOOSE.DAT"), 5);  // the lowest free slot
    EXPECT_EQ(GRPFile_FileOpen("A.DAT"), 17);
}

// The loose file exists, but without an archive it is not found either. Reading then returns 2 and
// leaves the buffer untouched.
TEST_F(GrpFileTest, WithoutAnArchiveEveryFileOperationRefuses) {
    Fixture_FileWrite(dir.File("LOOSE.DAT"), Pattern(4, 0));
    EXPECT_EQ(GRPFile_Open(""), 0);
    EXPECT_EQ(GRPFile_Open(dir.File("missing.grp").c_str()), 0);
    EXPECT_STREQ(GRPFile_PathGet(), "");
    EXPECT_EQ(GRPFile_FileOpen("LOOSE.DAT"), -1);
    uint8_t byte = 7;
    EXPECT_EQ(GRPFile_FileRead(0, &byte, 1), 2);
    EXPECT_EQ(byte, 7);
    char names[12];
    EXPECT_EQ(GRPFile_FileEnum("DAT", 1, names), 0);
}

// A plain open closes the current archive before it knows whether the new one can be opened. Slot
// 0 stays taken through this, because a close without an archive does nothing, so the next file
// gets slot 1 until slot 0 is closed under the new archive.
TEST_F(GrpFileTest, SlotsOutliveTheArchiveAndAFailedOpenClosesThePreviousOne) {
    ASSERT_EQ(OpenArchive(GrpFixture_Build({{"A.DAT", Pattern(4, 0)}})), 1);
    int slot = GRPFile_FileOpen("A.DAT");
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(GRPFile_Open(dir.File("missing.grp").c_str()), 0);
    EXPECT_STREQ(GRPFile_PathGet(), "");
    GRPFile_FileClose(slot);  // no archive open: nothing happens
    ASSERT_EQ(OpenArchive(GrpFixture_Build({{"B.DAT", Pattern(4, 9)}}), "other.grp"), 1);
    EXPECT_EQ(GRPFile_FileOpen("B.DAT"), 1);  // slot 0 is still in use
    GRPFile_FileClose(slot);
    EXPECT_EQ(GRPFile_FileOpen("B.DAT"), 0);
    EXPECT_EQ(GRPFile_FileOpen("A.DAT"), -1);  // members of the previous archive are gone
}

TEST_F(GrpFileTest, TheStoredPathReopensAndInitClosesTheArchive) {
    ASSERT_EQ(OpenArchive(GrpFixture_Build({{"A.DAT", Pattern(4, 0)}})), 1);
    // Copied into a string, since the module's own path buffer is emptied and refilled by the open
    // that follows.
    std::string path = GRPFile_PathGet();
    EXPECT_EQ(GRPFile_Open(GRPFile_PathGet()), 1);  // closing empties the stored path it was given
    EXPECT_EQ(GRPFile_PathGet(), path);
    int files = OpenFileCount();
    GRPFile_Init();
    EXPECT_STREQ(GRPFile_PathGet(), "");
    EXPECT_EQ(OpenFileCount(), files - 1);  // the archive file is closed, not dropped
    EXPECT_EQ(GRPFile_FileOpen("A.DAT"), -1);
}

TEST_F(GrpFileTest, UnsoundArchivesAreRefused) {
    std::vector<GrpMember> members = {{"A.DAT", Pattern(10, 0)}, {"B.DAT", Pattern(20, 0)}};
    Bytes good = GrpFixture_Build(members);
    Bytes negativeCount = GrpFixture_BuildCounted(members, -1);
    // Five entries would need 16 + 5 * 16 = 96 bytes, but the file has 48 + 30 = 78.
    Bytes countBeyondFile = GrpFixture_BuildCounted(members, 5);
    // Multiplied by 16 in 32 bits this count wraps round to -16, which a check for "too large"
    // would let through.
    Bytes hugeCount = GrpFixture_BuildCounted(members, 0x7FFFFFFF);
    Bytes negativeSize = good;
    PatchI32(&negativeSize, 16 + 16 + 12, -4);
    Bytes offsetOverflow = good;
    // The size of A puts the start of B at 48 + 0x7FFFFFF0 = 2147483680, just above the largest
    // signed 32-bit value.
    PatchI32(&offsetOverflow, 16 + 12, 0x7FFFFFF0);
    static const struct { const char* what; const Bytes* bytes; } cases[] = {
        {"negative count", &negativeCount}, {"count beyond file", &countBeyondFile}, {"huge count", &hugeCount},
        {"negative size", &negativeSize}, {"offsets beyond 32 bits", &offsetOverflow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpenArchive(*c.bytes), 0) << c.what;
        EXPECT_STREQ(GRPFile_PathGet(), "") << c.what;
    }
    // Every cut shorter than header and directory is refused; longer cuts open.
    for (size_t length = 0; length <= good.size(); ++length) {
        Bytes cut(good.begin(), good.begin() + length);
        EXPECT_EQ(OpenArchive(cut), length >= 48 ? 1 : 0) << length;
    }
    EXPECT_EQ(OpenArchive(GrpFixture_Build({})), 1);  // an empty archive is sound
}

// The directory's size is a claim that opening does not compare with the file's length. Loading is
// limited by the caller's maximum and reports the six bytes that were there.
TEST_F(GrpFileTest, MemberDataBeyondTheFileReadsShortAndReportsTheBytesPresent) {
    Bytes bytes = GrpFixture_Build({{"A.DAT", Pattern(4, 0)}, {"B.DAT", Pattern(6, 50)}});
    PatchI32(&bytes, 16 + 16 + 12, 1000);  // B claims 1000 bytes, the file holds 6
    ASSERT_EQ(OpenArchive(bytes), 1);
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_EQ(GRPFile_FileLoad("B.DAT", 1 << 20, &data, &size), 1);
    EXPECT_EQ(Bytes(data, data + size), Pattern(6, 50));
    // The loaded block belongs to the caller and comes from malloc's family. The pointer keeps its
    // old value here, so the null check after the refused load shows that the load itself cleared
    // it.
    std::free(data);
    EXPECT_EQ(GRPFile_FileLoad("B.DAT", 5, &data, &size), 0);  // larger than the caller accepts
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(GRPFile_FileLoad("NONE.DAT", 5, &data, &size), 0);
    EXPECT_EQ(GRPFile_FileSizeGet(-1), -1);
    EXPECT_EQ(GRPFile_FileSizeGet(MAX_OPEN_FILES), -1);
}

}  // namespace

// Unlike the plain open, a refusal here leaves the current archive, its path and its members in
// place, and the reason can be read afterwards.
TEST_F(GrpFileTest, OpenKeepReplacesTheArchiveOnlyWhenTheNewOneOpens) {
    ASSERT_EQ(OpenArchive(GrpFixture_Build({{"A.DAT", Pattern(4, 0)}})), 1);
    std::string first = GRPFile_PathGet();
    Fixture_FileWrite(dir.File("short.grp"), Pattern(8, 0));
    Fixture_FileWrite(dir.File("other.grp"), GrpFixture_Build({{"B.DAT", Pattern(4, 9)}}));
    mkdir(dir.File("folder.grp").c_str(), 0700);
    struct Case {
        std::string path;
        const char* reasonPart;  // expected somewhere in GRPFile_ErrorGet
    };
    // The second file has 8 bytes, fewer than the 16-byte header, and the folder exists under an
    // archive's name, so both get past a mere test for existence.
    const Case refused[] = {
        {"", "no archive path"},
        {dir.File("missing.grp"), "No such file"},
        {dir.File("short.grp"), "not a GRP archive"},
        {dir.File("folder.grp"), "not a regular file"},
        {std::string(5000, 'x'), "longer than"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(GRPFile_OpenKeep(c.path.c_str()), 0) << c.path;
        EXPECT_NE(std::strstr(GRPFile_ErrorGet(), c.reasonPart), nullptr) << c.path << ": " << GRPFile_ErrorGet();
        EXPECT_EQ(GRPFile_PathGet(), first);
        EXPECT_EQ(ReadMember("A.DAT", 4), Pattern(4, 0));  // the first archive still serves its members
    }
    // One archive file is opened and one closed, so the count must come out equal.
    int files = OpenFileCount();
    EXPECT_EQ(GRPFile_OpenKeep(dir.File("other.grp").c_str()), 1);
    EXPECT_STREQ(GRPFile_ErrorGet(), "");
    EXPECT_EQ(OpenFileCount(), files);  // the first archive file was closed, not dropped
    EXPECT_EQ(GRPFile_PathGet(), dir.File("other.grp"));
    EXPECT_EQ(GRPFile_FileOpen("A.DAT"), -1);
    EXPECT_EQ(ReadMember("B.DAT", 4), Pattern(4, 9));
}

// The reason names the file that could not be opened, and the next successful open empties it, so
// a text read later cannot stem from an older failure.
TEST_F(GrpFileTest, APlainOpenThatFailsSaysWhy) {
    EXPECT_EQ(GRPFile_Open(dir.File("missing.grp").c_str()), 0);
    EXPECT_NE(std::strstr(GRPFile_ErrorGet(), "missing.grp"), nullptr) << GRPFile_ErrorGet();
    ASSERT_EQ(OpenArchive(GrpFixture_Build({{"A.DAT", Pattern(4, 0)}})), 1);
    EXPECT_STREQ(GRPFile_ErrorGet(), "");
}
