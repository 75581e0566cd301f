// Thousands of topology operations chosen by a fixed seed on whole levels loaded from an
// archive: the demo level, a sound grid of rooms, and generated levels with the
// inconsistencies that levels made by mappers carry. Between operations the camera walks with
// collision, hit scans are cast and now and then a frame is drawn in the 3D and edit views.
// After every operation no link lies outside the stores (and sound levels keep every storage
// invariant and gain no finding of the level checker, an operation that adds a shape the editor
// refuses being taken back as the editor does); whenever the level is reloaded, and at the end, the edited level saves, loads
// again and saves to the same bytes. Loading creates textures, hence the GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/mapcheck.h"
#include "morvane/mapfile.h"
#include "morvane/morvane.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/snapshot.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "common/demo_archive.h"
#include "common/fixture_biglevel.h"
#include "support/fixture_flawedlevel.h"
#include "support/geometry_rebuild.h"
#include "common/fixture_grp.h"
#include "common/headless_gl.h"
#include "support/level_links.h"
#include "support/tempdir.h"
#include "support/xorshift.h"

namespace {

constexpr int OPERATIONS = 3000;
constexpr int FRAME_EVERY = 60;  // operations between two frames
constexpr double PI = 3.14159265358979323846;

int LoopLength(int wall) {
    int length = 1;
    for (int w = Wall_NextPointGet(wall); w != wall && length <= MAX_WALLS; w = Wall_NextPointGet(w)) length++;
    return length;
}

struct Counts {
    int inserted = 0;
    int deleted = 0;
    int firstWalls = 0;
    int sectorsDeleted = 0;
    int relinked = 0;
    int flips = 0;
    int scans = 0;
    int scansAccepted = 0;
    int loads = 0;
    int moves = 0;
    int hitScans = 0;
    int frames = 0;
    int takenBack = 0;  // operations whose result the editor would refuse, taken back
};

// Findings an operation of the library may add by its contract: a start position left in no
// sector or in another one, and sprites their re-shaped room no longer holds (callers re-file
// them after structural edits).
bool FindingAllowed(int kind) {
    return kind == MAPCHECK_START_OUTSIDE || kind == MAPCHECK_START_ELSEWHERE || kind == MAPCHECK_START_SECTOR ||
           kind == MAPCHECK_SPRITE_OUTSIDE;
}

// Findings the editor refuses an edit for and takes back: a shape the level did not have.
bool FindingRefused(int kind) {
    return kind == MAPCHECK_LOOP_CROSSING || kind == MAPCHECK_SECTOR_OVERLAP || kind == MAPCHECK_NO_AREA ||
           kind == MAPCHECK_FEW_WALLS;
}

// The loop of sector s holding its k-th wall: walls begin .. end - 1, the loop's last wall being
// the first whose next point lies below it (or the sector's last wall).
void LoopOfSector(int s, int k, int* begin, int* end) {
    int first = Sector_FirstWallGet(s);
    int last = first + Sector_NumWallsGet(s);
    int loopStart = first;
    *begin = first;
    *end = last;
    for (int w = first; w < last; w++) {
        bool closes = Wall_NextPointGet(w) < w || w == last - 1;
        if (closes) {
            if (first + k >= loopStart && first + k <= w) {
                *begin = loopStart;
                *end = w + 1;
                return;
            }
            loopStart = w + 1;
        }
    }
}

// One operation on the loaded world; returns a description for failure messages. On a sound
// level a flipped loop is flipped back.
std::string OperationApply(XorShift32* random, Counts* counts, bool sound) {
    int walls = Wall_NumWallsGet();
    int sectors = Sector_NumSectorsGet();
    int pick = random->Below(100);
    std::string what;
    if (pick < 32) {
        // Split a wall at a quarter, half or three quarters of its length.
        int w = random->Below(walls);
        int next = Wall_NextPointGet(w);
        double t = (1 + random->Below(3)) / 4.0;
        double x = Wall_PointXGet(w) + (Wall_PointXGet(next) - Wall_PointXGet(w)) * t;
        double z = Wall_PointZGet(w) + (Wall_PointZGet(next) - Wall_PointZGet(w)) * t;
        counts->inserted += Edit_InsertPoint(w, x, z);
        what = "insert point on wall " + std::to_string(w);
    } else if (pick < 60) {
        // Mostly keep loops at three points or more; now and then shrink one below that.
        int w = random->Below(walls);
        if (LoopLength(w) > 3 || random->Below(10) == 0) {
            Edit_DeletePoint(w);
            counts->deleted++;
        }
        what = "delete point " + std::to_string(w);
    } else if (pick < 74) {
        int s = random->Below(sectors);
        int w = Sector_FirstWallGet(s) + random->Below(Sector_NumWallsGet(s));
        counts->firstWalls += Edit_FirstWallSet(s, w);
        what = "first wall " + std::to_string(w) + " of sector " + std::to_string(s);
    } else if (pick < 79) {
        int s = random->Below(sectors);
        Edit_DeleteSector(s);
        counts->sectorsDeleted++;
        what = "delete sector " + std::to_string(s);
    } else if (pick < 86) {
        int w = random->Below(walls);
        Edit_CheckSectorPointer(w, Wall_SectorGet(w));
        counts->relinked++;
        what = "check sector pointer of wall " + std::to_string(w);
    } else if (pick < 92) {
        // Reverse one loop of a sector, then rebuild it.
        int s = random->Below(sectors);
        int begin = 0;
        int end = 0;
        LoopOfSector(s, random->Below(Sector_NumWallsGet(s)), &begin, &end);
        Edit_FlipWalls(begin, end);
        if (Sector_NumWallsGet(s) > 0) Sector_Update(s);
        if (sound) {
            // Partners would no longer run back along the flipped walls: flip the loop back.
            Edit_FlipWalls(begin, end);
            if (Sector_NumWallsGet(s) > 0) Sector_Update(s);
        }
        counts->flips++;
        what = "flip walls " + std::to_string(begin) + " .. " + std::to_string(end - 1) + " of sector " +
               std::to_string(s);
    } else {
        // Trace from a white wall and commit the candidate as the editor does.
        int w = random->Below(walls);
        if (Wall_NextWallGet(w) == -1) {
            int end = Edit_WhiteLineScan(w);
            counts->scans++;
            if (end >= walls) {
                for (int k = walls; k < end; k++) {
                    Wall_NextWallSet(Wall_NextWallGet(k), k);
                    Wall_NextSectorSet(Wall_NextWallGet(k), sectors);
                }
                Wall_NumWallsSet(end);
                Sector_NumSectorsSet(sectors + 1);
                counts->scansAccepted++;
            }
        }
        what = "white line scan from wall " + std::to_string(w);
    }
    return what;
}

// The middle of a sector's points: where the camera is put back when it has left every sector.
void SectorMiddle(int s, double* x, double* z) {
    double sx = 0.0;
    double sz = 0.0;
    int count = Sector_NumWallsGet(s);
    for (int k = 0; k < count; k++) {
        sx += Wall_PointXGet(Sector_FirstWallGet(s) + k);
        sz += Wall_PointZGet(Sector_FirstWallGet(s) + k);
    }
    *x = count > 0 ? sx / count : 0.0;
    *z = count > 0 ? sz / count : 0.0;
}

// What happens between two edits in a session: a step of the walk, a hit scan along the view
// and now and then a frame of the 3D or the edit view.
void Between(XorShift32* random, Counts* counts, int operation) {
    int current = Sector_CurrentSectorGet();
    Vector pos;
    Position_PosGet(&pos);
    if (Sector_NumSectorsGet() > 0 && (current < 0 || random->Below(50) == 0)) {
        int s = random->Below(Sector_NumSectorsGet());
        SectorMiddle(s, &pos.x, &pos.z);
        pos.y = Sector_FloorYPosGet(s, pos.x, pos.z) + 40.0;
        Position_PosSet(&pos);
        current = s;
        MoveColl_SectorUpdate(pos.x, pos.z, &current);
        Sector_CurrentSectorSet(current);
    }
    double heading = random->Below(360) * PI / 180.0;
    Vector velocity = {std::sin(heading) * 6.0, 0.0, -std::cos(heading) * 6.0};
    Vector moved = MoveColl_Move(pos, velocity);
    Position_PosSet(&moved);
    MoveColl_SectorUpdate(moved.x, moved.z, &current);
    Sector_CurrentSectorSet(current);
    counts->moves++;
    if (current >= 0) {
        double floor = 0.0;
        double ceiling = 0.0;
        MoveColl_HeightRangeGet(current, moved.x, moved.z, &floor, &ceiling);
        Vector direction = {std::sin(heading), (random->Below(3) - 1) * 0.3, -std::cos(heading)};
        Vector point;
        int sector = -1;
        int wall = -1;
        MoveColl_HitScan(&moved, current, &direction, &point, &sector, &wall);
        counts->hitScans++;
    }
    if (operation % FRAME_EVERY == 0) {
        bool edit = (operation / FRAME_EVERY) % 2 == 1;
        Scene_EditModeSet(edit ? 1 : 0);
        Scene_RenderModeSet(edit ? RENDER_MODE_EDIT : RENDER_MODE_3D);
        Edit_SectorHighlightSet(random->Below(Sector_NumSectorsGet()));
        Edit_WallHighlightSet(random->Below(Wall_NumWallsGet()));
        Scene_Begin();
        Scene_Render();
        Scene_End();
        counts->frames++;
    }
}

// Where two level files differ first: "" when they are the same, else the record and the byte.
std::string BytesDifference(const Bytes& a, const Bytes& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) at++;
    std::string result;
    if (at < a.size() || at < b.size()) {
        size_t sectors = static_cast<size_t>(Fixture_U16At(a, 20));
        size_t wallsAt = 22 + 40 * sectors;
        size_t walls = static_cast<size_t>(Fixture_U16At(a, wallsAt));
        size_t spritesAt = wallsAt + 2 + 32 * walls;
        result = "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
                 std::to_string(at);
        if (at < 22) {
            result += " (header)";
        } else if (at < wallsAt) {
            result += " (sector " + std::to_string((at - 22) / 40) + ", byte " + std::to_string((at - 22) % 40) + ")";
        } else if (at < spritesAt) {
            result += " (wall " + std::to_string((at - wallsAt - 2) / 32) + ", byte " +
                      std::to_string((at - wallsAt - 2) % 32) + ")";
        } else {
            result += " (sprite " + std::to_string((at - spritesAt - 2) / 44) + ", byte " +
                      std::to_string((at - spritesAt - 2) % 44) + ")";
        }
    }
    return result;
}

