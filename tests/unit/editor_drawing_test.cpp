// Sector drawing with Space and Backspace, driven through the edit-mode frame: the five results
// of a drawing, the refused points and split mode. Every result is checked for storage
// soundness and for surviving a save and load byte for byte.
#include "support/editmode_world.h"

#include "model/refusal.h"
#include "model/model.h"

namespace {

class EditDrawing : public EditModeWorld {
protected:
    // The level as a save writes it.
    Bytes Saved() {
        const std::string path = dir.File("state.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
};

// An L-shaped room: 256 units square with the quarter from (128, 128) to (256, 256) cut away.
MapLevel NotchedRoomLevel() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{},
                         MapLoop({{0, 0}, {256, 0}, {256, 128}, {128, 128}, {128, 256}, {0, 256}}), {}, MapWall{});
    return level;
}

double FogEndOfShade0() { return 1024.0; }

// ---- Results ----

TEST_F(EditDrawing, ATriangleInEmptySpaceBecomesAClockwiseSectorWithDefaults) {
    Load(RoomLevel());
    // Drawn counter-clockwise away from the room; the result is turned round.
    Draw({{-192, -192}, {-192, -128}, {-128, -192}, {-192, -192}});
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    ASSERT_EQ(Wall_NumWallsGet(), 7);
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    const Sector* sector = Sector_PointerGet(1);
    EXPECT_EQ(sector->firstWall, 4);
    EXPECT_EQ(sector->numWalls, 3);
    EXPECT_GT(LoopArea2(4), 0.0);
    EXPECT_EQ(Edit_ClockDir(4), 0);
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_FLOOR), -32);
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_CEILING), 32);
    EXPECT_EQ(Sector_FloorTextureGet(1), 0);
    EXPECT_EQ(Sector_CeilingTextureGet(1), 0);
    EXPECT_EQ(Sector_ExtraGet(1), -1);
    EXPECT_EQ(sector->floor.fogEnd, FogEndOfShade0());
    EXPECT_EQ(Sprite_SectorHeadSpriteGet(1), -1);
    for (int w = 4; w < 7; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Wall_RepeatYGet(w), 8);
        EXPECT_EQ(Wall_TextureTopGet(w), 0);
        EXPECT_EQ(Wall_TextureBottomGet(w), 0);
        EXPECT_EQ(Wall_TextureMaskGet(w), 0);
        EXPECT_EQ(Wall_NextWallGet(w), -1);
        EXPECT_EQ(Wall_NextSectorGet(w), -1);
        EXPECT_EQ(Wall_PointerGet(w)->flags, 0u);
        EXPECT_EQ(Wall_PointerGet(w)->fogEnd, FogEndOfShade0());
        // 64 units long, or 90.5 on the diagonal: one repeat per 8 units.
        int next = Wall_NextPointGet(w);
        double length = std::hypot(Wall_PointXGet(next) - Wall_PointXGet(w), Wall_PointZGet(next) - Wall_PointZGet(w));
        EXPECT_EQ(Wall_RepeatXGet(w), static_cast<int>(length) / 8);
    }
    EXPECT_EQ(MoveColl_SectorInside(-176, -176, 1), 1);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditDrawing, TheSameTriangleInsideASectorBecomesAHoleInFrontOfItsWalls) {
    MapLevel level;
    MapWall looks;
    looks.tile = 5;
    looks.shade = 3;
    looks.repeatY = 16;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, looks);
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{256, 0}, {512, 0}, {512, 256}, {256, 256}}), {}, MapWall{});
    MapFixture_RedWallsLink(&level);
    Load(level);

    Draw({{64, 64}, {128, 64}, {64, 128}, {64, 64}});  // clockwise as drawn
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Wall_NumWallsGet(), 11);
    EXPECT_EQ(Sector_FirstWallGet(0), 0);
    EXPECT_EQ(Sector_NumWallsGet(0), 7);
    EXPECT_EQ(Sector_FirstWallGet(1), 7);
    EXPECT_EQ(Edit_NumLoopsOfSector(0), 2);
    // The hole is the sector's first loop, counter-clockwise, with the sector's first wall's looks.
    EXPECT_LT(LoopArea2(0), 0.0);
    EXPECT_EQ(LoopPoints(0).size(), 3u);
    EXPECT_EQ(LoopPoints(3), (std::vector<WorldPoint>{{0, 0}, {256, 0}, {256, 256}, {0, 256}}));
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(Wall_TextureTopGet(w), 5);
        EXPECT_EQ(Wall_ShadeGet(w), 3);
        EXPECT_EQ(Wall_RepeatYGet(w), 16);
        EXPECT_EQ(Wall_NextWallGet(w), -1);
    }
    // The red pair between the rooms follows the renumbering.
    EXPECT_EQ(Wall_NextWallGet(4), 10);
    EXPECT_EQ(Wall_NextWallGet(10), 4);
    EXPECT_EQ(MoveColl_SectorInside(72, 72, 0), 0);
    EXPECT_EQ(MoveColl_SectorInside(200, 200, 0), 1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditDrawing, ALoopThroughANeighboursPointsCopiesItAndSharesItsWall) {
    MapLevel level;
    MapSector room;
    room.floorZ = 16 * 256;       // world height -16
    room.ceilingZ = -80 * 256;    // world height 80
    room.floorStat = 0x2;         // sloped
    room.floorSlope = 32 * 16;
    room.floorShade = 5;
    room.ceilingShade = -3;
    room.floorTile = 7;
    room.ceilingTile = 9;
    room.floorPanningX = 11;
    room.floorPanningY = 13;      // not taken
    room.floorPalette = 2;        // not taken
    room.visibility = 4;          // not taken
    room.loTag = 21;              // not taken
    MapWall looks;
    looks.tile = 6;
    looks.maskTile = 8;
    looks.shade = 2;
    looks.repeatY = 12;
    looks.stat = 0x40;            // hitscan
    MapFixture_SectorAdd(&level, room, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, looks);
    Load(level);

    Draw({{256, 0}, {384, 0}, {384, 256}, {256, 256}, {256, 0}});
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    const Sector* made = Sector_PointerGet(1);
    const Sector* from = Sector_PointerGet(0);
    EXPECT_EQ(made->floor.height, from->floor.height);
    EXPECT_EQ(made->ceiling.height, from->ceiling.height);
    EXPECT_EQ(made->floor.slope, from->floor.slope);
    EXPECT_EQ(made->floor.flags, from->floor.flags);
    EXPECT_EQ(made->floor.shade, 5);
    EXPECT_EQ(made->ceiling.shade, -3);
    EXPECT_EQ(made->ceiling.fogStart, from->ceiling.fogStart);
    EXPECT_EQ(made->floor.texture, 7);
    EXPECT_EQ(made->ceiling.texture, 9);
    EXPECT_EQ(made->floor.panningX, 11);
    EXPECT_EQ(made->floor.panningZ, 0);
    EXPECT_EQ(made->floor.palette, 0);
    EXPECT_EQ(made->visibility, 0);
    EXPECT_EQ(made->loTag, 0);
    EXPECT_EQ(made->extra, -1);
    EXPECT_GT(LoopArea2(made->firstWall), 0.0);

    // The new wall from (256, 256) to (256, 0) faces the room's wall 1 the other way.
    int shared = -1;
    for (int w = made->firstWall; w < made->firstWall + made->numWalls; ++w) {
        EXPECT_EQ(Wall_TextureTopGet(w), 6);
        EXPECT_EQ(Wall_TextureMaskGet(w), 8);
        EXPECT_EQ(Wall_ShadeGet(w), 2);
        EXPECT_EQ(Wall_RepeatYGet(w), 12);
        EXPECT_EQ(Wall_HitscanGet(w), 1);
        if (Wall_NextWallGet(w) != -1) shared = w;
    }
    ASSERT_NE(shared, -1);
    EXPECT_EQ(Wall_NextWallGet(shared), 1);
    EXPECT_EQ(Wall_NextSectorGet(shared), 0);
    EXPECT_EQ(Wall_NextWallGet(1), shared);
    EXPECT_EQ(Wall_NextSectorGet(1), 1);
    EXPECT_EQ((WorldPoint{Wall_PointXGet(shared), Wall_PointZGet(shared)}), (WorldPoint{256, 256}));
    ExpectSoundAndSavedAlike();
}

