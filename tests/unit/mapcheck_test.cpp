// Level checks and link repairs on levels made by the fixture writers, each with one planted
// fault, and on the level in memory. No tiles are loaded, so no GL context is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "morvane/mapcheck.h"
#include "morvane/mapfile.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "common/demo_archive.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_map.h"
#include "support/tempdir.h"
#include "world/world.h"

namespace {

// Two rooms sharing the red pair 1 / 7, start in room 0, a sprite in each room. Values a load
// and save would not keep (heights that are not whole units, a mask tile of -1, filler bytes,
// version 6) show that a repair changes nothing but links and sprite sectors.
// Room 0: walls 0 .. 3 over (0,0) (1000,0) (1000,1024) (0,1024); room 1: walls 4 .. 7.
MapLevel TwoRooms() {
    MapLevel level;
    level.version = 6;
    MapSector sector;
    // A load and save would turn this height into -768, because whole units are steps of 256 and
    // -1000 / 256 is cut to -3. A repaired copy that still holds -1000 was therefore not made by
    // going through the level in memory.
    sector.floorZ = -1000;
    sector.filler = 7;
    MapWall wall;
    wall.maskTile = -1;
    MapFixture_SectorAdd(&level, sector, {{0, 0}, {1000, 0}, {1000, 1024}, {0, 1024}}, {}, wall);
    MapFixture_SectorAdd(&level, sector, {{1000, 0}, {2048, 0}, {2048, 1024}, {1000, 1024}}, {}, wall);
    // Linking has to wait until both rooms exist. Wall 1 runs from (1000, 0) to (1000, 1024) and
    // wall 7 runs the same stretch backwards, so they become each other's next wall, with next
    // sectors 1 and 0.
    MapFixture_RedWallsLink(&level);
    level.startX = 512;
    level.startY = 256;
    level.startSector = 0;
    // One record serves for both sprites: the second push changes just x and the sector, so sprite
    // 1 also has y 300, clip distance 33 and filler 9. x 200 lies in room 0 and x 1500 in room 1.
    MapSprite sprite;
    sprite.x = 200;
    sprite.y = 300;
    sprite.sector = 0;
    sprite.clipDistance = 33;
    sprite.filler = 9;
    level.sprites.push_back(sprite);
    sprite.x = 1500;
    sprite.sector = 1;
    level.sprites.push_back(sprite);
    return level;
}

// What a finding or a repair is compared by. The message text is not part of it; tests that care
// about the wording search the message separately. Index -1 stands for the level as a whole.
struct Expected {
    MapCheckKind kind;
    MapCheckRecord record;
    int index;
};

// Used for failure output alone, so that a mismatch prints each finding in full instead of bare
// enum numbers.
std::string Describe(const MapCheckFinding& f) {
    return std::string(MapCheck_KindNameGet(f.kind)) + " " + MapCheck_RecordNameGet(f.record) + " " +
           std::to_string(f.index) + ": " + f.message;
}

// Copies the current list out of the checker. After MapCheck_File or MapCheck_World it holds
// findings; after MapCheck_FixFile the same list holds the repairs, so this helper serves both.
std::vector<MapCheckFinding> Findings() {
    std::vector<MapCheckFinding> out;
    for (int i = 0; i < MapCheck_CountGet(); i++) out.push_back(*MapCheck_FindingGet(i));
    return out;
}

// The kinds that a repaired copy must be free of. Storage, wall count, sprite and start findings
// are left out, since a repair may have to leave those standing.
bool IsLinkKind(int kind) {
    return kind == MAPCHECK_DANGLING_LINK || kind == MAPCHECK_ONE_WAY_LINK || kind == MAPCHECK_PARTNER_POINTS ||
           kind == MAPCHECK_NEXT_SECTOR;
}

class MapCheck : public ::testing::Test {
protected:
    // Returns the full path for handing straight to the checker. It uses EXPECT because a function
    // that returns a value cannot contain ASSERT. Calls with the same name reuse one file, so a
    // test that needs input and output side by side passes different names.
    std::string Write(const Bytes& bytes, const std::string& name = "level.map") {
        const std::string path = dir.File(name);
        EXPECT_EQ(Fixture_FileWrite(path, bytes), 1);
        return path;
    }
    // The findings of the file, the loader's refusal left out when `skipRefusal`.
    std::vector<MapCheckFinding> Check(const Bytes& bytes, bool skipRefusal) {
        // The return value and the stored count must agree, which lets other tests use either one.
        const int count = MapCheck_File(Write(bytes).c_str());
        EXPECT_EQ(count, MapCheck_CountGet());
        std::vector<MapCheckFinding> out;
        for (const MapCheckFinding& f : Findings()) {
            // Only the loader's own refusal is dropped. The detailed findings about the same
            // damage stay, and those are what the table compares.
            if (!(skipRefusal && f.kind == MAPCHECK_REFUSED)) out.push_back(f);
        }
        return out;
    }
    ScopedTempDir dir;
};

// Each row plants one fault in the two rooms. Links the loader refuses today (or repairs when it
// learns to) are rows whose refusal is not compared; the rest the loader takes as they are.
struct PlantedCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing;
    // everything a row changes is reached through the level passed in.
    void (*plant)(MapLevel*);
    bool loaderMayRefuse;
    // The order counts: findings are compared position by position, so a row with two walls lists
    // the lower number first.
    std::vector<Expected> expected;
};