class TopologyRandom : public RebuildLevelTest {
protected:
    void TearDown() override {
        Scene_EditModeSet(0);
        Scene_RenderModeSet(RENDER_MODE_3D);
        RebuildLevelTest::TearDown();
    }

    // Saves the edited level, loads it again (with nothing to repair) and saves it once more:
    // the two files are the same. Edits change the sectors' shapes and leave the sprites in the
    // lists they were in; the loader puts each sprite in the sector holding it, so first every
    // sprite is put where it stands, as the editor does after its structural edits.
    void RoundTrip(const std::string& when) {
        for (int sprite = 0; sprite < MAX_SPRITES; sprite++) {
            if (Sprite_SectorGet(sprite) != MAX_SECTORS) Sprite_PosSet(sprite, Sprite_PosGet(sprite));
        }
        std::string edited = dir.File("edited.map");
        std::string again = dir.File("again.map");
        ASSERT_EQ(1, MAPFile_SaveMAP(edited.c_str())) << when << ": " << MAPFile_ErrorGet();
        ASSERT_EQ(1, MAPFile_LoadMAP(edited.c_str())) << when << ": " << MAPFile_ErrorGet();
        EXPECT_STREQ("", MAPFile_WarningsGet()) << when;
        ASSERT_EQ(1, MAPFile_SaveMAP(again.c_str())) << when << ": " << MAPFile_ErrorGet();
        ASSERT_EQ("", BytesDifference(Fixture_FileRead(edited), Fixture_FileRead(again))) << when;
    }

