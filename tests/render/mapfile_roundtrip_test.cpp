// What is saved is what was loaded, changed only where an edit or a repair prescribes: levels
// whose every free field carries a value the library rounds, narrows or does not interpret
// (support/fixture_lossylevel.h), loaded with the demo tiles into a headless library, viewed,
// edited and saved, and compared byte for byte with the file they came from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/demo_archive.h"
#include "common/demo_tiles.h"
#include "support/draw_world.h"
#include "support/fixture_lossylevel.h"

namespace {

constexpr int VIEW_SIDE = 96;      // pixels of the headless frames
constexpr uint32_t SEEDS = 40;     // levels of the byte-for-byte round trip
constexpr int ROOMS = 9;           // grid rooms of each level (3 x 3)
constexpr double EYE_ABOVE = 40.0; // camera height above the start room's floor (world units)

std::string LevelName(uint32_t seed) { return "LOSSY" + std::to_string(seed) + ".MAP"; }

MapLevel Lossy(uint32_t seed) {
    LossyLevelOptions options;
    options.seed = seed;
    options.rooms = ROOMS;
    options.tiles = DEMO_TILE_COUNT;
    return LossyLevel_Build(options);
}

// Where a byte of a level file lies: the header, or a record and the offset in it.
std::string ByteWhere(const MapLevel& level, size_t offset) {
    const size_t sectors = MapFixture_SectorOffset(level, 0);
    const size_t walls = MapFixture_WallOffset(level, 0);
    const size_t sprites = MapFixture_SpriteOffset(level, 0);
    std::string where = "header byte " + std::to_string(offset);
    if (offset >= sprites) {
        where = "sprite " + std::to_string((offset - sprites) / MAP_SPRITE_BYTES) + " byte " +
                std::to_string((offset - sprites) % MAP_SPRITE_BYTES);
    } else if (offset >= walls) {
        where = "wall " + std::to_string((offset - walls) / MAP_WALL_BYTES) + " byte " +
                std::to_string((offset - walls) % MAP_WALL_BYTES);
    } else if (offset >= sectors) {
        where = "sector " + std::to_string((offset - sectors) / MAP_SECTOR_BYTES) + " byte " +
                std::to_string((offset - sectors) % MAP_SECTOR_BYTES);
    }
    return where;
}

// File offsets [first, first + count) that may differ.
struct ByteRange {
    size_t first;
    size_t count;
};

// Every byte of `saved` equals `original` outside the ranges; returns how many differ inside.
int DiffersOnlyIn(const MapLevel& level, const Bytes& original, const Bytes& saved,
                  const std::vector<ByteRange>& allowed) {
    EXPECT_EQ(saved.size(), original.size());
    int inside = 0;
    for (size_t i = 0; i < saved.size() && i < original.size(); ++i) {
        if (saved[i] != original[i]) {
            bool expected = false;
            for (const ByteRange& r : allowed) expected = expected || (i >= r.first && i < r.first + r.count);
            EXPECT_TRUE(expected) << ByteWhere(level, i) << ": " << int(original[i]) << " became " << int(saved[i]);
            inside += expected ? 1 : 0;
        }
    }
    return inside;
}

class RoundTrip : public DrawScene {
protected:
    // An archive of the demo tiles and the levels given, the first loaded.
    void Open(const std::vector<std::pair<std::string, MapLevel>>& levels) {
        std::vector<GrpMember> members = DemoArchive_Members();
        for (const auto& level : levels) members.push_back(GrpMember{level.first, MapFixture_Build(level.second)});
        LoadArchive(GrpFixture_Build(members), levels.front().first.c_str(), VIEW_SIDE, VIEW_SIDE);
    }
    Bytes Save() {
        const std::string path = saveDir_.File("saved.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
    ScopedTempDir saveDir_;
};

TEST_F(RoundTrip, ALevelLoadedAndSavedWithoutAnEditIsWrittenBackByteForByte) {
    std::vector<std::pair<std::string, MapLevel>> levels;
    for (uint32_t seed = 1; seed <= SEEDS; ++seed) levels.emplace_back(LevelName(seed), Lossy(seed));
    Open(levels);
    for (const auto& level : levels) {
        SCOPED_TRACE(level.first);
        ASSERT_EQ(MAPFile_LoadMAP(level.first.c_str()), 1) << MAPFile_ErrorGet();
        EXPECT_STREQ(MAPFile_WarningsGet(), "");
        const Bytes original = MapFixture_Build(level.second);
        const Bytes saved = Save();
        EXPECT_EQ(DiffersOnlyIn(level.second, original, saved, {}), 0);
    }
}

// One repairable fault per level, of each kind in turn: only the repaired field differs.
TEST_F(RoundTrip, ARepairedLevelDiffersOnlyInTheRepairedRecords) {
    struct Planted {
        MapLevel level;
        std::vector<ByteRange> repaired;
    };
    std::vector<std::pair<std::string, MapLevel>> levels;
    std::vector<Planted> planted;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Planted p = {Lossy(seed), {}};
        MapLevel& level = p.level;
        const int kind = static_cast<int>(seed % 3);
        if (kind == 0) {
            // A red wall whose next sector is gone: it loads one-sided.
            size_t w = (seed * 7) % level.walls.size();
            while (level.walls[w].nextWall == -1) w = (w + 1) % level.walls.size();
            level.walls[w].nextSector = -1;
            p.repaired.push_back({MapFixture_WallOffset(level, w) + 10, 4});
        } else if (kind == 1) {
            level.startSector = static_cast<int16_t>(ROOMS + static_cast<int>(seed));
            p.repaired.push_back({18, 2});
        } else {
            const size_t k = (seed * 5) % level.sprites.size();
            level.sprites[k].sector = static_cast<int16_t>(ROOMS + 100 * static_cast<int>(seed));
            p.repaired.push_back({MapFixture_SpriteOffset(level, k) + 24, 2});
        }
        levels.emplace_back(LevelName(seed), level);
        planted.push_back(p);
    }
    Open(levels);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].first);
        ASSERT_EQ(MAPFile_LoadMAP(levels[i].first.c_str()), 1) << MAPFile_ErrorGet();
        EXPECT_STRNE(MAPFile_WarningsGet(), "");
        const Bytes original = MapFixture_Build(planted[i].level);
        EXPECT_GT(DiffersOnlyIn(planted[i].level, original, Save(), planted[i].repaired), 0);
    }
}