const std::vector<PlantedCase>& PlantedCases() {
    static const std::vector<PlantedCase> cases = {
        {"clean", [](MapLevel*) {}, false, {}},
        {"partner one-sided",
         [](MapLevel* l) { l->walls[7].nextWall = -1, l->walls[7].nextSector = -1; },
         false,
         {{MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, 1}}},
        {"partner names another wall",
         [](MapLevel* l) {
             // Wall 7 names wall 0 of room 0, which is one-sided: wall 1 and wall 7 are both one-way.
             l->walls[7].nextWall = 0;
         },
         false,
         {{MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, 7}}},
        {"partners between other points",
         [](MapLevel* l) {
             l->walls[1].nextWall = 6, l->walls[6].nextWall = 1, l->walls[6].nextSector = 0;
             l->walls[7].nextWall = -1, l->walls[7].nextSector = -1;
         },
         false,
         {{MAPCHECK_PARTNER_POINTS, MAPCHECK_RECORD_WALL, 1}}},
        {"next sector not the partner's", [](MapLevel* l) { l->walls[1].nextSector = 0; }, false,
         {{MAPCHECK_NEXT_SECTOR, MAPCHECK_RECORD_WALL, 1}}},
        {"next wall past the walls", [](MapLevel* l) { l->walls[1].nextWall = 99; }, true,
         {{MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, 7}}},
        {"next wall half set", [](MapLevel* l) { l->walls[7].nextWall = -1; }, true,
         {{MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, 7}}},
        {"next sector past the sectors", [](MapLevel* l) { l->walls[1].nextSector = 5; }, true,
         {{MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, 1}}},
        {"wall linked to itself", [](MapLevel* l) { l->walls[7].nextWall = 7; }, false,
         {{MAPCHECK_ONE_WAY_LINK, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_DANGLING_LINK, MAPCHECK_RECORD_WALL, 7}}},
        {"loop not closed by its last wall", [](MapLevel* l) { l->walls[3].nextPoint = 3; }, false,
         {{MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, 3}}},
        {"wall in no sector",
         [](MapLevel* l) {
             MapWall extra;
             extra.x = 5000;
             l->walls.push_back(extra);
         },
         false,
         {{MAPCHECK_STORAGE, MAPCHECK_RECORD_WALL, 8}}},
        {"sectors out of order",
         [](MapLevel* l) {
             // Room 1's walls stored first: both ranges are out of place.
             std::swap(l->sectors[0], l->sectors[1]);
             for (MapWall& w : l->walls) {
                 if (w.nextSector != -1) w.nextSector = 1 - w.nextSector;
             }
             for (MapSprite& p : l->sprites) p.sector = static_cast<int16_t>(1 - p.sector);
             l->startSector = 1;
         },
         false,
         {{MAPCHECK_STORAGE, MAPCHECK_RECORD_SECTOR, 0}, {MAPCHECK_STORAGE, MAPCHECK_RECORD_SECTOR, 1}}},
        {"sector of two walls",
         [](MapLevel* l) {
             MapSector sector;
             MapWall wall;
             MapFixture_SectorAdd(l, sector, {{3000, 0}, {3100, 0}}, {}, wall);
         },
         false,
         {{MAPCHECK_FEW_WALLS, MAPCHECK_RECORD_SECTOR, 2}}},
        {"sector without walls",
         [](MapLevel* l) {
             MapSector sector;
             sector.firstWall = -1;
             l->sectors.push_back(sector);
         },
         false,
         {{MAPCHECK_FEW_WALLS, MAPCHECK_RECORD_SECTOR, 2}}},
        {"sprite sector past the sectors", [](MapLevel* l) { l->sprites[1].sector = 5; }, false,
         {{MAPCHECK_SPRITE_SECTOR, MAPCHECK_RECORD_SPRITE, 1}}},
        {"sprite outside its sector", [](MapLevel* l) { l->sprites[0].x = 1700; }, false,
         {{MAPCHECK_SPRITE_OUTSIDE, MAPCHECK_RECORD_SPRITE, 0}}},
        {"start outside every sector", [](MapLevel* l) { l->startX = 5000; }, false,
         {{MAPCHECK_START_OUTSIDE, MAPCHECK_RECORD_LEVEL, -1}}},
        {"start in another sector", [](MapLevel* l) { l->startX = 1500; }, false,
         {{MAPCHECK_START_ELSEWHERE, MAPCHECK_RECORD_LEVEL, -1}}},
        {"start sector past the sectors", [](MapLevel* l) { l->startSector = 9; }, true,
         {{MAPCHECK_START_SECTOR, MAPCHECK_RECORD_LEVEL, -1}}},
    };
    return cases;
}

TEST_F(MapCheck, EachPlantedFaultIsOneFindingNamingItsRecord) {
    for (const PlantedCase& c : PlantedCases()) {
        MapLevel level = TwoRooms();
        c.plant(&level);
        // Rows with loaderMayRefuse set pass whether the loader refuses the level or repairs it,
        // since the refusal is filtered out before the comparison. For the other rows a refusal
        // would count as an extra finding and fail the size check.
        std::vector<MapCheckFinding> found = Check(MapFixture_Build(level), c.loaderMayRefuse);
        std::string all;
        for (const MapCheckFinding& f : found) all += "\n  " + Describe(f);
        // This must be an ASSERT: the loop below indexes both lists by the same i and would run
        // past the shorter one if their sizes differed.
        ASSERT_EQ(found.size(), c.expected.size()) << c.name << all;
        for (size_t i = 0; i < found.size(); i++) {
            EXPECT_EQ(found[i].kind, c.expected[i].kind) << c.name << all;
            EXPECT_EQ(found[i].record, c.expected[i].record) << c.name << all;
            EXPECT_EQ(found[i].index, c.expected[i].index) << c.name << all;
            // The message names the record it is about.
            if (found[i].record != MAPCHECK_RECORD_LEVEL) {
                // For example, a finding on wall 7 must contain the text "wall 7". Findings for
                // the level carry index -1 and have no such name, so they are exempt.
                const std::string name = std::string(MapCheck_RecordNameGet(found[i].record)) + " " +
                                         std::to_string(found[i].index);
                EXPECT_NE(std::string(found[i].message).find(name), std::string::npos) << c.name << all;
            }
        }
    }
}

TEST_F(MapCheck, BothDemoLevelsAreClean) {
    for (const MapLevel& level : {DemoArchive_Level1(), DemoArchive_Level2()}) {
        // The loop after the count prints what was found, so a failure shows the records involved
        // and not just a number.
        EXPECT_EQ(MapCheck_File(Write(MapFixture_Build(level)).c_str()), 0);
        for (const MapCheckFinding& f : Findings()) ADD_FAILURE() << Describe(f);
    }
}

TEST_F(MapCheck, FilesThatCannotBeReadOrAreCutShortAreOneFindingForTheLevel) {
    const Bytes whole = MapFixture_Build(TwoRooms());
    struct Case {
        const char* name;
        Bytes bytes;
        MapCheckKind kind;
    };
    // The cuts follow the layout: a 20-byte header, a 2-byte sector count, two sectors of 40
    // bytes, a 2-byte wall count, then walls of 32 bytes. The third row keeps 100 bytes of walls,
    // which is three whole walls and 4 bytes of the fourth. The last row lacks a single byte of
    // the last sprite.
    const Case cases[] = {
        {"empty", {}, MAPCHECK_REFUSED},
        {"header only", Bytes(whole.begin(), whole.begin() + 20), MAPCHECK_REFUSED},
        {"cut in the walls", Bytes(whole.begin(), whole.begin() + 22 + 80 + 2 + 100), MAPCHECK_REFUSED},
        {"cut in the last sprite", Bytes(whole.begin(), whole.end() - 1), MAPCHECK_REFUSED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapCheck_File(Write(c.bytes).c_str()), 1) << c.name;
        // Asserted before FindingGet(0) is dereferenced, because an index without a finding gives
        // a null pointer.
        ASSERT_EQ(MapCheck_CountGet(), 1) << c.name;
        EXPECT_EQ(MapCheck_FindingGet(0)->kind, c.kind) << c.name << ": " << MapCheck_FindingGet(0)->message;
        EXPECT_EQ(MapCheck_FindingGet(0)->record, MAPCHECK_RECORD_LEVEL) << c.name;
        EXPECT_EQ(MapCheck_FindingGet(0)->index, -1) << c.name;
        EXPECT_NE(std::string(MapCheck_FindingGet(0)->message).find("the file ends"), std::string::npos)
            << c.name << ": the loader's reason, " << MapCheck_FindingGet(0)->message;
    }
    // A missing file, a directory and an empty path all count as unreadable, which is a different
    // kind from a file that could be read but ends early.
    for (const std::string& path : {dir.File("missing.map"), dir.dir.path, std::string()}) {
        EXPECT_EQ(MapCheck_File(path.c_str()), 1) << path;
        EXPECT_EQ(MapCheck_FindingGet(0)->kind, MAPCHECK_UNREADABLE) << path;
    }
    // A null path is reported as one finding like other unreadable input. With exactly one stored,
    // index 1 is the first one past the end and must give null, as must a negative index.
    EXPECT_EQ(MapCheck_File(nullptr), 1);
    EXPECT_EQ(MapCheck_FindingGet(1), nullptr);
    EXPECT_EQ(MapCheck_FindingGet(-1), nullptr);
}