    // Runs the operations, reloading the level whenever too little of it is left. A sound level
    // is held to every storage invariant as well.
    void Run(const char* name, uint32_t seed, bool sound) {
        ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
        const std::string warnings = MAPFile_WarningsGet();
        char reason[256];
        if (sound) {
            ASSERT_EQ(1, Edit_CheckStorage(reason, sizeof(reason))) << "as loaded: " << reason;
        }
        ASSERT_EQ("", LevelLinks_Fault()) << "as loaded";
        XorShift32 random{seed};
        Counts counts;
        // On a sound level every operation is compared with the level before it, by the checker's
        // content keys: one that adds a shape the editor refuses is taken back as the editor does
        // (and must give the level of before), and none may add any other finding.
        std::unique_ptr<WorldSnapshot> before(new WorldSnapshot);
        std::unique_ptr<WorldSnapshot> after(new WorldSnapshot);
        std::unique_ptr<uint64_t[]> keys(new uint64_t[MAPCHECK_MAX_KEYS]);
        int keyCount = 0;
        if (sound) {
            MapCheck_World();
            keyCount = MapCheck_KeysGet(keys.get(), MAPCHECK_MAX_KEYS);
        }
        for (int i = 0; i < OPERATIONS; i++) {
            if (Sector_NumSectorsGet() < 3 || Wall_NumWallsGet() > MAX_WALLS - 64) {
                RoundTrip("before reload " + std::to_string(counts.loads));
                if (HasFatalFailure()) return;
                ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
                ASSERT_EQ(warnings, MAPFile_WarningsGet());
                counts.loads++;
                if (sound) {
                    MapCheck_World();
                    keyCount = MapCheck_KeysGet(keys.get(), MAPCHECK_MAX_KEYS);
                }
            }
            if (sound) Snapshot_Take(before.get());
            std::string what = OperationApply(&random, &counts, sound);
            ASSERT_EQ("", LevelLinks_Fault()) << "operation " << i << " (" << what << ")";
            if (sound) {
                ASSERT_EQ(1, Edit_CheckStorage(reason, sizeof(reason)))
                    << "operation " << i << " (" << what << "): " << reason;
                MapCheck_World();
                bool refused = false;
                for (int f = 0; f < MapCheck_CountGet(); f++) {
                    const MapCheckFinding* finding = MapCheck_FindingGet(f);
                    if (!MapCheck_FindingIsNewGet(f, keys.get(), keyCount) || FindingAllowed(finding->kind)) continue;
                    ASSERT_TRUE(FindingRefused(finding->kind))
                        << "operation " << i << " (" << what << ") adds " << MapCheck_KindNameGet(finding->kind) << ": "
                        << finding->message;
                    refused = true;
                }
                if (refused) {
                    ASSERT_EQ(1, Snapshot_Restore(before.get())) << "operation " << i << " (" << what << ")";
                    Snapshot_Take(after.get());
                    after->currentSector = before->currentSector;
                    ASSERT_EQ(0, std::memcmp(after.get(), before.get(), sizeof(WorldSnapshot)))
                        << "operation " << i << " (" << what << ") taken back";
                    counts.takenBack++;
                    MapCheck_World();
                }
                keyCount = MapCheck_KeysGet(keys.get(), MAPCHECK_MAX_KEYS);
            }
            Between(&random, &counts, i);
        }
        RoundTrip("at the end");
        // Every kind of operation ran many times.
        EXPECT_GT(counts.inserted, OPERATIONS / 5);
        EXPECT_GT(counts.deleted, OPERATIONS / 10);
        EXPECT_GT(counts.firstWalls, OPERATIONS / 10);
        EXPECT_GT(counts.sectorsDeleted, OPERATIONS / 40);
        EXPECT_GT(counts.relinked, OPERATIONS / 40);
        EXPECT_GT(counts.flips, OPERATIONS / 40);
        EXPECT_GT(counts.scans, 0);
        EXPECT_GT(counts.loads, 0);
        EXPECT_EQ(counts.moves, OPERATIONS);
        EXPECT_GT(counts.hitScans, OPERATIONS / 2);
        EXPECT_GT(counts.frames, OPERATIONS / FRAME_EVERY - 1);
        if (sound) {
            EXPECT_GT(counts.takenBack, 0);
        }
    }
};