// Looking around draws every face sprite turned to the camera; none of it reaches the file.
TEST_F(RoundTrip, TurningTheCameraAndDrawingFramesChangesNothingSaved) {
    const MapLevel level = Lossy(7);
    Open({{LevelName(7), level}});
    Scene_EnableLightingSet(1);
    Vector start;
    Position_StartPosGet(&start);
    for (int turn = 0; turn < 12; ++turn) {
        Camera(start.x + turn, start.y, start.z - turn, turn * 30.0, turn % 3 == 0 ? 20.0 : 0.0);
        Frame();
    }
    EXPECT_EQ(DiffersOnlyIn(level, MapFixture_Build(level), Save(), {}), 0);
}

// Raising one floor changes that floor's height, and the start height only where the floor is
// the start room's.
TEST_F(RoundTrip, RaisingOneFloorChangesOnlyThePrescribedBytes) {
    MapLevel level = Lossy(11);
    level.startSector = 0;
    Open({{LevelName(11), level}});
    const Bytes original = MapFixture_Build(level);
    struct Case {
        int sector;
        std::vector<ByteRange> prescribed;
    };
    const std::vector<Case> cases = {
        {4, {{MapFixture_SectorOffset(level, 4) + 8, 4}}},
        {0, {{MapFixture_SectorOffset(level, 0) + 8, 4}, {12, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sector);
        ASSERT_EQ(MAPFile_LoadMAP(LevelName(11).c_str()), 1) << MAPFile_ErrorGet();
        Sector_HeightSet(c.sector, SECTOR_FLOOR, Sector_HeightGet(c.sector, SECTOR_FLOOR) + 1);
        const Bytes saved = Save();
        EXPECT_GT(DiffersOnlyIn(level, original, saved, c.prescribed), 0);
        const int32_t floorZ = Fixture_I32At(saved, MapFixture_SectorOffset(level, static_cast<size_t>(c.sector)) + 8);
        EXPECT_EQ(floorZ, -(Sector_HeightGet(c.sector, SECTOR_FLOOR) * 256));
        if (c.sector == 0) {
            EXPECT_EQ(Fixture_I32At(saved, 12), floorZ - static_cast<int32_t>(EYE_ABOVE * 256));
        }
    }
}

}  // namespace