// The copy of each planted link fault is the clean level byte for byte: the repair relinks or
// clears exactly the faulty links and touches no other byte (filler and trailing bytes included).
TEST_F(MapCheck, FixRepairsLinkFaultsAndChangesNothingElse) {
    struct Case {
        const char* name;
        void (*plant)(MapLevel*);
        // A pair that is relinked counts as one repair under its lower wall, even when both walls
        // are rewritten: with wall 7 cleared, the single entry for wall 1 stands for restoring
        // walls 1 and 7.
        std::vector<Expected> repairs;
    };
    const Case cases[] = {
        {"partner one-sided",
         [](MapLevel* l) { l->walls[7].nextWall = -1, l->walls[7].nextSector = -1; },
         {{MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, 1}}},
        {"partners between other points",
         [](MapLevel* l) {
             // Here the link fields agree with each other and only the points show that they are
             // wrong. The repair has to go by geometry: wall 1 is joined to wall 7 again, and wall
             // 6, which has no wall along its stretch, is cleared as a second repair.
             l->walls[1].nextWall = 6, l->walls[6].nextWall = 1, l->walls[6].nextSector = 0;
             l->walls[7].nextWall = -1, l->walls[7].nextSector = -1;
         },
         {{MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_CLEARED, MAPCHECK_RECORD_WALL, 6}}},
        {"next sector not the partner's", [](MapLevel* l) { l->walls[1].nextSector = 0; },
         {{MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, 1}}},
        {"next wall past the walls", [](MapLevel* l) { l->walls[1].nextWall = 99; },
         {{MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, 1}}},
        {"next wall half set", [](MapLevel* l) { l->walls[7].nextWall = -1; },
         {{MAPCHECK_RELINKED, MAPCHECK_RECORD_WALL, 1}}},
        {"one-sided wall naming a partner", [](MapLevel* l) { l->walls[0].nextWall = 7, l->walls[0].nextSector = 1; },
         {{MAPCHECK_CLEARED, MAPCHECK_RECORD_WALL, 0}}},
        {"sprite outside its sector", [](MapLevel* l) { l->sprites[1].sector = 0; },
         {{MAPCHECK_RESECTORED, MAPCHECK_RECORD_SPRITE, 1}}},
        {"sprite sector past the sectors", [](MapLevel* l) { l->sprites[0].sector = 700; },
         {{MAPCHECK_RESECTORED, MAPCHECK_RECORD_SPRITE, 0}}},
    };
    // Three bytes after the last sprite, put behind both the clean and the planted level. The
    // final byte comparison then also covers what follows the last record.
    const Bytes trailer = {0xde, 0xad, 0xbe};
    Bytes clean = MapFixture_Build(TwoRooms());
    clean.insert(clean.end(), trailer.begin(), trailer.end());
    for (const Case& c : cases) {
        MapLevel level = TwoRooms();
        c.plant(&level);
        Bytes planted = MapFixture_Build(level);
        planted.insert(planted.end(), trailer.begin(), trailer.end());
        // Input and output have different names so that the input can be compared afterwards as
        // well.
        const std::string in = Write(planted, "in.map");
        const std::string out = dir.File("out.map");
        const int repairs = MapCheck_FixFile(in.c_str(), out.c_str());
        std::string all;
        for (const MapCheckFinding& f : Findings()) all += "\n  " + Describe(f);
        // The return value is the number of repairs, or -1 on failure. It is asserted before the
        // loop reads that many findings, and the error text is printed for the failing case.
        ASSERT_EQ(repairs, static_cast<int>(c.repairs.size())) << c.name << all << MapCheck_ErrorGet();
        for (size_t i = 0; i < c.repairs.size(); i++) {
            EXPECT_EQ(MapCheck_FindingGet(static_cast<int>(i))->kind, c.repairs[i].kind) << c.name << all;
            EXPECT_EQ(MapCheck_FindingGet(static_cast<int>(i))->index, c.repairs[i].index) << c.name << all;
        }
        EXPECT_EQ(Fixture_FileRead(out), clean) << c.name << all;
        EXPECT_EQ(Fixture_FileRead(in), planted) << c.name << ": the input is left as it was";
        // The equality with the clean level already implies this, but checking the copy again
        // shows that the checker and the repair agree on what a sound link is.
        EXPECT_EQ(MapCheck_File(out.c_str()), 0) << c.name;
    }
}

TEST_F(MapCheck, FixLeavesWhatItCannotRepairAndWritesNothingForAnUnreadableFile) {
    // A sprite in no sector keeps its sector; a sector of two walls is not a link fault.
    MapLevel level = TwoRooms();
    // x 9000 lies beyond both rooms, which end at 2048. No sector could be given to the sprite
    // instead, so its old number stays.
    level.sprites[0].x = 9000;
    MapSector sector;
    MapFixture_SectorAdd(&level, sector, {{3000, 0}, {3100, 0}}, {}, MapWall());
    const Bytes bytes = MapFixture_Build(level);
    const std::string out = dir.File("out.map");
    // Zero repairs is still a success: the output is written and is identical to the input. The
    // check afterwards finds the two things left alone, the sprite outside its sector and the
    // sector of two walls.
    EXPECT_EQ(MapCheck_FixFile(Write(bytes).c_str(), out.c_str()), 0);
    EXPECT_EQ(Fixture_FileRead(out), bytes);
    EXPECT_EQ(MapCheck_File(out.c_str()), 2);

    // Writing over the input is allowed: it is replaced whole, once the copy is complete.
    const std::string in = Write(MapFixture_Build(TwoRooms()), "same.map");
    EXPECT_EQ(MapCheck_FixFile(in.c_str(), in.c_str()), 0);
    EXPECT_EQ(Fixture_FileRead(in), MapFixture_Build(TwoRooms()));

    const std::string none = dir.File("none.map");
    // Three bytes are fewer than the 20-byte header, so there is nothing to copy or repair and the
    // call fails instead of writing a partial output.
    EXPECT_EQ(MapCheck_FixFile(Write({1, 2, 3}).c_str(), none.c_str()), -1);
    EXPECT_NE(std::string(MapCheck_ErrorGet()).find("the file ends"), std::string::npos) << MapCheck_ErrorGet();
    EXPECT_EQ(MapCheck_FixFile(dir.File("missing.map").c_str(), none.c_str()), -1);
    // The input is fine here; the failure comes from an output directory that does not exist. It
    // must return -1 with a reason, not a repair count.
    EXPECT_EQ(MapCheck_FixFile(in.c_str(), dir.File("no/such/dir/out.map").c_str()), -1);
    EXPECT_NE(std::string(MapCheck_ErrorGet()), "");
    // Neither of the two failed calls that named this output may have put any bytes there.
    EXPECT_TRUE(Fixture_FileRead(none).empty());
}

