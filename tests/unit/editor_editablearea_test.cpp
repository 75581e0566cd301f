// The editable area of the 2D editor: a level reaching far beyond -4096 .. 4096 world units is
// reached and edited out there (split, insert and delete, drawings, up to the file's largest
// coordinates), and a point outside the area is refused, never moved onto its edge.
#include "support/editmode_world.h"

#include "model/refusal.h"
#include "support/fixture_farlevel.h"

namespace {

constexpr double AREA_MARGIN = 65536.0;      // world units the area reaches past the level's bounds
constexpr double FILE_MAX = 134217727.9375;  // world units the file's 32-bit coordinates reach

class EditableArea : public EditModeWorld {
protected:
    void SetUp() override {
        EditModeWorld::SetUp();
        Load(FarLevel_Build());
        Refusal_Clear();
    }

    int SectorAt(double x, double z) {
        int sector = -1;
        MoveColl_SectorUpdate(x, z, &sector);
        return sector;
    }
};

TEST_F(EditableArea, TheAreaCoversTheLevelAndAMarginWithinTheFilesRange) {
    double minX, minZ, maxX, maxZ;
    Edit_AreaGet(&minX, &minZ, &maxX, &maxZ);
    EXPECT_EQ(minX, -4096 - AREA_MARGIN);
    EXPECT_EQ(minZ, FAR_LEVEL_OUT_Z - AREA_MARGIN);
    EXPECT_EQ(maxX, FILE_MAX);
    EXPECT_EQ(maxZ, FILE_MAX);
    // The cursor's point is the point under it, wherever the view is.
    CameraAt(FAR_LEVEL_OUT_X + 100, FAR_LEVEL_OUT_Z + 100);
    CursorAt(FAR_LEVEL_OUT_X + 37, FAR_LEVEL_OUT_Z + 11);
    Key(KEY_SPACE, FAR_LEVEL_OUT_X + 37, FAR_LEVEL_OUT_Z + 11);
    EXPECT_EQ(Wall_PointXGet(Wall_NumWallsGet()), FAR_LEVEL_OUT_X + 32);  // snapped to 16
    EXPECT_EQ(Wall_PointZGet(Wall_NumWallsGet()), FAR_LEVEL_OUT_Z + 16);
}

TEST_F(EditableArea, ASplitFarOutDividesTheRoomAndItsSprite) {
    const double x = FAR_LEVEL_OUT_X;
    const double z = FAR_LEVEL_OUT_Z;
    CameraAt(x + 128, z + 128);
    Draw({{x, z}, {x + FAR_LEVEL_SIDE, z + FAR_LEVEL_SIDE}});
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    ASSERT_EQ(Sector_NumSectorsGet(), 5);
    // The sprite at (x + 200, z + 60) lies in the north-east half.
    int half = SectorAt(x + 200, z + 60);
    ASSERT_NE(half, -1);
    EXPECT_EQ(Sprite_SectorGet(0), half);
    EXPECT_EQ(Sector_NumWallsGet(half), 3);
    EXPECT_NE(SectorAt(x + 60, z + 200), half);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditableArea, InsertAndDeleteFarOutActOnTheWallUnderTheCursor) {
    const double x = FAR_LEVEL_OUT_X + FAR_LEVEL_SIDE;  // room 2
    const double z = FAR_LEVEL_OUT_Z;
    CameraAt(x + 128, z + 128);
    const int walls = Wall_NumWallsGet();
    Key(KEY_INSERT, x + 96, z + 1);  // the north wall, snapped to (x + 96, z)
    ASSERT_EQ(Wall_NumWallsGet(), walls + 1);
    int sector = SectorAt(x + 128, z + 128);
    EXPECT_EQ(Sector_NumWallsGet(sector), 5);
    Key(KEY_DELETE, x + 100, z + 1);  // the wall now starting at the inserted point
    EXPECT_EQ(Wall_NumWallsGet(), walls);
    EXPECT_EQ(Sector_NumWallsGet(SectorAt(x + 128, z + 128)), 4);
    EXPECT_EQ(Refusal_CountGet(), 0);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditableArea, DrawingsFarOutAndAgainstTheFilesLimitCloseIntoSectors) {
    static const WorldPoint corners[][3] = {
        {{70000, -40000}, {70064, -40000}, {70064, -39936}},
        {{134217600, 134217008}, {134217712, 134217008}, {134217712, 134217104}},
    };
    int sectors = Sector_NumSectorsGet();
    for (const auto& c : corners) {
        SCOPED_TRACE(c[0]);
        CameraAt(c[1].x, c[1].z);
        Draw({c[0], c[1], c[2], c[0]});
        ASSERT_EQ(Sector_NumSectorsGet(), ++sectors);
        std::vector<WorldPoint> points = LoopPoints(Sector_FirstWallGet(sectors - 1));
        ASSERT_EQ(points.size(), 3u);
        for (const WorldPoint& p : points) {
            EXPECT_TRUE(p == c[0] || p == c[1] || p == c[2]) << p;
        }
    }
    EXPECT_EQ(Refusal_CountGet(), 0);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditableArea, PointsOutsideTheAreaAreRefusedAndNeverMovedToItsEdge) {
    const int walls = Wall_NumWallsGet();
    const int sectors = Sector_NumSectorsGet();
    // Space presses far west of the area, as at its edge: nothing is built, each is refused.
    CameraAt(-60000, 0);
    static const WorldPoint west[] = {{-80000, 0}, {-80000, 160}, {-80160, 160}, {-80000, 0}};
    for (const WorldPoint& p : west) Key(KEY_SPACE, p);
    EXPECT_EQ(Refusal_CountGet(), 4);
    EXPECT_NE(Refusal_LastGet().find("outside the editable area"), std::string::npos);
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);

