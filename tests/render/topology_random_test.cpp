// Thousands of topology operations chosen by a fixed seed on whole levels loaded from an
// archive, with the storage check after every one. Loading creates textures, hence the GL
// context.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/mapfile.h"
#include "morvane/morvane.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "common/demo_archive.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_grp.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"

namespace {

constexpr int OPERATIONS = 3000;

// xorshift32: the same sequence on every platform and library.
struct Random {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }
};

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
    int scans = 0;
    int scansAccepted = 0;
    int loads = 0;
};

// One operation on the loaded world; returns a description for failure messages.
std::string OperationApply(Random* random, Counts* counts) {
    int walls = Wall_NumWallsGet();
    int sectors = Sector_NumSectorsGet();
    int pick = random->Below(100);
    std::string what;
    if (pick < 35) {
        // Split a wall at a quarter, half or three quarters of its length.
        int w = random->Below(walls);
        int next = Wall_NextPointGet(w);
        double t = (1 + random->Below(3)) / 4.0;
        double x = Wall_PointXGet(w) + (Wall_PointXGet(next) - Wall_PointXGet(w)) * t;
        double z = Wall_PointZGet(w) + (Wall_PointZGet(next) - Wall_PointZGet(w)) * t;
        counts->inserted += Edit_InsertPoint(w, x, z);
        what = "insert point on wall " + std::to_string(w);
    } else if (pick < 65) {
        // Mostly keep loops at three points or more; now and then shrink one below that.
        int w = random->Below(walls);
        if (LoopLength(w) > 3 || random->Below(10) == 0) {
            Edit_DeletePoint(w);
            counts->deleted++;
        }
        what = "delete point " + std::to_string(w);
    } else if (pick < 80) {
        int s = random->Below(sectors);
        int w = Sector_FirstWallGet(s) + random->Below(Sector_NumWallsGet(s));
        counts->firstWalls += Edit_FirstWallSet(s, w);
        what = "first wall " + std::to_string(w) + " of sector " + std::to_string(s);
    } else if (pick < 85) {
        int s = random->Below(sectors);
        Edit_DeleteSector(s);
        counts->sectorsDeleted++;
        what = "delete sector " + std::to_string(s);
    } else if (pick < 92) {
        int w = random->Below(walls);
        Edit_CheckSectorPointer(w, Wall_SectorGet(w));
        counts->relinked++;
        what = "check sector pointer of wall " + std::to_string(w);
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
                Sprite_SectorHeadSpriteSet(sectors, -1);
                counts->scansAccepted++;
            }
        }
        what = "white line scan from wall " + std::to_string(w);
    }
    return what;
}

class TopologyRandom : public ::testing::Test {
protected:
    HeadlessSurface host{};
    ScopedTempDir dir;

    void SetUp() override {
        SceneRect rect{0, 64, 64, 0};
        Morvane_Init(HeadlessGL_Surface(&host, 64, 64), &rect);
        GRPFile_Init();
    }
    void TearDown() override {
        MAPFile_UnloadMAP();
        ARTFile_DeInit();
        Morvane_DeInit();
        GRPFile_Close();
        GRPFile_DeInit();
        HeadlessGL_SurfaceRelease(&host);
    }

    // Writes the archive and opens it with its tiles.
    void ArchiveOpen(const Bytes& archive) {
        std::string path = dir.File("topology.grp");
        ASSERT_EQ(1, Fixture_FileWrite(path, archive));
        ASSERT_EQ(1, GRPFile_Open(path.c_str()));
        ARTFile_Init();
    }

    // Runs the operations, reloading the level whenever too little of it is left.
    void Run(const char* name, uint32_t seed) {
        ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
        char reason[256];
        ASSERT_EQ(1, Edit_CheckStorage(reason, sizeof(reason))) << "as loaded: " << reason;
        Random random{seed};
        Counts counts;
        for (int i = 0; i < OPERATIONS; i++) {
            if (Sector_NumSectorsGet() < 3 || Wall_NumWallsGet() > MAX_WALLS - 64) {
                ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
                counts.loads++;
            }
            std::string what = OperationApply(&random, &counts);
            ASSERT_EQ(1, Edit_CheckStorage(reason, sizeof(reason)))
                << "operation " << i << " (" << what << "): " << reason;
        }
        // Every kind of operation ran many times.
        EXPECT_GT(counts.inserted, OPERATIONS / 5);
        EXPECT_GT(counts.deleted, OPERATIONS / 10);
        EXPECT_GT(counts.firstWalls, OPERATIONS / 10);
        EXPECT_GT(counts.sectorsDeleted, OPERATIONS / 40);
        EXPECT_GT(counts.relinked, OPERATIONS / 40);
        EXPECT_GT(counts.scans, 0);
        EXPECT_GT(counts.loads, 0);
    }
};

TEST_F(TopologyRandom, TheDemoLevelStaysSoundThroughThousandsOfOperations) {
    ArchiveOpen(DemoArchive_Build());
    Run("DEMO1.MAP", 0x9e3779b9u);
}

TEST_F(TopologyRandom, AGridOfRoomsStaysSoundThroughThousandsOfOperations) {
    ArchiveOpen(GrpFixture_Build({{"GRID.MAP", MapFixture_Build(BigLevel_Build(25, 2))}}));
    Run("GRID.MAP", 0x2545f491u);
}

}  // namespace