// Seeded random links, next points and sprite sectors: the checks never read outside the
// records, and a repaired copy has no link fault left and differs from its input only in the
// link and sprite sector fields.
TEST_F(MapCheck, RandomLinkDamageIsRepairedWithinTheLinkFields) {
    // The fixed seed gives the same damage on each run with the same standard library, so the
    // round number in a failure message is enough to reproduce it.
    std::mt19937 random(18);
    const MapLevel base = TwoRooms();
    std::uniform_int_distribution<int> field(0, 3);
    // The range reaches past both ends of the valid walls 0 .. 7 and includes -1 for no link, so
    // valid, missing and dangling values are mixed.
    std::uniform_int_distribution<int> value(-2, 10);
    for (int round = 0; round < 300; round++) {
        MapLevel level = base;
        for (int k = 0; k < 4; k++) {
            // The mask turns any drawn value into a wall index from 0 to 7: -2 becomes 6, -1
            // becomes 7 and 10 becomes 2. The index must be valid here, because the damage belongs
            // in the fields and not in the test's own access.
            const size_t w = static_cast<size_t>(value(random) & 7);
            switch (field(random)) {
                case 0: level.walls[w].nextWall = static_cast<int16_t>(value(random)); break;
                // Integer division squeezes -2 .. 10 into 0, 1 and 2: both real sectors and the
                // first number past them. Small negative values are cut to 0.
                case 1: level.walls[w].nextSector = static_cast<int16_t>(value(random) / 4); break;
                // Next points are damaged to test the checker's walk along loops. They are not
                // among the fields a repair may change, so the damage must still be in the copy.
                case 2: level.walls[w].nextPoint = static_cast<int16_t>(value(random)); break;
                default: level.sprites[w & 1].sector = static_cast<int16_t>(value(random)); break;
            }
        }
        const Bytes bytes = MapFixture_Build(level);
        const std::string in = Write(bytes, "in.map");
        // The count is ignored because random writes may cancel out or overlap. The call is made
        // to show that the check gets through damaged records.
        MapCheck_File(in.c_str());
        const std::string out = dir.File("out.map");
        // The damage can include a next point outside its sector, which MAPFile_LoadMAP refuses.
        // The repair must produce a copy even then, so only a result below 0 fails.
        ASSERT_GE(MapCheck_FixFile(in.c_str(), out.c_str()), 0) << round << ": " << MapCheck_ErrorGet();
        const Bytes fixed = Fixture_FileRead(out);
        ASSERT_EQ(fixed.size(), bytes.size()) << round;
        // One flag per byte of the file. All bytes start as fixed, and just the fields a repair
        // may rewrite are released below.
        std::vector<bool> mayChange(bytes.size(), false);
        for (size_t w = 0; w < level.walls.size(); w++) {
            const size_t at = MapFixture_WallOffset(level, w);
            for (size_t b = 10; b < 14; b++) mayChange[at + b] = true;  // next wall, next sector
        }
        for (size_t p = 0; p < level.sprites.size(); p++) {
            const size_t at = MapFixture_SpriteOffset(level, p);
            // Bytes 24 and 25 of a sprite record hold its sector as a 16-bit number.
            mayChange[at + 24] = mayChange[at + 25] = true;
        }
        for (size_t i = 0; i < bytes.size(); i++) {
            if (!mayChange[i]) {
                ASSERT_EQ(fixed[i], bytes[i]) << round << " byte " << i;
            }
        }
        MapCheck_File(out.c_str());
        for (const MapCheckFinding& f : Findings()) {
            // Other kinds may remain, for instance a storage finding from a damaged next point.
            EXPECT_FALSE(IsLinkKind(f.kind)) << round << ": " << Describe(f);
        }
    }
}

// ---- Crossing loops and overlapping sectors ----

using Loop = std::vector<MapPoint>;

// Sectors from their loops (the first loop of each the outer one), red walls linked where two
// sectors run back along each other, and the start in the middle of the first sector's box.
MapLevel Shapes(const std::vector<std::vector<Loop>>& sectors) {
    MapLevel level;
    for (const std::vector<Loop>& loops : sectors) {
        MapFixture_SectorAdd(&level, MapSector(), loops[0], std::vector<Loop>(loops.begin() + 1, loops.end()),
                             MapWall());
    }
    MapFixture_RedWallsLink(&level);
    level.startX = 1;
    level.startY = 1;
    level.startSector = 0;
    return level;
}

