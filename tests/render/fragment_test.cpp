// Clipboard fragments: what a decoder refuses, how placed walls link, and the paste round trip
// (a whole level copied into an empty one saves the same records, moved by the offset).
// Placing builds geometry and creates textures, hence the GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/fixture_fragment.h"
#include "morvane/fragment.h"
#include "support/snapshot_world.h"

namespace {

// Byte offsets of the layout, as the fragment's header comment and record lists give them.
constexpr size_t HEADER = 24;
// The header's numbers are 32-bit little-endian words, written with U32Put and read with U32Get.
constexpr size_t VERSION_AT = 4;
constexpr size_t SECTORS_AT = 8;
constexpr size_t WALLS_AT = 12;
constexpr size_t CHECKSUM_AT = 20;
// The records are packed without padding. A sector takes an odd 85 bytes, so with one sector wall
// 0 starts at 24 + 85 = 109, and fields have to be written byte by byte rather than through a cast
// pointer.
constexpr size_t SECTOR_BYTES = 85;
constexpr size_t WALL_BYTES = 76;
constexpr size_t SPRITE_BYTES = 102;
// These offsets count from the start of one wall record, as WallAt gives it.
constexpr size_t WALL_POINT_X = 0;       // double
constexpr size_t WALL_NEXT_POINT = 16;   // int32
constexpr size_t WALL_NEXT_WALL = 20;
constexpr size_t WALL_NEXT_SECTOR = 24;
// These two count from the start of one sprite record, as SpriteAt gives it.
constexpr size_t SPRITE_SECTOR = 36;     // int32
constexpr size_t SPRITE_Y = 8;           // double

// CRC-32 as the common zip checksum computes it, written here from its table definition.
uint32_t Crc32(const unsigned char* data, size_t size) {
    // The table is filled on the first call and kept for the later ones.
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Bits leave at the low end, so the polynomial stands in its bit-reversed form and is
            // folded in whenever the bit shifted out is 1.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        made = true;
    }
    // The register starts with all bits set and is inverted at the end, so empty data gives 0.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes the lowest byte first, so 1000 (0x3E8) becomes E8 03 00 00. The bytes are overwritten in
// place: the buffer must already reach at + 4.
void U32Put(Bytes* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Starts at the highest byte and shifts each lower one in. The result is unsigned, so a field that
// may hold -1 has to be cast to int32_t by the caller.
uint32_t U32Get(const Bytes& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}
// Copies the double's bits unchanged, so NAN and INFINITY reach the buffer as they are.
void F64Put(Bytes* b, size_t at, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) (*b)[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}
// Sums the bytes behind the header only, so it must run after the last change to a record. The
// buffer must hold at least HEADER bytes, or the size subtraction wraps around.
void ChecksumFix(Bytes* b) { U32Put(b, CHECKSUM_AT, Crc32(b->data() + HEADER, b->size() - HEADER)); }

// Takes the sector count from the buffer itself, so the answer is right only while that header
// word is. With two sectors, wall 1 is at 24 + 2 * 85 + 76 = 270.
size_t WallAt(const Bytes& b, size_t wall) { return HEADER + SECTOR_BYTES * U32Get(b, SECTORS_AT) + WALL_BYTES * wall; }
// Depends on both the sector and the wall count in the buffer's header. With two sectors and eight
// walls, sprite 0 is at 24 + 170 + 608 = 802.
size_t SpriteAt(const Bytes& b, size_t sprite) {
    return HEADER + SECTOR_BYTES * U32Get(b, SECTORS_AT) + WALL_BYTES * U32Get(b, WALLS_AT) + SPRITE_BYTES * sprite;
}

using Fragment = SnapshotWorldTest;

// Encodes into a buffer of the greatest size and cuts it to the length returned. The EXPECT does
// not stop the test, so after a failed encoding the caller gets an empty vector.
Bytes Encoded(const std::vector<int>& sectors, const std::vector<int>& sprites) {
    Bytes out(FRAGMENT_MAX_BYTES);
    char reason[FRAGMENT_REASON_SIZE] = "";
    const size_t size = Fragment_Encode(sectors.data(), static_cast<int>(sectors.size()), sprites.data(),
                                        static_cast<int>(sprites.size()), out.data(), out.size(), reason, sizeof reason);
    EXPECT_GT(size, 0u) << reason;
    out.resize(size);
    return out;
}

// A decoded fragment is held by the library, not returned: Place and the Fragment_ getters work on
// the one decoded last.
int Decode(const Bytes& bytes, std::string* why = nullptr) {
    char reason[FRAGMENT_REASON_SIZE] = "";
    const int ok = Fragment_Decode(bytes.data(), bytes.size(), reason, sizeof reason);
    if (why != nullptr) *why = reason;
    return ok;
}

// Places the fragment that Decode left in the library, moved by dx and dz in world units.
int Place(double dx, double dz, std::string* why = nullptr) {
    char reason[FRAGMENT_REASON_SIZE] = "";
    const int ok = Fragment_Place(dx, dz, reason, sizeof reason);
    if (why != nullptr) *why = reason;
    return ok;
}

// The level checker finds no error in the world.
std::string WorldErrors() {
    std::string errors;
    // The check has to run first, as the count and the findings read below are its results.
    MapCheck_World();
    for (int i = 0; i < MapCheck_CountGet(); ++i) {
        const MapCheckFinding* f = MapCheck_FindingGet(i);
        // Findings of a lower severity are passed over, so a level with mere warnings still gives
        // an empty string.
        if (f->severity == MAPCHECK_ERROR) errors += std::string(f->message) + "\n";
    }
    char reason[256] = "";
    // The storage check is separate from the level checker. The returned string is empty only when
    // both have nothing to report.
    if (!Edit_CheckStorage(reason, sizeof reason)) errors += std::string("storage: ") + reason + "\n";
    return errors;
}

TEST_F(Fragment, ADecoderRefusesWhatIsNotASoundFragmentWithAReason) {
    Load("SMALL.MAP");
    // Both rooms (the red wall between them kept) and one loose sprite of the right room.
    const Bytes good = Encoded({0, 1}, {});
    // The unspoilt bytes must decode first, otherwise the refusals below could have a cause other
    // than the spoiling.
    ASSERT_EQ(Decode(good), 1);
    ASSERT_EQ(Fragment_SectorCountGet(), 2);
    // The sprite list given to Encoded is empty, so all five sprites came along with their
    // sectors.
    ASSERT_EQ(Fragment_SpriteCountGet(), 5);
    const size_t wall0 = WallAt(good, 0);
    int red = -1;  // a wall of the fragment with a partner
    for (size_t j = 0; j < U32Get(good, WALLS_AT) && red == -1; ++j) {
        // An unlinked wall stores -1, which U32Get returns as 0xFFFFFFFF. Without the cast the
        // comparison would not depend on the field's sign in a readable way.
        if (static_cast<int32_t>(U32Get(good, WallAt(good, j) + WALL_NEXT_WALL)) != -1) red = static_cast<int>(j);
    }
    ASSERT_NE(red, -1);
    const size_t redAt = WallAt(good, static_cast<size_t>(red));

    // One way to spoil a good fragment. The spoilers are plain function pointers, which lambdas
    // convert to only without captures, so the two wall offsets come in as parameters.
    struct Case {
        const char* name;
        void (*spoil)(Bytes* b, size_t wall0, size_t redAt);
        bool checksumFixed;  // the spoilt records carry a right checksum, so the checks behind it are reached
        const char* said;    // words the reason holds
    };
    // The cases without a fixed checksum spoil the size or the header, except the changed byte,
    // where the wrong checksum is itself what must be noticed. Each later case changes record
    // fields.
    static const Case cases[] = {
        {"not a fragment", [](Bytes* b, size_t, size_t) { (*b)[0] = 'X'; }, false, "does not hold"},
        {"empty bytes", [](Bytes* b, size_t, size_t) { b->clear(); }, false, "does not hold"},
        {"header cut short", [](Bytes* b, size_t, size_t) { b->resize(10); }, false, "truncated"},
        {"records cut short", [](Bytes* b, size_t, size_t) { b->pop_back(); }, false, "truncated"},
        {"a byte after the records", [](Bytes* b, size_t, size_t) { b->push_back(0); }, false, "follow"},
        {"a newer version", [](Bytes* b, size_t, size_t) { U32Put(b, VERSION_AT, FRAGMENT_VERSION + 1); }, false,
         "newer"},
        {"version 0", [](Bytes* b, size_t, size_t) { U32Put(b, VERSION_AT, 0); }, false, "version is 0"},
        {"more sectors than the store", [](Bytes* b, size_t, size_t) { U32Put(b, SECTORS_AT, MAX_SECTORS + 1); },
         false, "more than a level holds"},
        {"a huge wall count", [](Bytes* b, size_t, size_t) { U32Put(b, WALLS_AT, 0xFFFFFFFFu); }, false,
         "more than a level holds"},
        {"a changed byte", [](Bytes* b, size_t, size_t) { (*b)[HEADER + 5] ^= 1; }, false, "checksum"},
        {"a next point outside the loop",
         [](Bytes* b, size_t w, size_t) { U32Put(b, w + WALL_NEXT_POINT, 1000); }, true, "closed loops"},
        {"a link outside the fragment", [](Bytes* b, size_t, size_t r) { U32Put(b, r + WALL_NEXT_WALL, 5000); }, true,
         "outside the fragment"},
        {"a half-set link", [](Bytes* b, size_t w, size_t) { U32Put(b, w + WALL_NEXT_SECTOR, 1); }, true,
         "outside the fragment"},
        {"a one-way link", [](Bytes* b, size_t w, size_t r) {
             // Wall 0 now names the red wall's partner, which still names the red wall back. Both
             // numbers lie within the fragment, so only the comparison of the two sides can find
             // the error. Sector and wall are both copied, as a half-set link is refused for
             // another reason.
             U32Put(b, w + WALL_NEXT_WALL, U32Get(*b, r + WALL_NEXT_WALL));
             U32Put(b, w + WALL_NEXT_SECTOR, U32Get(*b, r + WALL_NEXT_SECTOR));
         }, true, "name each other"},
        {"a point that is not a number", [](Bytes* b, size_t w, size_t) { F64Put(b, w + WALL_POINT_X, NAN); }, true,
         "point no level holds"},
        {"a point past the file's range", [](Bytes* b, size_t w, size_t) { F64Put(b, w + WALL_POINT_X, 1e12); }, true,
         "point no level holds"},
        {"a sprite in a sector past the fragment's",
         [](Bytes* b, size_t, size_t) { U32Put(b, SpriteAt(*b, 0) + SPRITE_SECTOR, 2); }, true, "names sector 2"},
        {"a sprite height that is infinite",
         [](Bytes* b, size_t, size_t) { F64Put(b, SpriteAt(*b, 1) + SPRITE_Y, INFINITY); }, true, "position"},
        {"a sector of fewer walls than its loops",
         [](Bytes* b, size_t, size_t) { U32Put(b, HEADER, 2); }, true, "sector 0 has 2 walls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new copy, so no damage carries over to the next.
        Bytes spoilt = good;
        // The offsets were worked out from the good bytes, so they hold even for a case that
        // changes the counts.
        c.spoil(&spoilt, wall0, redAt);
        if (c.checksumFixed) ChecksumFix(&spoilt);
        std::string why;
        EXPECT_EQ(Decode(spoilt, &why), 0);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_EQ(why.back(), '.') << why;
        // The good fragment was decoded just before the first case, so a sum of 0 also shows that
        // a refused decode drops the fragment held until then.
        EXPECT_EQ(Fragment_SectorCountGet() + Fragment_WallCountGet() + Fragment_SpriteCountGet(), 0);
    }
    // What encoding refuses.
    char reason[FRAGMENT_REASON_SIZE] = "";
    Bytes out(FRAGMENT_MAX_BYTES);
    // SMALL.MAP has sectors 0 and 1, so 2 is the first number past the end.
    const int stray[] = {2};
    EXPECT_EQ(Fragment_Encode(stray, 1, nullptr, 0, out.data(), out.size(), reason, sizeof reason), 0u);
    EXPECT_NE(std::string(reason).find("Sector 2 is not a sector"), std::string::npos) << reason;
    EXPECT_EQ(Fragment_Encode(nullptr, 0, nullptr, 0, out.data(), out.size(), reason, sizeof reason), 0u);
    EXPECT_STREQ(reason, "Nothing is selected to copy.");
    const int both[] = {0, 1};
    // The same two sectors need exactly good.size() bytes. One byte less must give 0, not a
    // fragment cut short.
    EXPECT_EQ(Fragment_Encode(both, 2, nullptr, 0, out.data(), good.size() - 1, reason, sizeof reason), 0u);
}

TEST_F(Fragment, AFragmentWrittenFromTheLayoutAloneDecodesAndPlaces) {
    Load("SMALL.MAP");
    // These bytes do not come from Fragment_Encode, so a layout mistake made alike in encoder and
    // decoder would show here.
    ASSERT_EQ(Decode(FragmentFixture_Build(FragmentFixture_TwoRooms())), 1);
    EXPECT_EQ(Fragment_WallCountGet(), 8);
    double box[4];
    Fragment_BoundsGet(&box[0], &box[1], &box[2], &box[3]);
    // The box reads least x, least z, greatest x, greatest z.
    EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{0, 0, 128, 64}));
    std::string why;
    ASSERT_EQ(Place(0, 200, &why), 1) << why;  // below the level, out of its way
    // Walls 1 and 7 of the fragment are partners. Placing shifts both numbers by the first placed
    // wall, so the link must still join the same two.
    EXPECT_EQ(Wall_NextWallGet(Fragment_PlacedFirstWallGet() + 1), Fragment_PlacedFirstWallGet() + 7);
    // The level already had sectors 0 and 1, so the fragment's sectors 0 and 1 became 2 and 3.
    EXPECT_EQ(Sector_HeightGet(3, SECTOR_FLOOR), -8);
    EXPECT_EQ(Sprite_SectorGet(Fragment_PlacedSpriteGet(2)), 3);  // the loose one, filed where it stands
    EXPECT_EQ(Sprite_TextureGet(Fragment_PlacedSpriteGet(1)), 2);
    EXPECT_EQ(WorldErrors(), "");
}

TEST_F(Fragment, TheTextFormCountsTheRecordsAndListsTheirMainNumbers) {
    Load("SMALL.MAP");
    // Room 1 is the only sector copied, so it is numbered 0 in the fragment and in the text.
    // Sprite 0 is asked for separately and adds to those the room brings.
    const Bytes bytes = Encoded({1}, {0});
    char text[4096];
    ASSERT_GT(Fragment_TextGet(bytes.data(), bytes.size(), text, sizeof text), 0);
    const std::string t = text;
    // Finding the text at position 0 with rfind(..., 0) means that it starts with this line.
    EXPECT_EQ(t.rfind("Morvane fragment: 1 sector, 4 walls, 3 sprites\n", 0), 0u) << t;
    EXPECT_NE(t.find("sector 0: 4 walls from 64 0"), std::string::npos) << t;
    EXPECT_NE(t.find("sprite 0: at 8 8"), std::string::npos) << t;  // the loose sprite of the left room
    // A short buffer holds whole lines only.
    char small[60];
    // The heading takes 47 characters with its line break. The 12 characters left before the
    // terminator cannot hold the sector line, so it is left out whole and the length returned is
    // 47.
    const int length = Fragment_TextGet(bytes.data(), bytes.size(), small, sizeof small);
    EXPECT_EQ(std::string(small), "Morvane fragment: 1 sector, 4 walls, 3 sprites\n");
    EXPECT_EQ(length, 47);
}

TEST_F(Fragment, PlacedWallsKeepInnerLinksDropOuterOnesAndJoinWallsTheyLieOn) {
    struct Case {
        const char* name;
        std::vector<int> sectors;
        double dx, dz;  // world units
        int newLinks;   // red wall pairs placing adds (inner and joined)
        int joined;     // of them, pairs with a wall that was in the level
    };
    // SMALL.MAP: the left room 0 .. 64 with a pillar, the right room 64 .. 128, sharing x = 64.
    static const Case cases[] = {
        {"the right room alone, far away: its shared wall is one-sided", {1}, 0, 1000, 0, 0},
        {"the right room beside itself: joined at x = 128", {1}, 64, 0, 1, 1},
        {"both rooms below themselves: the inner link kept, both joined along z = 64", {0, 1}, 0, 64, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("SMALL.MAP");
        // Counts each red pair once, at the wall with the lower number. An unlinked wall has -1,
        // which is never greater than w.
        auto pairs = [] {
            int n = 0;
            for (int w = 0; w < Wall_NumWallsGet(); ++w) n += Wall_NextWallGet(w) > w;
            return n;
        };
        const int pairsBefore = pairs();
        const int wallsBefore = Wall_NumWallsGet();
        ASSERT_EQ(Decode(Encoded(c.sectors, {})), 1);
        std::string why;
        ASSERT_EQ(Place(c.dx, c.dz, &why), 1) << why;
        // Placed records are appended behind the level's own: the two rooms keep 0 and 1, and the
        // old walls keep their numbers, which the loop below relies on.
        EXPECT_EQ(Fragment_PlacedFirstSectorGet(), 2);
        EXPECT_EQ(Fragment_PlacedFirstWallGet(), wallsBefore);
        EXPECT_EQ(pairs() - pairsBefore, c.newLinks);
        int joined = 0;
        // Only walls that were there before are visited, so a partner numbered wallsBefore or
        // higher is a join with the paste. Links inside the fragment are not counted here.
        for (int w = 0; w < wallsBefore; ++w) {
            const int partner = Wall_NextWallGet(w);
            if (partner >= wallsBefore) {
                joined++;
                // A join must be written on both sides, and each side must name the sector that
                // the other wall belongs to.
                EXPECT_EQ(Wall_NextWallGet(partner), w);
                EXPECT_EQ(Wall_NextSectorGet(w), Wall_SectorGet(partner));
                EXPECT_EQ(Wall_NextSectorGet(partner), Wall_SectorGet(w));
            }
        }
        EXPECT_EQ(joined, c.joined);
        EXPECT_EQ(WorldErrors(), "");
        // The sprites came along, each in the placed copy of its room.
        for (int i = 0; Fragment_PlacedSpriteGet(i) != -1; ++i) {
            // The level's own rooms are 0 and 1, so a lower number would mean a sprite filed in
            // the original room.
            EXPECT_GE(Sprite_SectorGet(Fragment_PlacedSpriteGet(i)), 2);
        }
    }
}

TEST_F(Fragment, ARefusedPlacementLeavesTheLevelAsItWas) {
    struct Case {
        const char* name;
        std::vector<int> sectors;
        std::vector<int> sprites;
        double dx, dz;
        const char* said;
    };
    // The left room spans x 0 to 64, so moved by 64 it lies exactly on the right room, and moved
    // by 32 it covers half of each. The two huge offsets reach different refusals: one for a point
    // that lands too far out, one for the offset itself.
    static const Case cases[] = {
        {"the left room over the right one", {0}, {}, 64, 0, "overlap"},
        {"the left room half over itself", {0}, {}, 32, 8, "Pasted here"},
        {"a point beyond the editable area", {0}, {}, 2e8, 0, "outside the editable area"},
        {"an offset no level holds", {0}, {}, 1e12, 0, "not a distance"},
        {"a loose sprite where no sector is", {}, {3}, 0, 2000, "in no sector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("SMALL.MAP");
        ASSERT_EQ(Decode(Encoded(c.sectors, c.sprites)), 1);
        // Taken after encoding and decoding, so any difference found later comes from the refused
        // placement.
        const WorldDump before = WorldDump_Take(true);
        std::string why;
        EXPECT_EQ(Place(c.dx, c.dz, &why), 0);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
        // A refused placement leaves nothing to take back.
        EXPECT_EQ(Fragment_PlacedTakeBack(), 0);
    }
    // Stores: a fragment of four walls where three are left.
    Load("SMALL.MAP");
    ASSERT_EQ(Decode(Encoded({1}, {})), 1);
    const int walls = Wall_NumWallsGet();
    // Raising the count alone makes the store look nearly full: three walls are free and the right
    // room needs four.
    Wall_NumWallsSet(MAX_WALLS - 3);
    std::string why;
    EXPECT_EQ(Place(0, 1000, &why), 0);
    EXPECT_NE(why.find("would not fit the level's stores"), std::string::npos) << why;
    EXPECT_EQ(Wall_NumWallsGet(), MAX_WALLS - 3);
    // The real count is put back, as the raised one covers walls that the level does not have.
    Wall_NumWallsSet(walls);
}

TEST_F(Fragment, AnOverlapAgainIsRefusedAfterTheOneTheLevelHadIsGone) {
    Load("SMALL.MAP");
    ASSERT_EQ(Decode(Encoded({1}, {})), 1);
    char reason[FRAGMENT_REASON_SIZE] = "";
    // Two copies overlapping each other, far from the level: an overlap the level then has.
    ASSERT_EQ(Fragment_PlaceUnchecked(0, 1000, reason, sizeof reason), 1);
    // Shifted by 8 both ways from the first copy, so the two rooms overlap.
    ASSERT_EQ(Fragment_PlaceUnchecked(8, 1008, reason, sizeof reason), 1);
    ASSERT_EQ(Place(500, 500), 1);  // checked against that level, overlap included
    // Takes back only the checked placement; the two unchecked copies stay as sectors 2 and 3.
    ASSERT_EQ(Fragment_PlacedTakeBack(), 1);
    // The second copy goes; the same overlap made again by a paste is new once more.
    Edit_DeleteSector(Sector_NumSectorsGet() - 1);
    std::string why;
    // The checked placement above met this same overlap as one the level already had. If that
    // knowledge outlived the deletion, the paste here would wrongly pass.
    EXPECT_EQ(Place(8, 1008, &why), 0);
    EXPECT_NE(why.find("overlap"), std::string::npos) << why;
}

TEST_F(Fragment, LooseSpritesAreFiledWhereTheyLandAndAPlacementIsTakenBackWhole) {
    Load("SMALL.MAP");
    const WorldDump before = WorldDump_Take(true);
    // Sprite 3 stands in the right room; moved 48 units left it lands in the left room, beside its pillar.
    ASSERT_EQ(Decode(Encoded({}, {3})), 1);
    // A fragment may hold sprites alone, with no sector to carry them.
    ASSERT_EQ(Fragment_SectorCountGet(), 0);
    std::string why;
    ASSERT_EQ(Place(-48, 0, &why), 1) << why;
    const int placed = Fragment_PlacedSpriteGet(0);
    ASSERT_NE(placed, -1);
    EXPECT_EQ(Fragment_PlacedSpriteGet(1), -1);
    // The sector comes from the place where the sprite lands, not from sprite 3, which stands in
    // the other room.
    EXPECT_EQ(Sprite_SectorGet(placed), 0);
    EXPECT_EQ(Sprite_PosXGet(placed), Sprite_PosXGet(3) - 48);
    EXPECT_EQ(Sprite_TextureGet(placed), Sprite_TextureGet(3));
    EXPECT_EQ(Sprite_LoTagGet(placed), Sprite_LoTagGet(3));
    EXPECT_EQ(Fragment_PlacedTakeBack(), 1);
    EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
    EXPECT_EQ(Fragment_PlacedTakeBack(), 0);  // once only
    // The unchecked placement puts a room over another; taken back, the level is as it was.
    ASSERT_EQ(Decode(Encoded({0}, {})), 1);
    char reason[FRAGMENT_REASON_SIZE] = "";
    // Place refuses this same room at this same offset as an overlap. Here it must go in, so that
    // there is something overlapping to take back.
    ASSERT_EQ(Fragment_PlaceUnchecked(64, 0, reason, sizeof reason), 1) << reason;
    EXPECT_EQ(Sector_NumSectorsGet(), 3);
    EXPECT_EQ(Fragment_PlacedTakeBack(), 1);
    EXPECT_EQ(WorldDump_Difference(before, WorldDump_Take(true)), "");
}

// The records of a saved level file, without its header.
struct SavedRecords {
    Bytes sectors, walls, sprites;
    // Walls and sprites keep their counts because their positions are moved one by one. The sector
    // bytes are compared whole and need none.
    size_t wallCount = 0, spriteCount = 0;
};

// Each of the three sections is a 16-bit little-endian count followed by its records. A section
// starts where the one before it ends, so they can only be read in this order.
SavedRecords RecordsOf(const Bytes& file) {
    SavedRecords r;
    size_t at = MAP_HEADER_BYTES;
    const size_t sectors = file[at] | (file[at + 1] << 8);
    at += 2;
    r.sectors.assign(file.begin() + at, file.begin() + at + sectors * MAP_SECTOR_BYTES);
    at += sectors * MAP_SECTOR_BYTES;
    r.wallCount = file[at] | (file[at + 1] << 8);
    at += 2;
    r.walls.assign(file.begin() + at, file.begin() + at + r.wallCount * MAP_WALL_BYTES);
    at += r.wallCount * MAP_WALL_BYTES;
    r.spriteCount = file[at] | (file[at + 1] << 8);
    at += 2;
    r.sprites.assign(file.begin() + at, file.begin() + at + r.spriteCount * MAP_SPRITE_BYTES);
    return r;
}

// Adds d to the little-endian int32 at `at`.
void I32Add(Bytes* b, size_t at, int32_t d) {
    // Goes through int32_t so that negative coordinates and offsets work: 0 plus -1024 is stored
    // as 0xFFFFFC00.
    uint32_t v = U32Get(*b, at);
    v = static_cast<uint32_t>(static_cast<int32_t>(v) + d);
    U32Put(b, at, v);
}

TEST_F(Fragment, EveryRoomOfALevelPastedIntoAnEmptyOneSavesTheSameRecordsMoved) {
    constexpr double DX = 192.0;  // world units
    constexpr double DZ = -64.0;
    // The file has 16 units to a world unit, so the offsets are 3072 and -1024, both whole numbers
    // that lose nothing in the cast.
    const int32_t mapDx = static_cast<int32_t>(DX * 16);
    const int32_t mapDz = static_cast<int32_t>(DZ * 16);
    struct Case {
        const char* name;
        MapLevel level;
    };
    const Case cases[] = {{"two rooms with a pillar, a slope and sprites of every kind", SnapshotWorld_SmallLevel()},
                          {"a grid of 25 rooms", BigLevel_Build(25, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = dir.File("source.map");
        ASSERT_EQ(Fixture_FileWrite(source, MapFixture_Build(c.level)), 1);
        Load(source.c_str());
        std::vector<int> all;
        for (int s = 0; s < Sector_NumSectorsGet(); ++s) all.push_back(s);
        const Bytes bytes = Encoded(all, {});
        // The fragment lives on in bytes, so the source level can go. The paste then starts at
        // sector 0 and wall 0, and the links keep the numbers they had in the source.
        MAPFile_UnloadMAP();
        ASSERT_EQ(Decode(bytes), 1);
        std::string why;
        ASSERT_EQ(Place(DX, DZ, &why), 1) << why;
        // The expected bytes come from the source level's description, not from an earlier save,
        // and only the positions in them are moved.
        SavedRecords expected = RecordsOf(MapFixture_Build(c.level));
        for (size_t j = 0; j < expected.wallCount; ++j) {
            // A wall record begins with its x and z, four bytes each. The rest of the record,
            // links included, must come out unchanged.
            I32Add(&expected.walls, j * MAP_WALL_BYTES, mapDx);
            I32Add(&expected.walls, j * MAP_WALL_BYTES + 4, mapDz);
        }
        for (size_t k = 0; k < expected.spriteCount; ++k) {
            I32Add(&expected.sprites, k * MAP_SPRITE_BYTES, mapDx);
            I32Add(&expected.sprites, k * MAP_SPRITE_BYTES + 4, mapDz);
        }
        const SavedRecords saved = RecordsOf(Saved());
        // Comparing whole sections also demands the same order of records, not just the same set.
        EXPECT_TRUE(saved.sectors == expected.sectors);
        EXPECT_TRUE(saved.walls == expected.walls);
        EXPECT_TRUE(saved.sprites == expected.sprites);
        EXPECT_EQ(saved.spriteCount, c.level.sprites.size());
    }
}

}  // namespace