TEST_F(EditDrawing, APathAcrossASectorSplitsItAndItsSpritesFollowTheirSide) {
    MapLevel level = RowLevel(2);
    level.sprites.push_back(MapSpriteAt(50, 200, 0));   // below the path
    level.sprites.push_back(MapSpriteAt(200, 40, 0));   // above it
    level.sprites.push_back(MapSpriteAt(400, 100, 1));  // in the neighbour
    Load(level);

    Draw({{0, 0}, {128, 64}});
    EXPECT_EQ(EditMode_SplitModeGet(), 1);
    EXPECT_EQ(EditMode_SplitSectorGet(), 0);
    Draw({{256, 256}});

    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ASSERT_EQ(Sector_NumSectorsGet(), 3);  // the neighbour is now 0, the two parts 1 and 2
    EXPECT_EQ(LoopPoints(Sector_FirstWallGet(1)),
              (std::vector<WorldPoint>{{0, 0}, {128, 64}, {256, 256}, {0, 256}}));
    EXPECT_EQ(LoopPoints(Sector_FirstWallGet(2)),
              (std::vector<WorldPoint>{{256, 256}, {128, 64}, {0, 0}, {256, 0}}));
    // The path is a two-sided wall between the parts, both ways.
    int a = Sector_FirstWallGet(1);
    int b = Sector_FirstWallGet(2);
    EXPECT_EQ(Wall_NextSectorGet(a), 2);
    EXPECT_EQ(Wall_NextSectorGet(a + 1), 2);
    EXPECT_EQ(Wall_NextSectorGet(b), 1);
    EXPECT_EQ(Wall_NextWallGet(Wall_NextWallGet(a)), a);
    // The neighbour's left wall now faces the upper part.
    EXPECT_EQ(Wall_NextSectorGet(3), 2);
    EXPECT_EQ(SpritesIn(0), 1);
    EXPECT_EQ(SpritesIn(1), 1);
    EXPECT_EQ(SpritesIn(2), 1);
    EXPECT_EQ(Sprite_PosXGet(Sprite_SectorHeadSpriteGet(1)), 50.0);
    EXPECT_EQ(Sprite_PosXGet(Sprite_SectorHeadSpriteGet(2)), 200.0);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditDrawing, APathFromTheOuterLoopToAHoleJoinsThemIntoOneLoop) {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {512, 0}, {512, 512}, {0, 512}}),
                         {MapLoop({{192, 192}, {192, 320}, {320, 320}, {320, 192}})}, MapWall{});
    level.sprites.push_back(MapSpriteAt(100, 300, 0));
    Load(level);

    Draw({{0, 0}, {192, 192}});
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    ASSERT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(Wall_NumWallsGet(), 10);
    EXPECT_EQ(Edit_NumLoopsOfSector(0), 1);
    EXPECT_EQ(LoopPoints(0), (std::vector<WorldPoint>{{0, 0}, {192, 192}, {192, 320}, {320, 320}, {320, 192},
                                                        {192, 192}, {0, 0}, {512, 0}, {512, 512}, {0, 512}}));
    for (int w = 0; w < 10; ++w) EXPECT_EQ(Wall_NextWallGet(w), -1) << w;
    EXPECT_EQ(MoveColl_SectorInside(256, 256, 0), 0);
    EXPECT_EQ(MoveColl_SectorInside(100, 300, 0), 1);
    EXPECT_EQ(SpritesIn(0), 1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    ExpectSoundAndSavedAlike();
}