Loop Box(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

struct ShapeCase {
    const char* name;
    MapLevel level;
    std::vector<Expected> expected;  // the crossing and overlap findings, in order
};

std::vector<MapCheckFinding> ShapeFindings() {
    std::vector<MapCheckFinding> out;
    for (const MapCheckFinding& f : Findings()) {
        if (f.kind == MAPCHECK_LOOP_CROSSING || f.kind == MAPCHECK_SECTOR_OVERLAP || f.kind == MAPCHECK_NO_AREA) {
            out.push_back(f);
        }
    }
    return out;
}

// Loops that cross are errors, loops that enclose no area warnings; loops that touch are neither.
TEST_F(MapCheck, LoopsThatCrossAreErrorsAndLoopsThatTouchAreNot) {
    const Loop square = Box(0, 0, 1024, 1024);
    const ShapeCase cases[] = {
        {"a square with a hole", Shapes({{square, {{256, 256}, {256, 768}, {768, 768}, {768, 256}}}}), {}},
        {"a bow-tie", Shapes({{{{0, 0}, {1024, 1024}, {1024, 0}, {0, 1024}}}}),
         {{MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 0}}},
        {"a bow-tie through a point of its own",
         Shapes({{{{0, 0}, {512, 512}, {1024, 1024}, {1024, 0}, {512, 512}, {0, 1024}}}}),
         {{MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 1}}},
        {"a bow-tie through a point of its own stored twice",
         Shapes({{{{0, 0}, {512, 512}, {512, 512}, {1024, 1024}, {1024, 0}, {512, 512}, {0, 1024}}}}),
         {{MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 2}}},
        {"a loop running back along its own wall and leaving it on the other side",
         Shapes({{{{0, -2048}, {1024, -2048}, {2048, -2048}, {2048, -1024}, {2048, 0}, {512, -1536}, {0, 1536},
                   {1024, -1024}}}}),
         {{MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 5}}},
        {"a hole leaving the outer loop along its wall and coming back along it",
         Shapes({{square, {{512, 256}, {512, 768}, {1024, 768}, {1024, 640}, {1536, 512}, {1024, 384}, {1024, 256}}}}),
         {{MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 7}}},
        {"two lobes touching at one point",
         Shapes({{{{0, 0}, {512, 512}, {1024, 0}, {1024, 1024}, {512, 512}, {0, 1024}}}}), {}},
        {"a hole reaching out through the outer loop",
         Shapes({{square, {{512, 256}, {512, 768}, {1536, 768}, {1536, 256}}}}),
         {{MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 1}}},
        {"a sector whose points lie on one line", Shapes({{{{0, 0}, {512, 0}, {1024, 0}, {512, 0}}}}),
         {{MAPCHECK_NO_AREA, MAPCHECK_RECORD_WALL, 0}}},
        {"a hole whose points lie at one place", Shapes({{square, {{512, 512}, {512, 512}, {512, 512}}}}),
         {{MAPCHECK_NO_AREA, MAPCHECK_RECORD_WALL, 4}}},
        {"a hole touching the outer loop at one point",
         Shapes({{square, {{512, 256}, {512, 768}, {1024, 512}}}}), {}},
        {"a hole whose corner lies on the outer loop's wall and crosses it",
         Shapes({{square, {{512, 256}, {512, 768}, {1024, 768}, {1536, 512}, {1024, 256}}}}),
         {{MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 1}, {MAPCHECK_LOOP_CROSSING, MAPCHECK_RECORD_WALL, 1}}},
    };
    for (const ShapeCase& c : cases) {
        MapCheck_File(Write(MapFixture_Build(c.level)).c_str());
        const std::vector<MapCheckFinding> found = ShapeFindings();
        std::string all;
        for (const MapCheckFinding& f : Findings()) all += "\n  " + Describe(f);
        ASSERT_EQ(found.size(), c.expected.size()) << c.name << all;
        for (size_t i = 0; i < found.size(); i++) {
            EXPECT_EQ(found[i].kind, c.expected[i].kind) << c.name << all;
            EXPECT_EQ(found[i].index, c.expected[i].index) << c.name << all;
            EXPECT_EQ(found[i].severity, MapCheck_SeverityGet(c.expected[i].kind)) << c.name;
        }
    }
}

TEST_F(MapCheck, SectorsOverlappingAnotherAreWarningsAndNeighboursAreNot) {
    const Loop square = Box(0, 0, 2048, 2048);
    const Loop inner = Box(512, 512, 1024, 1024);
    const std::vector<Expected> overlap = {{MAPCHECK_SECTOR_OVERLAP, MAPCHECK_RECORD_SECTOR, 0}};
    const ShapeCase cases[] = {
        {"neighbours sharing a wall", Shapes({{Box(0, 0, 1024, 1024)}, {Box(1024, 0, 2048, 1024)}}), {}},
        {"neighbours sharing part of a wall", Shapes({{Box(0, 0, 1024, 1024)}, {Box(1024, 512, 2048, 1536)}}), {}},
        {"sectors touching at a corner", Shapes({{Box(0, 0, 1024, 1024)}, {Box(1024, 1024, 2048, 2048)}}), {}},
        {"a sector filling another's hole",
         Shapes({{square, {{512, 512}, {512, 1024}, {1024, 1024}, {1024, 512}}}, {inner}}), {}},
        {"a sector inside another", Shapes({{square}, {inner}}), overlap},
        {"a sector inside another touching its wall at one point",
         Shapes({{square}, {{{0, 1024}, {512, 768}, {512, 1280}}}}), overlap},
        {"a sector drawn round another", Shapes({{inner}, {square}}), overlap},
        {"sectors overlapping at a corner", Shapes({{Box(0, 0, 1024, 1024)}, {Box(512, 512, 1536, 1536)}}), overlap},
        {"a room stacked on the same walls", Shapes({{inner}, {inner}}), overlap},
        {"a sector in another's hole, not filling it",
         Shapes({{square, {{512, 512}, {512, 1536}, {1536, 1536}, {1536, 512}}}, {Box(768, 768, 1024, 1024)}}), {}},
    };
    for (const ShapeCase& c : cases) {
        MapCheck_File(Write(MapFixture_Build(c.level)).c_str());
        const std::vector<MapCheckFinding> found = ShapeFindings();
        std::string all;
        for (const MapCheckFinding& f : Findings()) all += "\n  " + Describe(f);
        ASSERT_EQ(found.size(), c.expected.size()) << c.name << all;
        for (size_t i = 0; i < found.size(); i++) {
            EXPECT_EQ(found[i].kind, c.expected[i].kind) << c.name << all;
            EXPECT_EQ(found[i].index, c.expected[i].index) << c.name << all;
            EXPECT_EQ(found[i].severity, MAPCHECK_WARNING) << c.name;
            // The message names both sectors and a wall that shows the overlap.
            EXPECT_NE(std::string(found[i].message).find("sector 0 overlaps sector 1: "), std::string::npos)
                << c.name << all;
        }
    }
}

// A courtyard of many walls (placed through its index of bands) with 24 holes, all but the
// last filled by a room: clean; a room standing free in the courtyard, or over a hole's edge,
// overlaps it.
TEST_F(MapCheck, OverlapsWithASectorOfManyWallsAreFoundAsWithSmallOnes) {
    std::vector<Loop> courtyard = {Box(0, 0, 6144, 6144)};
    std::vector<std::vector<Loop>> sectors;
    for (int i = 0; i < 24; i++) {
        const int32_t x = 256 + 1024 * (i % 5);
        const int32_t y = 256 + 1024 * (i / 5);
        const Loop room = Box(x, y, x + 512, y + 512);
        courtyard.push_back(Loop(room.rbegin(), room.rend()));
        if (i < 23) sectors.push_back({room});
    }
    sectors.insert(sectors.begin(), courtyard);
    struct Case {
        const char* name;
        std::vector<Loop> extra;  // a room added after the others
        int overlaps;
    };
    const Case cases[] = {
        {"clean", {}, 0},
        {"a room free in the courtyard", {Box(5500, 5500, 5700, 5700)}, 1},
        {"a room over a hole's edge", {Box(4300, 4300, 4900, 4900)}, 1},
        {"a room filling the empty hole", {Box(3328, 4352, 3840, 4864)}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Loop>> all = sectors;
        if (!c.extra.empty()) all.push_back(c.extra);
        MapCheck_File(Write(MapFixture_Build(Shapes(all))).c_str());
        std::string list;
        for (const MapCheckFinding& f : Findings()) list += "\n  " + Describe(f);
        EXPECT_EQ(static_cast<int>(ShapeFindings().size()), c.overlaps) << c.name << list;
        for (const MapCheckFinding& f : ShapeFindings()) {
            EXPECT_EQ(f.kind, MAPCHECK_SECTOR_OVERLAP) << c.name << list;
            EXPECT_EQ(f.index, 0) << c.name << list;
        }
    }
}

// Even-odd inside test of a fixture sector at a point that lies on no wall, in MAP units.
bool FixtureInside(const MapLevel& level, size_t sector, double x, double y) {
    int crossings = 0;
    const MapSector& s = level.sectors[sector];
    for (int i = s.firstWall; i < s.firstWall + s.numWalls; i++) {
        const MapWall& a = level.walls[static_cast<size_t>(i)];
        const MapWall& b = level.walls[static_cast<size_t>(a.nextPoint)];
        if ((a.y > y) != (b.y > y) && a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y) > x) crossings++;
    }
    return (crossings & 1) != 0;
}

// Seeded random drags of the points of a grid of rooms (every wall starting at a point moves
// with it, by whole steps of 512 MAP units, so walls fold back along each other and meet end to
// end, or a single point moves freely): the overlaps found are the pairs of sectors that share
// a sample point of a fine grid, and every proper crossing of two walls of a sector is found.
TEST_F(MapCheck, OverlapsAndCrossingsOfRandomDragsMatchSampling) {
    std::mt19937 random(24);
    std::uniform_int_distribution<int> step(-3, 3);
    std::uniform_int_distribution<int> free(-1500, 1500);
    std::uniform_int_distribution<int> moves(1, 4);
    int overlaps = 0;
    int crossings = 0;
    for (int round = 0; round < 120; round++) {
        MapLevel level = BigLevel_Build(9, 0);
        std::uniform_int_distribution<size_t> wall(0, level.walls.size() - 1);
        const bool snapped = round % 2 == 0;
        for (int m = moves(random); m > 0; m--) {
            MapWall& moved = level.walls[wall(random)];
            const int32_t x = moved.x;
            const int32_t y = moved.y;
            const int32_t dx = snapped ? 512 * step(random) : free(random);
            const int32_t dy = snapped ? 512 * step(random) : free(random);
            for (MapWall& w : level.walls) {
                if (w.x == x && w.y == y && (snapped || &w == &moved)) w.x = x + dx, w.y = y + dy;
            }
        }
        MapCheck_File(Write(MapFixture_Build(level)).c_str());
        std::set<std::pair<int, int>> found;
        std::set<int> crossed;
        for (const MapCheckFinding& f : Findings()) {
            int a = -1, b = -1;
            if (f.kind == MAPCHECK_SECTOR_OVERLAP && std::sscanf(f.message, "sector %d overlaps sector %d", &a, &b) == 2) {
                found.insert({a, b});
            }
            if (f.kind == MAPCHECK_LOOP_CROSSING) crossed.insert(f.index);
        }
        // Each sector's box; sample points a little off the grid, so none lies on a wall.
        struct Box2 {
            double left, top, right, bottom;
        };
        std::vector<Box2> boxes;
        for (const MapSector& s : level.sectors) {
            Box2 b = {1e9, 1e9, -1e9, -1e9};
            for (int i = s.firstWall; i < s.firstWall + s.numWalls; i++) {
                const MapWall& w = level.walls[static_cast<size_t>(i)];
                b = {std::min(b.left, double(w.x)), std::min(b.top, double(w.y)), std::max(b.right, double(w.x)),
                     std::max(b.bottom, double(w.y))};
            }
            boxes.push_back(b);
        }
        const auto inside = [&](size_t s, double x, double y) {
            return x > boxes[s].left && x < boxes[s].right && y > boxes[s].top && y < boxes[s].bottom &&
                   FixtureInside(level, s, x, y);
        };
        std::set<std::pair<int, int>> sampled;
        for (double y = -5000.37; y < 5000; y += 32) {
            for (double x = -5000.61; x < 5000; x += 32) {
                int first = -1;
                for (size_t s = 0; s < level.sectors.size(); s++) {
                    if (!inside(s, x, y)) continue;
                    if (first >= 0) sampled.insert({first, static_cast<int>(s)});
                    if (first < 0) first = static_cast<int>(s);
                }
            }
        }
        for (const auto& pair : sampled) {
            EXPECT_TRUE(found.count(pair)) << "round " << round << ": sectors " << pair.first << " and " << pair.second;
        }
        // Each overlap found has a sample point in both sectors on a grid of 4 units.
        for (const auto& pair : found) {
            const Box2& a = boxes[static_cast<size_t>(pair.first)];
            const Box2& b = boxes[static_cast<size_t>(pair.second)];
            bool shared = false;
            for (double y = std::max(a.top, b.top) + 0.37; y < std::min(a.bottom, b.bottom) && !shared; y += 4) {
                for (double x = std::max(a.left, b.left) + 0.61; x < std::min(a.right, b.right) && !shared; x += 4) {
                    shared = inside(static_cast<size_t>(pair.first), x, y) && inside(static_cast<size_t>(pair.second), x, y);
                }
            }
            EXPECT_TRUE(shared) << "round " << round << ": sectors " << pair.first << " and " << pair.second;
        }
        overlaps += static_cast<int>(found.size());
        for (const MapSector& s : level.sectors) {
            for (int i = s.firstWall; i < s.firstWall + s.numWalls; i++) {
                for (int j = i + 1; j < s.firstWall + s.numWalls; j++) {
                    const MapWall& a = level.walls[static_cast<size_t>(i)];
                    const MapWall& b = level.walls[static_cast<size_t>(a.nextPoint)];
                    const MapWall& c = level.walls[static_cast<size_t>(j)];
                    const MapWall& d = level.walls[static_cast<size_t>(c.nextPoint)];
                    const auto side = [](const MapWall& p, const MapWall& q, const MapWall& r) {
                        const int64_t v = int64_t(q.x - p.x) * (r.y - p.y) - int64_t(q.y - p.y) * (r.x - p.x);
                        return v > 0 ? 1 : (v < 0 ? -1 : 0);
                    };
                    if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) {
                        crossings++;
                        EXPECT_TRUE(crossed.count(i)) << "round " << round << ": walls " << i << " and " << j;
                    }
                }
            }
        }
    }
    // The drags made some of each, so the comparison above compared something.
    EXPECT_GT(overlaps, 10);
    EXPECT_GT(crossings, 3);
}