TEST_F(TopologyRandom, TheDemoLevelStaysSoundThroughThousandsOfOperations) {
    ArchiveOpen(DemoArchive_Build());
    Run("DEMO1.MAP", 0x9e3779b9u, true);
}

TEST_F(TopologyRandom, AGridOfRoomsStaysSoundThroughThousandsOfOperations) {
    ArchiveOpen(GrpFixture_Build({{"GRID.MAP", MapFixture_Build(BigLevel_Build(25, 2))}}));
    Run("GRID.MAP", 0x2545f491u, true);
}

// Levels as mappers made them: every kind of flaw is there, and none leads outside the stores.
void FlawedLevelArchive(uint32_t seed, int overlapping, const char* name, Bytes* archive) {
    FlawedLevelOptions options;
    options.seed = seed;
    options.overlapping = overlapping;
    FlawedLevelCounts made;
    MapLevel level = FlawedLevel_Build(options, &made);
    EXPECT_GT(made.partnersOneSided, 0);
    EXPECT_GT(made.partnersNamingOther, 0);
    EXPECT_GT(made.pointsDiffer, 0);
    EXPECT_GT(made.foreignSectors, 0);
    EXPECT_GT(made.twoWallSectors, 0);
    EXPECT_GT(made.spritesPast, 0);
    EXPECT_EQ(overlapping, made.overlapping);
    *archive = GrpFixture_Build({{name, MapFixture_Build(level)}});
}

