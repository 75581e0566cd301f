// The picks model: the pick sites set the records picked in the core and the info windows follow
// by listening, one announcement per pick that never marks the level modified.
#include "find/find.h"
#include "find/goto.h"
#include "model/infowindows.h"
#include "model/picks.h"
#include "model/refusal.h"
#include "model/step.h"
#include "support/rooms_world.h"

namespace {

class EditorPicks : public EditModeWorld {
protected:
    void SetUp() override {
        EditModeWorld::SetUp();
        Load(RoomsWithSprites());
        Edit_ScaleSet(0.5);
        CameraAt(384, 128);
        Sector_CurrentSectorSet(1);
        Picks_Set(PICKED_SECTOR | PICKED_WALL | PICKED_SPRITE, -1, -1, -1);
        Step_AnnouncedTake();
    }
    void ExpectShown(int sector, int wall, int sprite, const char* what) {
        EXPECT_EQ(Picks_SectorGet(), sector) << what;
        EXPECT_EQ(Picks_WallGet(), wall) << what;
        EXPECT_EQ(Picks_SpriteGet(), sprite) << what;
        EXPECT_EQ(SectorInfo_ShownGet(), sector) << what;
        EXPECT_EQ(WallInfo_ShownGet(), wall) << what;
        EXPECT_EQ(SpriteInfo_ShownGet(), sprite) << what;
    }
};

TEST_F(EditorPicks, APickNamesSomeKindsTheOthersKeepTheirsAndTheWindowsFollowWithoutMarkingModified) {
    Picks_Set(PICKED_SECTOR | PICKED_WALL | PICKED_SPRITE, 2, 9, 1);
    ExpectShown(2, 9, 1, "all three");
    EXPECT_EQ(Step_AnnouncedTake(), CHANGE_PICK);
    Picks_Set(PICKED_WALL, 0, 4, 0);
    ExpectShown(2, 4, 1, "the wall alone");
    EXPECT_EQ(Picks_ChangedGet(), PICKED_WALL);
    Picks_Set(0, 1, 1, 1);
    EXPECT_EQ(Step_AnnouncedTake(), CHANGE_PICK);  // the earlier one only: naming no kind is no pick
    ExpectShown(2, 4, 1, "no kind");
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditorPicks, TheTwoDClickAndGoToSetThePicks) {
    Drag({400, 60}, {400, 60});  // in room 1, nearest its north wall
    ExpectShown(1, 4, -1, "a click in a room");
    Drag({640, 128}, {640, 128});  // room 2's sprite: the sprite is picked, the room stays
    EXPECT_EQ(Picks_SpriteGet(), 2);
    EXPECT_EQ(SpriteInfo_ShownGet(), 2);
    ASSERT_EQ(GoTo_Record(FIND_SPRITES, 0), 1) << Refusal_LastGet();
    ExpectShown(0, -1, 0, "Go To sprite 0");
}

}  // namespace