std::vector<uint64_t> Keys() {
    std::vector<uint64_t> keys(static_cast<size_t>(MapCheck_KeysGet(nullptr, 0)));
    EXPECT_EQ(MapCheck_KeysGet(keys.data(), static_cast<int>(keys.size())), static_cast<int>(keys.size()));
    return keys;
}

// Findings are compared by content: renumbering records or editing a stacked room away from
// where it overlaps makes nothing look new; a new crossing or overlap does.
TEST_F(MapCheck, FindingsComparedByContentSurviveRenumbering) {
    const Loop bowTie = {{4096, 0}, {5120, 1024}, {5120, 0}, {4096, 1024}};
    const Loop hall = Box(0, 0, 2048, 2048);
    const Loop stacked = Box(512, 512, 1024, 1024);
    MapCheck_File(Write(MapFixture_Build(Shapes({{hall}, {stacked}, {bowTie}}))).c_str());
    ASSERT_EQ(ShapeFindings().size(), 2u);
    const std::vector<uint64_t> before = Keys();
    ASSERT_TRUE(std::is_sorted(before.begin(), before.end()));

    struct Case {
        const char* name;
        MapLevel level;
        bool shapeNew;
    };
    const auto Reordered = [&]() {
        MapLevel level = Shapes({{Box(-4096, 0, -3072, 1024)}, {bowTie}, {stacked}, {hall}});
        level.startSector = 3;
        return level;
    };
    const Loop hallMoved = {{0, 0}, {2048, 0}, {2048, 2048}, {-512, 2048}};  // one corner away from the overlap
    const Case cases[] = {
        {"the same level", Shapes({{hall}, {stacked}, {bowTie}}), false},
        {"sectors in another order and a room before them", Reordered(), false},
        {"the hall's far corner moved", Shapes({{hallMoved}, {stacked}, {bowTie}}), false},
        {"a second room stacked in the hall", Shapes({{hall}, {stacked}, {bowTie}, {Box(1280, 1280, 1536, 1536)}}),
         true},
        {"a second bow-tie", Shapes({{hall}, {stacked}, {bowTie}, {{{8192, 0}, {9216, 1024}, {9216, 0}, {8192, 1024}}}}),
         true},
    };
    for (const Case& c : cases) {
        MapCheck_File(Write(MapFixture_Build(c.level)).c_str());
        std::string all;
        for (const MapCheckFinding& f : Findings()) all += "\n  " + Describe(f);
        EXPECT_EQ(MapCheck_NewShapeGet(before.data(), static_cast<int>(before.size())) >= 0, c.shapeNew)
            << c.name << all;
        for (int i = 0; !c.shapeNew && i < MapCheck_CountGet(); i++) {
            EXPECT_EQ(MapCheck_FindingIsNewGet(i, before.data(), static_cast<int>(before.size())), 0)
                << c.name << ": " << Describe(*MapCheck_FindingGet(i));
        }
    }
    // Faults of records: editing the sector a link names, away from the fault, keeps them old.
    MapLevel rooms = TwoRooms();
    rooms.walls[7].nextWall = -1, rooms.walls[7].nextSector = -1;  // wall 1 one-way
    rooms.sprites[0].x = 9000;                                      // in no sector
    MapCheck_File(Write(MapFixture_Build(rooms)).c_str());
    ASSERT_EQ(MapCheck_CountGet(), 2);
    const std::vector<uint64_t> faults = Keys();
    rooms.walls[5].x = 2100;  // room 1's far corner
    MapCheck_File(Write(MapFixture_Build(rooms)).c_str());
    ASSERT_EQ(MapCheck_CountGet(), 2);
    for (int i = 0; i < MapCheck_CountGet(); i++) {
        EXPECT_EQ(MapCheck_FindingIsNewGet(i, faults.data(), static_cast<int>(faults.size())), 0)
            << Describe(*MapCheck_FindingGet(i));
    }
    rooms.walls[1].nextWall = -1, rooms.walls[1].nextSector = -1;
    rooms.walls[7].nextWall = 1, rooms.walls[7].nextSector = 0;  // now wall 7 is the one-way one
    MapCheck_File(Write(MapFixture_Build(rooms)).c_str());
    ASSERT_EQ(MapCheck_CountGet(), 2);
    EXPECT_EQ(MapCheck_FindingIsNewGet(0, faults.data(), static_cast<int>(faults.size())), 1)
        << Describe(*MapCheck_FindingGet(0));

    EXPECT_EQ(MapCheck_FindingIsNewGet(-1, before.data(), 0), 0);
    EXPECT_EQ(MapCheck_FindingIsNewGet(0, nullptr, 0), 1);
}

