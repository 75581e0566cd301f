// Deleting a sector or a point clears the links of walls of other sectors that faced what went;
// those walls must be built again as one-sided walls, so that the level draws as a full rebuild
// draws it. Each sector and each point of a level is deleted in turn from the loaded level.
// Loading creates textures, hence the GL context.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/demo_archive.h"
#include "common/fixture_grp.h"
#include "common/headless_gl.h"
#include "morvane/artfile.h"
#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/mapfile.h"
#include "morvane/morvane.h"
#include "morvane/sector.h"
#include "morvane/wall.h"
#include "support/fixture_flawedlevel.h"
#include "support/geometry_rebuild.h"
#include "support/tempdir.h"

namespace {

class TopologyRebuild : public RebuildLevelTest {
protected:
    // Loads the level afresh for each sector and each wall, deletes that sector or the wall's
    // point, and compares the built geometry with a full rebuild.
    void EachDeletionBuildsWhatItChanged(const char* name) {
        ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
        const int sectors = Sector_NumSectorsGet();
        const int walls = Wall_NumWallsGet();
        for (int s = 0; s < sectors; s++) {
            ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
            Edit_DeleteSector(s);
            ASSERT_EQ("", GeometryAgainstRebuild()) << name << ": sector " << s << " deleted";
        }
        for (int w = 0; w < walls; w++) {
            ASSERT_EQ(1, MAPFile_LoadMAP(name)) << MAPFile_ErrorGet();
            Edit_DeletePoint(w);
            ASSERT_EQ("", GeometryAgainstRebuild()) << name << ": the point of wall " << w << " deleted";
        }
    }
};

TEST_F(TopologyRebuild, DeletingASectorOrAPointOfTheDemoLevelBuildsTheWallsThatFacedIt) {
    ArchiveOpen(DemoArchive_Build());
    EachDeletionBuildsWhatItChanged("DEMO1.MAP");
}

TEST_F(TopologyRebuild, DeletingASectorOrAPointOfAFlawedLevelBuildsTheWallsThatFacedIt) {
    FlawedLevelOptions options;
    options.seed = 7;
    ArchiveOpen(GrpFixture_Build({{"FLAWED.MAP", MapFixture_Build(FlawedLevel_Build(options))}}));
    EachDeletionBuildsWhatItChanged("FLAWED.MAP");
}

}  // namespace
