// Group operations chosen by a seed on whole levels loaded from an archive: the demo level, a
// grid of rooms and a generated level with the flaws mappers' levels carry. Each step selects
// sectors, points, walls and sprites (now and then everything) and moves, turns, mirrors or
// deletes them. Each step is made once with the checker run over the whole level and once with it
// limited to what the step changed: the verdict, the reason and the level must be the same. After
// a refused step the level is the same record for record and the reason is given; after a done step no link lies outside the stores, the selection's box went where the
// operation sends it, the built geometry is what a full rebuild gives (also after the step is
// undone by a snapshot, now and then), and the level checker finds nothing new: on a level without findings none
// at all (compared by content), on a flawed level no more of any kind than before. Loading
// creates textures, hence the GL context.
//
// MORVANE_GROUP_STEPS and MORVANE_GROUP_SEED set the steps per level and the seed for long runs
// (scripts/soak passes them); CI runs the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/demo_archive.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_grp.h"
#include "common/headless_gl.h"
#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/group.h"
#include "morvane/mapcheck.h"
#include "morvane/mapfile.h"
#include "morvane/morvane.h"
#include "morvane/sector.h"
#include "morvane/snapshot.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "support/fixture_flawedlevel.h"
#include "support/geometry_rebuild.h"
#include "support/level_links.h"
#include "support/tempdir.h"
#include "support/xorshift.h"