// Where rooms are stacked, several walls run back along one wall: the repair takes the one that
// names it back, and its messages name the walls it chose between.
TEST_F(MapCheck, FixNamesTheRightWallsWhereRoomsAreStacked) {
    const Loop left = Box(0, 0, 1024, 1024);
    const Loop right = Box(1024, 0, 2048, 1024);
    // Room 0 on the left; room 1 a copy of room 2 stacked on it, stored before it. Wall 1 of room
    // 0 lost its next wall; wall 11 of room 2 still names it, wall 7 of room 1 is one-sided.
    MapLevel level = Shapes({{left}, {right}, {right}});
    for (MapWall& w : level.walls) w.nextWall = -1, w.nextSector = -1;
    level.walls[1].nextWall = 99, level.walls[1].nextSector = 2;
    level.walls[11].nextWall = 1, level.walls[11].nextSector = 0;
    const std::string out = dir.File("out.map");
    ASSERT_EQ(MapCheck_FixFile(Write(MapFixture_Build(level)).c_str(), out.c_str()), 1) << MapCheck_ErrorGet();
    EXPECT_EQ(Describe(*MapCheck_FindingGet(0)),
              "relinked wall 1: wall 1 and wall 11 of sector 2, which runs back along it, linked both ways");

    // Room 3 stacked on room 0, its wall 13 (over wall 1) linked to nothing: the wall running back
    // along it is taken by a sound pair, and the message says which.
    level = Shapes({{left}, {right}, {left}});
    for (MapWall& w : level.walls) w.nextWall = -1, w.nextSector = -1;
    level.walls[1].nextWall = 7, level.walls[1].nextSector = 1;
    level.walls[7].nextWall = 1, level.walls[7].nextSector = 0;
    level.walls[9].nextWall = 99, level.walls[9].nextSector = 1;
    ASSERT_EQ(MapCheck_FixFile(Write(MapFixture_Build(level)).c_str(), out.c_str()), 1) << MapCheck_ErrorGet();
    EXPECT_EQ(Describe(*MapCheck_FindingGet(0)),
              "cleared wall 9: wall 9: next wall 99 and next sector 1 cleared; wall 7 of sector 1 runs back along it "
              "but is linked with wall 1");
}

// ---- Sprites judged by the sprite-sector rule ----

// Room 0 a square of 1024, room 1 a triangle beside it whose third wall runs diagonally from
// (2048, 0) to (1024, 1024); sprites on, a hair beyond and well beyond their rooms' walls.
struct RuleSprite {
    const char* name;
    int32_t x, y;
    int16_t sector;
    bool kept;    // the rule keeps it in its sector
    int filedTo;  // the sector --fix files it under when not kept; -1 left as it is
};

const RuleSprite RULE_SPRITES[] = {
    {"on the shared wall", 1024, 512, 0, true, -1},
    {"a hair into the neighbour", 1030, 512, 0, true, -1},
    {"inside the neighbour by less than the tolerance, filed there", 1018, 512, 1, true, -1},
    {"a hair outside the diagonal wall", 1543, 519, 1, true, -1},
    {"on the diagonal wall", 1536, 512, 1, true, -1},
    {"well outside the diagonal wall", 1557, 533, 1, false, -1},
    {"well inside the neighbour", 1500, 200, 0, false, 1},
    {"in no sector, a hair outside the other room", 500, 1030, 1, false, 0},
};

MapLevel RuleRooms() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector(), {{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}}, {}, MapWall());
    MapFixture_SectorAdd(&level, MapSector(), {{1024, 0}, {2048, 0}, {1024, 1024}}, {}, MapWall());
    MapFixture_RedWallsLink(&level);
    level.startX = 512;
    level.startY = 512;
    level.startSector = 0;
    for (const RuleSprite& r : RULE_SPRITES) {
        MapSprite sprite;
        sprite.x = r.x;
        sprite.y = r.y;
        sprite.sector = r.sector;
        level.sprites.push_back(sprite);
    }
    return level;
}

TEST_F(MapCheck, SpritesOnOrAHairOutsideTheirSectorsWallsAreInIt) {
    const std::string in = Write(MapFixture_Build(RuleRooms()), "rule.map");
    MapCheck_File(in.c_str());
    std::vector<int> reported(std::size(RULE_SPRITES), 0);
    for (const MapCheckFinding& f : Findings()) {
        ASSERT_EQ(f.kind, MAPCHECK_SPRITE_OUTSIDE) << Describe(f);
        EXPECT_EQ(f.severity, MAPCHECK_WARNING);
        reported[static_cast<size_t>(f.index)]++;
    }
    for (size_t i = 0; i < std::size(RULE_SPRITES); i++) {
        EXPECT_EQ(reported[i], RULE_SPRITES[i].kept ? 0 : 1) << RULE_SPRITES[i].name;
    }

    // --fix moves only what the rule does not keep, to where the rule files it.
    const std::string out = dir.File("fixed.map");
    ASSERT_GE(MapCheck_FixFile(in.c_str(), out.c_str()), 0) << MapCheck_ErrorGet();
    std::vector<int> filed(std::size(RULE_SPRITES), -1);
    for (const MapCheckFinding& f : Findings()) {
        ASSERT_EQ(f.kind, MAPCHECK_RESECTORED) << Describe(f);
        filed[static_cast<size_t>(f.index)] = 1;
    }
    const Bytes fixed = Fixture_FileRead(out);
    const MapLevel level = RuleRooms();
    for (size_t i = 0; i < std::size(RULE_SPRITES); i++) {
        const size_t at = MapFixture_SpriteOffset(level, i) + 24;
        const int sector = static_cast<int16_t>(fixed[at] | (fixed[at + 1] << 8));
        const int expected = RULE_SPRITES[i].filedTo >= 0 ? RULE_SPRITES[i].filedTo : RULE_SPRITES[i].sector;
        EXPECT_EQ(sector, expected) << RULE_SPRITES[i].name;
        EXPECT_EQ(filed[i] == 1, RULE_SPRITES[i].filedTo >= 0) << RULE_SPRITES[i].name;
    }
}

// The level in memory: loaded from the clean rooms, then broken in place.
class MapCheckWorld : public MapCheck {
protected:
    // The level lives in global stores, so they are emptied before loading. The load is asserted:
    // if it fails, the test body is skipped instead of running on an empty world.
    void SetUp() override {
        World_Reset();
        Position_Init();
        ASSERT_EQ(MAPFile_LoadMAP(Write(MapFixture_Build(TwoRooms())).c_str()), 1) << MAPFile_ErrorGet();
    }
    void TearDown() override { World_Reset(); }
};