// ---- Drawings that would not leave a sound level ----

// Each drawing is refused with its reason at its last point, changes nothing and stays open:
// Backspace takes back its last point as before.
TEST_F(EditDrawing, ALoopOrPathThatWouldNotGiveASoundSectorIsRefusedAndTheDrawingStaysOpen) {
    static const struct {
        const char* what;
        MapLevel (*level)();
        std::vector<WorldPoint> points;  // the last one is refused
        const char* reason;              // the reason's beginning
    } cases[] = {
        {"a loop inside the room touching its wall between two points", RoomLevel,
         {{64, 64}, {128, 0}, {192, 64}, {64, 64}}, "The drawing meets the walls of sector 0"},
        {"a loop inside the room touching its corner", RoomLevel, {{64, 64}, {256, 0}, {192, 64}, {64, 64}},
         "The drawing would lie over sector 0"},
        {"a free-standing loop around the room", RoomLevel, {{-64, -64}, {320, -64}, {320, 320}, {-64, 320}, {-64, -64}},
         "The drawing encloses walls of sector 0"},
        {"a loop from outside across the room's wall", RoomLevel, {{-64, 64}, {128, 64}, {-64, 128}, {-64, 64}},
         "The drawing crosses or touches a wall of sector 0"},
        {"a bow-tie", RoomLevel, {{-256, -256}, {-128, -128}, {-128, -256}, {-256, -128}, {-256, -256}},
         "The drawing crosses itself"},
        {"three points on one line, folding back", RoomLevel,
         {{-256, -256}, {-192, -256}, {-128, -256}, {-256, -256}}, "The drawing crosses itself"},
        {"a split path leaving the room", RoomLevel, {{0, 0}, {128, 128}, {320, 128}},
         "The split path leaves sector 0"},
        {"a split path ending on a wall between two points", RoomLevel, {{0, 0}, {128, 128}, {128, 256}},
         "The split path leaves sector 0 or runs along its edge"},
        {"a split path crossing itself", RoomLevel, {{0, 0}, {192, 64}, {192, 128}, {96, 16}},
         "The split path crosses itself"},
        {"a split across the notch, outside the room", NotchedRoomLevel, {{256, 128}, {192, 64}, {128, 256}},
         "The split path leaves sector 0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Load(row.level());
        CameraAt(128, 128);
        const std::vector<WorldPoint>& points = row.points;
        for (size_t i = 0; i + 1 < points.size(); ++i) Key(KEY_SPACE, points[i]);
        const Bytes before = Saved();
        const int drawingEnd = EditMode_DrawingEndGet();
        ASSERT_GT(drawingEnd, Wall_NumWallsGet());
        Refusal_Clear();
        Key(KEY_SPACE, points.back());
        EXPECT_EQ(Refusal_CountGet(), 1);
        EXPECT_EQ(Refusal_LastGet().rfind(row.reason, 0), 0u) << Refusal_LastGet();
        EXPECT_EQ(EditMode_DrawingEndGet(), drawingEnd);
        EXPECT_TRUE(Saved() == before);
        EXPECT_EQ(Model_ModifiedGet(), 0);
        Key(KEY_BACKSPACE, points.back());
        EXPECT_EQ(EditMode_DrawingEndGet(), drawingEnd - 1);
    }
}

TEST_F(EditDrawing, ALoopOfLessThanAMapUnitsAreaIsRefused) {
    Load(RoomLevel());
    Edit_LockGridSet(0);
    Refusal_Clear();
    for (WorldPoint p : {WorldPoint{-256, -256}, {-255.95, -256}, {-256, -255.95}, {-256, -256}}) {
        EditMode_DrawPoint(p.x, p.z);
    }
    EXPECT_EQ(Refusal_LastGet().rfind("The drawing encloses no area", 0), 0u) << Refusal_LastGet();
    EXPECT_EQ(Sector_NumSectorsGet(), 1);
    EXPECT_EQ(EditMode_DrawingEndGet(), Wall_NumWallsGet() + 3);
}

// After a refused point the drawing goes on: the split path that left the room comes back
// inside it and ends on its corner.
TEST_F(EditDrawing, ASplitPathRefusedOutsideTheRoomGoesOnInsideIt) {
    Load(RoomLevel());
    Draw({{0, 0}, {128, 128}, {320, 128}, {256, 256}});
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    ExpectSoundAndSavedAlike();
}

// A sector of two separate outlines (as joins of rooms apart used to leave them), the second one
// sharing a red wall with a neighbour: a split of the first outline keeps the second one, in one
// of the two parts. Tested against both parts, it went to neither (or, in other shapes, to
// both), and the neighbour's wall named a wall that was gone. Found by the soak run (DEMO1.MAP,
// seeds 102 and 13).
TEST_F(EditDrawing, ASplitPutsEveryOtherLoopOfTheSectorIntoExactlyOneOfItsParts) {
    MapLevel level;
    MapSector twoRooms;
    MapFixture_SectorAdd(&level, twoRooms, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}),
                         {MapLoop({{512, 0}, {768, 0}, {768, 256}, {512, 256}})}, MapWall{});
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{768, 0}, {1024, 0}, {1024, 256}, {768, 256}}), {},
                         MapWall{});
    ASSERT_EQ(MapFixture_RedWallsLink(&level), 1);
    Load(level);
    ASSERT_EQ(StorageViolation(), "");

    Draw({{0, 0}, {128, 64}, {256, 256}});
    ASSERT_EQ(EditMode_DrawingEndGet(), -1);
    ASSERT_EQ(Sector_NumSectorsGet(), 3);
    EXPECT_EQ(Wall_NumWallsGet(), 16);  // 4 + 4 + 4, and the path both ways
    int loops = 0;
    for (int s = 1; s < 3; ++s) loops += Edit_NumLoopsOfSector(s);
    EXPECT_EQ(loops, 3);
    // The neighbour's wall towards the second outline still faces it.
    int facing = Wall_NextWallGet(Sector_FirstWallGet(0) + 3);
    ASSERT_GE(facing, 0);
    EXPECT_EQ(Wall_NextWallGet(facing), Sector_FirstWallGet(0) + 3);
    EXPECT_EQ((WorldPoint{Wall_PointXGet(facing), Wall_PointZGet(facing)}), (WorldPoint{768, 0}));
    ExpectSoundAndSavedAlike();
}