    // Past the file's largest coordinate: a drawing begun inside goes on without the point.
    Refusal_Clear();
    const double edge = FAR_LEVEL_EDGE_X + FAR_LEVEL_SIDE;
    CameraAt(edge, 134217000);
    Key(KEY_SPACE, edge + 128, 134217000);
    ASSERT_NE(EditMode_DrawingEndGet(), -1);
    const int end = EditMode_DrawingEndGet();
    Key(KEY_SPACE, edge + 300, 134217000);
    EXPECT_EQ(Refusal_CountGet(), 1);
    EXPECT_EQ(Refusal_LastGet(),
              "The point (134217776, 134216992) lies outside the editable area, which reaches from -69632 to "
              "134217727.9375 along x and from -115536 to 134217727.9375 along z (world units).");
    EXPECT_EQ(EditMode_DrawingEndGet(), end);
    Key(KEY_ESCAPE, 0, 0);

    // A dragged point stops where it was inside; the refusal is said once a drag.
    Refusal_Clear();
    const int corner = Sector_FirstWallGet(3) + 1;  // the north-east corner of the edge room
    ASSERT_EQ(Wall_PointXGet(corner), edge);
    CameraAt(edge, FAR_LEVEL_EDGE_Z);
    CursorAt(edge, FAR_LEVEL_EDGE_Z);
    Input_LiveButtonSet(0, 1);
    Frame();
    CursorAt(edge + 192, FAR_LEVEL_EDGE_Z);  // inside
    Frame();
    EXPECT_EQ(Wall_PointXGet(corner), edge + 192);
    for (int i = 1; i <= 3; ++i) {
        CursorAt(edge + 192 + 100 * i, FAR_LEVEL_EDGE_Z);  // outside
        Frame();
    }
    Input_LiveButtonSet(0, 0);
    Frame();
    EXPECT_EQ(Wall_PointXGet(corner), edge + 192);
    EXPECT_EQ(Refusal_CountGet(), 1);

    EXPECT_EQ(Wall_NumWallsGet(), walls);
    EXPECT_EQ(Sector_NumSectorsGet(), sectors);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditableArea, PanningKeepsTheViewsCentreInTheArea) {
    CameraAt(FILE_MAX - 100, 0);
    Edit_ScaleSet(0.001);  // a pixel is a thousand units
    Input_LiveCursorSet(EDITMODE_VIEW_WIDTH / 2 + 300, EDITMODE_VIEW_HEIGHT / 2 - 300);
    Input_LiveButtonSet(1, 1);
    Frame();
    Input_LiveButtonSet(1, 0);
    Frame();
    EXPECT_EQ(Position_PosXGet(), FILE_MAX);
    EXPECT_EQ(Position_PosZGet(), FAR_LEVEL_OUT_Z - AREA_MARGIN);  // 300000 units north: held at the edge
}

}  // namespace