namespace {

constexpr int DEFAULT_STEPS = 150;  // per level in CI
constexpr double GRID_STEP = 16.0;  // world units a move goes by, in whole steps

int StepsGet() {
    const char* text = std::getenv("MORVANE_GROUP_STEPS");
    const int steps = text != nullptr ? std::atoi(text) : 0;
    return steps > 0 ? steps : DEFAULT_STEPS;
}

uint32_t SeedGet(uint32_t fallback) {
    const char* text = std::getenv("MORVANE_GROUP_SEED");
    const unsigned long seed = text != nullptr ? std::strtoul(text, nullptr, 10) : 0;
    return seed != 0 ? static_cast<uint32_t>(seed ^ fallback) | 1u : fallback;
}

struct Selection {
    std::vector<int> points, walls, sectors, sprites;
    GroupSet Set() const {
        return GroupSet{points.data(), static_cast<int>(points.size()), walls.data(), static_cast<int>(walls.size()),
                        sectors.data(), static_cast<int>(sectors.size()), sprites.data(), static_cast<int>(sprites.size())};
    }
    std::string Describe() const {
        auto list = [](const char* what, const std::vector<int>& items) {
            std::string text = std::string(what) + " {";
            for (size_t i = 0; i < items.size() && i < 8; i++) text += (i ? " " : "") + std::to_string(items[i]);
            return text + (items.size() > 8 ? " ...}" : "}");
        };
        return list("points", points) + " " + list("walls", walls) + " " + list("sectors", sectors) + " " +
               list("sprites", sprites);
    }
};

std::vector<int> SpritesInUse() {
    std::vector<int> sprites;
    for (int j = 0; j < MAX_SPRITES; j++) {
        if (Sprite_SectorGet(j) != MAX_SECTORS) sprites.push_back(j);
    }
    return sprites;
}

Selection SelectionPick(XorShift32* random) {
    Selection s;
    const int sectors = Sector_NumSectorsGet();
    const int walls = Wall_NumWallsGet();
    const std::vector<int> sprites = SpritesInUse();
    const int shape = random->Below(20);
    if (shape == 0) {
        for (int k = 0; k < sectors; k++) s.sectors.push_back(k);
        s.sprites = sprites;
    } else {
        // A run of neighbouring sector numbers (in generated grids, rooms side by side).
        if (shape < 12) {
            const int first = random->Below(sectors);
            const int count = 1 + random->Below(4);
            for (int k = first; k < first + count && k < sectors; k++) s.sectors.push_back(k);
        }
        if (shape >= 8 && shape < 16) {
            for (int k = random->Below(3); k >= 0; k--) s.points.push_back(random->Below(walls));
        }
        if (shape >= 14) {
            for (int k = random->Below(2); k >= 0; k--) s.walls.push_back(random->Below(walls));
        }
        if (!sprites.empty() && random->Below(3) == 0) s.sprites.push_back(sprites[random->Below(static_cast<int>(sprites.size()))]);
    }
    return s;
}

struct Box {
    double minX, minZ, maxX, maxZ;
};

Box BoxOf(const GroupSet& set) {
    Box b;
    Group_BoundsGet(&set, &b.minX, &b.minZ, &b.maxX, &b.maxZ);
    return b;
}

void KindsCount(int counts[MAPCHECK_KIND_COUNT]) {
    std::fill(counts, counts + MAPCHECK_KIND_COUNT, 0);
    for (int f = 0; f < MapCheck_CountGet(); f++) counts[MapCheck_FindingGet(f)->kind]++;
}

class GroupRandom : public RebuildLevelTest {
protected:
    void Run(const char* name, uint32_t seed) {
        ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
        XorShift32 random{SeedGet(seed)};
        const int steps = StepsGet();
        std::unique_ptr<WorldSnapshot> before(new WorldSnapshot);
        std::unique_ptr<WorldSnapshot> after(new WorldSnapshot);
        std::unique_ptr<uint64_t[]> keys(new uint64_t[MAPCHECK_MAX_KEYS]);
        int done[5] = {};
        int refused = 0;
        int undone = 0;
        for (int i = 0; i < steps; i++) {
            if (Sector_NumSectorsGet() < 4) {
                ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
            }
            const int findingsBefore = MapCheck_World();
            const int keyCount = MapCheck_KeysGet(keys.get(), MAPCHECK_MAX_KEYS);
            int kindsBefore[MAPCHECK_KIND_COUNT];
            KindsCount(kindsBefore);
            Snapshot_Take(before.get());

            const Selection selection = SelectionPick(&random);
            const GroupSet set = selection.Set();
            const Box box = BoxOf(set);
            double cx = 0.0, cz = 0.0;
            Group_CentreGet(&set, &cx, &cz);
            const int pick = random.Below(100);
            const int op = pick < 40 ? 0 : (pick < 62 ? 1 : (pick < 84 ? 2 : (pick < 92 ? 3 : 4)));
            const double dx = GRID_STEP * (random.Below(9) - 4);
            const double dz = GRID_STEP * (random.Below(9) - 4);
            const int turns = random.Below(2) ? 1 : (random.Below(2) ? -1 : 2);
            const int axis = random.Below(2) ? GROUP_MIRROR_X : GROUP_MIRROR_Z;
            const double hair = 0.0625 * (1 + random.Below(3));  // a move by MAP units
            std::string what;
            auto operate = [&](char* reason) {
                if (op == 0) {
                    what = "move by " + std::to_string(dx) + ", " + std::to_string(dz);
                    return Group_Move(&set, dx, dz, reason, GROUP_REASON_SIZE);
                } else if (op == 1) {
                    what = "turn by " + std::to_string(turns);
                    return Group_Rotate(&set, turns, reason, GROUP_REASON_SIZE);
                } else if (op == 2) {
                    what = std::string("mirror along ") + (axis == GROUP_MIRROR_X ? "x" : "z");
                    return Group_Mirror(&set, axis, reason, GROUP_REASON_SIZE);
                } else if (op == 3) {
                    // A hair's move: rounded to whole MAP units like any other.
                    what = "move by MAP units";
                    return Group_Move(&set, hair, 0.0, reason, GROUP_REASON_SIZE);
                }
                what = "delete";
                return Group_Delete(&set, reason, GROUP_REASON_SIZE);
            };
            // The check limited to what the operation changed gives the verdict the whole level's
            // check gives, and the same level.
            char fullReason[GROUP_REASON_SIZE] = "";
            Group_CheckFullSet(1);
            const int fullResult = operate(fullReason);
            Group_CheckFullSet(0);
            Snapshot_Take(after.get());
            ASSERT_EQ(1, Snapshot_Restore(before.get()));
            char reason[GROUP_REASON_SIZE] = "";
            const int result = operate(reason);
            {
                std::unique_ptr<WorldSnapshot> limited(new WorldSnapshot);
                Snapshot_Take(limited.get());
                ASSERT_EQ(fullResult, result) << "step " << i << " (" << what << "): " << fullReason << " / " << reason;
                ASSERT_STREQ(fullReason, reason) << "step " << i << " (" << what << ")";
                ASSERT_EQ(0, std::memcmp(after.get(), limited.get(), sizeof(WorldSnapshot))) << "step " << i << " (" << what << ")";
            }
            const std::string step = "step " + std::to_string(i) + " (" + what + " of " + selection.Describe() + ")";
            if (result == 0) {
                refused++;
                EXPECT_NE('\0', reason[0]) << step;
                Snapshot_Take(after.get());
                ASSERT_EQ(0, std::memcmp(before.get(), after.get(), sizeof(WorldSnapshot))) << step << ": " << reason;
                continue;
            }
            done[op]++;
            ASSERT_EQ("", LevelLinks_Fault()) << step;
            ASSERT_EQ("", GeometryAgainstRebuild()) << step;
            if (random.Below(4) == 0) {
                // Undone as the program's history undoes a step: the level as it was, built as a
                // rebuild builds it.
                ASSERT_EQ(1, Snapshot_Restore(before.get())) << step;
                Snapshot_Take(after.get());
                ASSERT_EQ(0, std::memcmp(before.get(), after.get(), sizeof(WorldSnapshot))) << step << " undone";
                ASSERT_EQ("", GeometryAgainstRebuild()) << step << " undone";
                undone++;
                continue;
            }
            // The selection's box went where the operation sends it (indices hold: only a delete renumbers).
            const Box now = BoxOf(set);
            if (op == 0) {
                EXPECT_TRUE(now.minX == box.minX + dx && now.maxZ == box.maxZ + dz) << step;
            } else if (op == 1) {
                EXPECT_DOUBLE_EQ(box.maxX - box.minX, turns == 2 ? now.maxX - now.minX : now.maxZ - now.minZ) << step;
                EXPECT_DOUBLE_EQ(box.maxZ - box.minZ, turns == 2 ? now.maxZ - now.minZ : now.maxX - now.minX) << step;
            } else if (op == 2 && selection.points.empty() && selection.walls.empty()) {
                // (A mirrored loop is stored in reverse, so a selected wall index names another point.)
                if (axis == GROUP_MIRROR_X) {
                    EXPECT_TRUE(now.minX == 2 * cx - box.maxX && now.minZ == box.minZ) << step;
                } else {
                    EXPECT_TRUE(now.minZ == 2 * cz - box.maxZ && now.minX == box.minX) << step;
                }
            }
            const int findings = MapCheck_World();
            if (findingsBefore == 0) {
                for (int f = 0; f < findings; f++) {
                    ASSERT_FALSE(MapCheck_FindingIsNewGet(f, keys.get(), keyCount))
                        << step << " adds: " << MapCheck_FindingGet(f)->message;
                }
                char storage[256];
                ASSERT_EQ(1, Edit_CheckStorage(storage, sizeof storage)) << step << ": " << storage;
            } else {
                int kinds[MAPCHECK_KIND_COUNT];
                KindsCount(kinds);
                for (int k = 0; k < MAPCHECK_KIND_COUNT; k++) {
                    ASSERT_LE(kinds[k], kindsBefore[k]) << step << " adds a finding " << MapCheck_KindNameGet(k);
                }
            }
        }
        // Every operation ran and some were refused.
        if (steps >= DEFAULT_STEPS) {
            for (int op = 0; op < 5; op++) EXPECT_GT(done[op], 0) << "operation " << op << " never done";
            EXPECT_GT(refused, 0);
            EXPECT_GT(undone, 0);
        }
    }
};

TEST_F(GroupRandom, TheDemoLevelGainsNoFinding) {
    ArchiveOpen(DemoArchive_Build());
    Run("DEMO1.MAP", 0x6a09e667u);
}

TEST_F(GroupRandom, TheDemoLevelsRampMovedOneGridStepAndBackIsJoinedToItsNeighboursAgain) {
    ArchiveOpen(DemoArchive_Build());
    ASSERT_EQ(1, MAPFile_LoadMAP("DEMO1.MAP")) << MAPFile_ErrorGet();
    std::unique_ptr<WorldSnapshot> before(new WorldSnapshot);
    std::unique_ptr<WorldSnapshot> after(new WorldSnapshot);
    Snapshot_Take(before.get());
    Selection ramp;
    ramp.sectors = {11};  // the sloped corridor south of the hall, shared with the hall and room 9
    const GroupSet set = ramp.Set();
    const double step = Edit_GridDivisionGet(Edit_GridSizeGet());
    char reason[GROUP_REASON_SIZE];
    ASSERT_EQ(1, Group_Move(&set, step, 0.0, reason, sizeof reason)) << reason;
    int shared = 0;
    const Sector* sector = Sector_PointerGet(11);
    for (int w = sector->firstWall; w < sector->firstWall + sector->numWalls; w++) shared += Wall_NextWallGet(w) >= 0;
    ASSERT_EQ(0, shared) << "moved off its neighbours, every wall of the ramp is one-sided";
    ASSERT_EQ(1, Group_Move(&set, -step, 0.0, reason, sizeof reason)) << reason;
    Snapshot_Take(after.get());
    EXPECT_EQ(0, std::memcmp(before.get(), after.get(), sizeof(WorldSnapshot)));
    EXPECT_EQ("", GeometryAgainstRebuild());
}

TEST_F(GroupRandom, AGridOfRoomsGainsNoFinding) {
    ArchiveOpen(GrpFixture_Build({{"GRID.MAP", MapFixture_Build(BigLevel_Build(36, 2))}}));
    Run("GRID.MAP", 0xbb67ae85u);
}

TEST_F(GroupRandom, AFlawedLevelGainsNoFindingOfAnyKind) {
    FlawedLevelOptions options;
    options.seed = 7;
    ArchiveOpen(GrpFixture_Build({{"FLAWED.MAP", MapFixture_Build(FlawedLevel_Build(options))}}));
    Run("FLAWED.MAP", 0x3c6ef372u);
}

}  // namespace