// ---- Split mode, Backspace and refused points ----

TEST_F(EditDrawing, SplitModeStartsOnlyWhenTheSecondPointRunsIntoTheSector) {
    static const struct {
        WorldPoint second;
        int splitMode;
    } cases[] = {
        {{256, 256}, 0},  // along the room's own bottom wall to the start's neighbour
        {{128, 128}, 1},  // into the room
        {{-64, 320}, 0},  // away from the room
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.second);
        Load(RoomLevel());
        Draw({{0, 256}, row.second});
        EXPECT_EQ(EditMode_SplitModeGet(), row.splitMode);
        // Points of a drawing are kept in the wall slots past the last counted wall, starting at
        // slot n for n walls. The end index is n plus the points placed, so two accepted points
        // give n + 2 in every case, split mode or not.
        EXPECT_EQ(EditMode_DrawingEndGet(), Wall_NumWallsGet() + 2);
    }
}

TEST_F(EditDrawing, BackspaceTakesPointsBackAndEndsTheDrawingWithoutMarkingTheMap) {
    Load(RoomLevel());
    const int n = Wall_NumWallsGet();
    Draw({{-128, -128}, {-64, -128}, {-64, -64}});
    ASSERT_EQ(EditMode_DrawingEndGet(), n + 3);
    Key(KEY_BACKSPACE, -64, -64);
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 2);
    Key(KEY_BACKSPACE, -64, -64);
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 1);
    Key(KEY_BACKSPACE, -64, -64);
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(Wall_NumWallsGet(), n);
    Key(KEY_BACKSPACE, -64, -64);  // nothing to take back
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
}