TEST_F(MapCheckWorld, TheLevelInMemoryIsCheckedWithTheSameFindings) {
    EXPECT_EQ(MapCheck_World(), 0);
    for (const MapCheckFinding& f : Findings()) ADD_FAILURE() << Describe(f);

    Wall_PointerGet(7)->nextWall = -1;
    Wall_PointerGet(7)->nextSector = -1;
    // In world units, where 16 map units make one: the rooms end at x = 2048 / 16 = 128, so x =
    // 500 is outside both. The middle value is the height.
    Vector start = {500.0, 0.0, 20.0};
    Position_StartPosSet(&start);
    // Wall findings come before the ones for the level, which is why index 0 is the link and index
    // 1 the start.
    ASSERT_EQ(MapCheck_World(), 2);
    EXPECT_EQ(MapCheck_FindingGet(0)->kind, MAPCHECK_ONE_WAY_LINK);
    EXPECT_EQ(MapCheck_FindingGet(0)->record, MAPCHECK_RECORD_WALL);
    EXPECT_EQ(MapCheck_FindingGet(0)->index, 1);
    EXPECT_EQ(MapCheck_FindingGet(1)->kind, MAPCHECK_START_OUTSIDE);
}

TEST_F(MapCheckWorld, SpriteListsTheRecordsDoNotShowAreLeftToTheStorageChecker) {
    // Sprite 0 moved into room 1 by its fields alone: its record is sound, its list is not.
    Sprite_PosGet(0)->x = 1500.0 / 16.0;
    Sprite_SectorSet(0, 1);
    ASSERT_EQ(MapCheck_World(), 1);
    EXPECT_EQ(MapCheck_FindingGet(0)->kind, MAPCHECK_STORAGE);
    EXPECT_EQ(MapCheck_FindingGet(0)->record, MAPCHECK_RECORD_LEVEL);
    EXPECT_NE(std::string(MapCheck_FindingGet(0)->message).find("sprite 0"), std::string::npos)
        << MapCheck_FindingGet(0)->message;
    // Sprites deleted from the lists are not reported; the slot numbers of the rest are.
    Sprite_SectorSet(0, 0);
    Sprite_Delete(0);
    // Unlike Sprite_SectorSet, this moves the sprite between the lists too, so storage stays
    // consistent. Sprite 1 still stands at map x 1500 in room 1, which leaves exactly one finding:
    // it lies outside sector 0.
    Sprite_ChangeSpriteSector(1, 0);
    ASSERT_EQ(MapCheck_World(), 1);
    EXPECT_EQ(MapCheck_FindingGet(0)->kind, MAPCHECK_SPRITE_OUTSIDE);
    EXPECT_EQ(MapCheck_FindingGet(0)->index, 1);
}

// The checker judges a file by the same rule the library files sprites by in the world.
TEST_F(MapCheckWorld, TheCheckerAndTheLibrarysRuleAgree) {
    const std::string in = Write(MapFixture_Build(RuleRooms()), "rule.map");
    ASSERT_EQ(MAPFile_LoadMAP(in.c_str()), 1) << MAPFile_ErrorGet();
    MapCheck_World();
    std::vector<int> reported(std::size(RULE_SPRITES), 0);
    for (const MapCheckFinding& f : Findings()) {
        if (f.kind == MAPCHECK_SPRITE_OUTSIDE) reported[static_cast<size_t>(f.index)] = 1;
    }
    for (size_t i = 0; i < std::size(RULE_SPRITES); i++) {
        const RuleSprite& r = RULE_SPRITES[i];
        const int index = static_cast<int>(i);
        ASSERT_EQ(Sprite_SectorGet(index), r.sector) << r.name << ": the loader keeps the stored sector";
        const double x = r.x / 16.0;
        const double z = r.y / 16.0;
        EXPECT_EQ(Sprite_SectorKeeps(r.sector, x, z), r.kept ? 1 : 0) << r.name;
        EXPECT_EQ(reported[i], r.kept ? 0 : 1) << r.name;
        if (r.filedTo >= 0) {
            EXPECT_EQ(Sprite_SectorFor(r.sector, x, z), r.filedTo) << r.name;
        }
    }
}

TEST(MapCheckNames, EveryKindAndRecordHasAName) {
    for (int k = 0; k < MAPCHECK_KIND_COUNT; k++) EXPECT_STRNE(MapCheck_KindNameGet(k), "unknown") << k;
    for (int r = 0; r < MAPCHECK_RECORD_COUNT; r++) EXPECT_STRNE(MapCheck_RecordNameGet(r), "unknown") << r;
    EXPECT_STREQ(MapCheck_KindNameGet(MAPCHECK_KIND_COUNT), "unknown");
    EXPECT_STREQ(MapCheck_KindNameGet(-1), "unknown");
    EXPECT_STREQ(MapCheck_RecordNameGet(MAPCHECK_RECORD_COUNT), "unknown");
    for (int k = 0; k < MAPCHECK_KIND_COUNT; k++) {
        EXPECT_STRNE(MapCheck_SeverityNameGet(MapCheck_SeverityGet(k)), "unknown") << k;
    }
    EXPECT_STREQ(MapCheck_SeverityNameGet(MAPCHECK_SEVERITY_COUNT), "unknown");
}

// Each kind's severity: errors where loading or editing would go wrong, warnings where the game
// plays the level, repairs for what a repair changed.
TEST(MapCheckNames, EveryKindHasItsSeverity) {
    static const struct {
        MapCheckKind kind;
        MapCheckSeverity severity;
    } rows[] = {
        {MAPCHECK_UNREADABLE, MAPCHECK_ERROR},        {MAPCHECK_REFUSED, MAPCHECK_ERROR},
        {MAPCHECK_STORAGE, MAPCHECK_ERROR},           {MAPCHECK_DANGLING_LINK, MAPCHECK_ERROR},
        {MAPCHECK_ONE_WAY_LINK, MAPCHECK_ERROR},      {MAPCHECK_PARTNER_POINTS, MAPCHECK_ERROR},
        {MAPCHECK_NEXT_SECTOR, MAPCHECK_ERROR},       {MAPCHECK_FEW_WALLS, MAPCHECK_WARNING},
        {MAPCHECK_SPRITE_SECTOR, MAPCHECK_ERROR},     {MAPCHECK_SPRITE_OUTSIDE, MAPCHECK_WARNING},
        {MAPCHECK_START_SECTOR, MAPCHECK_ERROR},      {MAPCHECK_START_OUTSIDE, MAPCHECK_WARNING},
        {MAPCHECK_RELINKED, MAPCHECK_REPAIR},         {MAPCHECK_CLEARED, MAPCHECK_REPAIR},
        {MAPCHECK_RESECTORED, MAPCHECK_REPAIR},       {MAPCHECK_LOOP_CROSSING, MAPCHECK_ERROR},
        {MAPCHECK_SECTOR_OVERLAP, MAPCHECK_WARNING},  {MAPCHECK_START_ELSEWHERE, MAPCHECK_WARNING},
        {MAPCHECK_NO_AREA, MAPCHECK_WARNING},
    };
    static_assert(sizeof(rows) / sizeof(rows[0]) == MAPCHECK_KIND_COUNT, "a row per kind");
    for (const auto& row : rows) {
        EXPECT_EQ(MapCheck_SeverityGet(row.kind), row.severity) << MapCheck_KindNameGet(row.kind);
    }
}

}  // namespace