TEST_F(TopologyRandom, AFlawedLevelKeepsEveryLinkInsideTheStoresAndSavesToALevelThatLoads) {
    Bytes archive;
    FlawedLevelArchive(0x51ed270bu, 0, "FLAWED.MAP", &archive);
    ArchiveOpen(archive);
    Run("FLAWED.MAP", 0x85ebca6bu, false);
}

// Some rooms' wall ranges run on over the next room's walls as well.
TEST_F(TopologyRandom, AFlawedLevelWithOverlappingRangesKeepsEveryLinkInsideTheStoresAndSavesToALevelThatLoads) {
    Bytes archive;
    FlawedLevelArchive(0x0badf00du, 4, "FLAWED2.MAP", &archive);
    ArchiveOpen(archive);
    Run("FLAWED2.MAP", 0xc2b2ae35u, false);
}

// With the two flaws the loader repairs as well: the repairs are named, then the same.
TEST_F(TopologyRandom, AFlawedLevelTheLoaderRepairsKeepsEveryLinkInsideTheStores) {
    FlawedLevelOptions options;
    options.seed = 0x7f4a7c15u;
    options.rooms = 30;
    options.repairable = true;
    FlawedLevelCounts made;
    MapLevel level = FlawedLevel_Build(options, &made);
    ASSERT_GT(made.halfSet, 0);
    ASSERT_EQ(made.startPast, 1);
    ArchiveOpen(GrpFixture_Build({{"REPAIRED.MAP", MapFixture_Build(level)}}));
    ASSERT_EQ(1, MAPFile_LoadMAP("REPAIRED.MAP")) << MAPFile_ErrorGet();
    const std::string warnings = MAPFile_WarningsGet();
    int lines = 1;
    for (char c : warnings) lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(made.halfSet + made.startPast + made.spritesPast, lines) << warnings;
    EXPECT_NE(std::string::npos, warnings.find("start sector ")) << warnings;
    EXPECT_EQ(0, Sector_StartSectorGet());  // the start position is in the first room
    Run("REPAIRED.MAP", 0x3c6ef372u, false);
}

}  // namespace