TEST_F(EditDrawing, BackingOffANeighboursPointForgetsItSoTheLoopStandsFree) {
    Load(RoomLevel());
    Draw({{-128, -128}, {0, 0}});
    // (0, 0) is the corner where the room's wall 0 starts, so placing a point there records wall 0
    // as touched.
    EXPECT_EQ(EditMode_TouchedWallGet(), 0);
    Key(KEY_BACKSPACE, 0, 0);
    EXPECT_EQ(EditMode_TouchedWallGet(), -1);
    // The start at (-128, -128) is still in place, so two more points and the close make a
    // triangle. Were the touched wall still remembered, the new sector could take the room's floor
    // height 0.
    Draw({{-64, -128}, {-64, -64}, {-128, -128}});
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_FLOOR), -32);  // free-standing, not the room's floor 0
    for (int w = Sector_FirstWallGet(1); w < Wall_NumWallsGet(); ++w) EXPECT_EQ(Wall_NextWallGet(w), -1);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditDrawing, BackspaceToTheFirstPointLeavesSplitMode) {
    Load(RoomLevel());
    Draw({{0, 0}, {128, 128}});
    ASSERT_EQ(EditMode_SplitModeGet(), 1);
    Key(KEY_BACKSPACE, 128, 128);
    EXPECT_EQ(EditMode_SplitModeGet(), 0);
    // Drawn on from the corner round the outside, the loop attaches instead of splitting.
    Draw({{-128, 0}, {-128, 256}, {0, 256}, {0, 0}});
    ASSERT_EQ(Sector_NumSectorsGet(), 2);
    // The start kept from the first drawing counts as a point: (0, 0), (-128, 0), (-128, 256) and
    // (0, 256) give four walls, and the last point only closes the loop.
    EXPECT_EQ(Sector_NumWallsGet(1), 4);
    ExpectSoundAndSavedAlike();
}

TEST_F(EditDrawing, RefusedPointsLeaveTheDrawingAsItWas) {
    Load(RowLevel(2));
    CameraAt(256, 128);
    const int n = Wall_NumWallsGet();

    Draw({{256, 0}, {256, 256}});  // along the red wall between the rooms
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 1);
    Draw({{320, -64}, {256, 0}, {320, -64}});  // the start again is not a close, repeats are refused
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 2);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

TEST_F(EditDrawing, AClosingSegmentAlongATwoSidedWallIsRefused) {
    Load(RowLevel(2));
    CameraAt(256, 128);
    const int n = Wall_NumWallsGet();
    // These four points are all accepted; only the closing segment from (256, 0) back to (256,
    // 256) would lie on the wall the two rooms share.
    Draw({{256, 256}, {320, 384}, {600, 128}, {256, 0}});
    ASSERT_EQ(EditMode_DrawingEndGet(), n + 4);
    Draw({{256, 256}});
    EXPECT_EQ(EditMode_DrawingEndGet(), n + 4);
    EXPECT_EQ(Sector_NumSectorsGet(), 2);
    EXPECT_EQ(StorageViolation(), "");
}

TEST_F(EditDrawing, TheMovingEndFollowsTheSnappedCursorAndIsDrawnWithoutBeingCommitted) {
    Load(RoomLevel());
    const int n = Wall_NumWallsGet();
    Draw({{-128, -128}});
    CursorAt(-37, -50);
    Frame();
    ASSERT_EQ(EditMode_DrawingEndGet(), n + 1);
    // Slot n holds the placed start and slot n + 1 the moving end. On the grid of 16, -37 rounds
    // to -32 and -50 to -48.
    EXPECT_EQ(Wall_PointXGet(n + 1), -32.0);
    EXPECT_EQ(Wall_PointZGet(n + 1), -48.0);
    EXPECT_EQ(Wall_NumWallsGet(), n);
}

TEST_F(EditDrawing, TheEditModeCommandEndsADrawing) {
    Load(RoomLevel());
    Draw({{0, 0}, {128, 128}});
    EditMode_Reset();
    EXPECT_EQ(EditMode_DrawingEndGet(), -1);
    EXPECT_EQ(EditMode_SplitModeGet(), 0);
    Draw({{-64, -64}});
    // A single point after the reset gives n + 1; had the two earlier points survived, the end
    // would be further on.
    EXPECT_EQ(EditMode_DrawingEndGet(), Wall_NumWallsGet() + 1);
}

}  // namespace
