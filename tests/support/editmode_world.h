// Drives the 2D editor as the program's frame does, without a display: a small level written
// by the fixture writers and loaded from a file, the camera at a known point, and frames with
// the cursor, buttons and keys a test sets through the live input state. No tiles are loaded,
// so no GL context is needed (the render inside the frame draws nothing).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "editmode/editmode.h"
#include "support/fake_window.h"
#include "morvane/edit.h"
#include "morvane/grpfile.h"
#include "morvane/mapfile.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "shell/app.h"
#include "model/input.h"
#include "common/fixture_map.h"
#include "support/tempdir.h"
#include "world/world.h"
#include "model/model.h"
#include "model/session.h"

constexpr int EDITMODE_VIEW_WIDTH = 800;   // drawing area of the tests, pixels
constexpr int EDITMODE_VIEW_HEIGHT = 600;
constexpr int32_t MAP_PER_WORLD = 16;      // MAP units per horizontal world unit

struct WorldPoint {
    double x;
    double z;
};

inline bool operator==(const WorldPoint& a, const WorldPoint& b) { return a.x == b.x && a.z == b.z; }

inline std::ostream& operator<<(std::ostream& out, const WorldPoint& p) {
    return out << "(" << p.x << ", " << p.z << ")";
}

// A loop of MAP points from world points (multiples of 1/16 are exact).
inline std::vector<MapPoint> MapLoop(std::initializer_list<WorldPoint> points) {
    std::vector<MapPoint> loop;
    for (const WorldPoint& p : points) {
        loop.push_back(MapPoint{static_cast<int32_t>(p.x * MAP_PER_WORLD), static_cast<int32_t>(p.z * MAP_PER_WORLD)});
    }
    return loop;
}

// A sprite standing at world (x, z) in a sector of the fixture.
inline MapSprite MapSpriteAt(double x, double z, int sector) {
    MapSprite sprite;
    sprite.x = static_cast<int32_t>(x * MAP_PER_WORLD);
    sprite.y = static_cast<int32_t>(z * MAP_PER_WORLD);
    sprite.sector = static_cast<int16_t>(sector);
    return sprite;
}

// The points of the loop that starts at wall `first`, in nextPoint order.
inline std::vector<WorldPoint> LoopPoints(int first) {
    std::vector<WorldPoint> points;
    int wall = first;
    do {
        points.push_back(WorldPoint{Wall_PointXGet(wall), Wall_PointZGet(wall)});
        wall = Wall_NextPointGet(wall);
    } while (wall != first && wall >= 0 && points.size() <= MAX_WALLS);
    return points;
}

// Twice the signed area of a loop, positive for clockwise with x right and z down.
inline double LoopArea2(int first) {
    std::vector<WorldPoint> p = LoopPoints(first);
    double area = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const WorldPoint& a = p[i];
        const WorldPoint& b = p[(i + 1) % p.size()];
        area += a.x * b.z - b.x * a.z;
    }
    return area;
}

inline std::string StorageViolation() {
    char reason[256];
    return Edit_CheckStorage(reason, sizeof reason) ? std::string() : std::string(reason);
}

class EditModeWorld : public ::testing::Test {
protected:
    ScopedTempDir dir;

    void SetUp() override {
        GRPFile_Init();
        World_Reset();
        Position_Init();
        Edit_Init();
        Sector_StartSectorSet(0);
        SceneRect view = {0, EDITMODE_VIEW_HEIGHT, EDITMODE_VIEW_WIDTH, 0};
        Scene_ViewportSet(&view);
        Scene_RenderModeSet(RENDER_MODE_EDIT);
        Scene_EditModeSet(1);
        Input_Init();
        Input_MouseTrackingStart();
        FakeWindow_Reset();
        Model_ModifiedSet(0);
        Session_FrameTimeSet(0.0);
        EditMode_Reset();
    }

    void TearDown() override {
        EditMode_Reset();
        Scene_EditModeSet(0);
        Scene_RenderModeSet(RENDER_MODE_3D);
        World_Reset();
        GRPFile_DeInit();
    }

    // Loads the level from a file, camera at the origin, zoom 1, nothing modified.
    void Load(const MapLevel& level) {
        const std::string path = dir.File("fixture.map");
        ASSERT_EQ(Fixture_FileWrite(path, MapFixture_Build(level)), 1);
        ASSERT_EQ(MAPFile_LoadMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        CameraAt(0.0, 0.0);
        Edit_ScaleSet(1.0);
        Model_ModifiedSet(0);
        EditMode_Reset();
    }

    void CameraAt(double x, double z) {
        Vector position = {x, 0.0, z};
        Position_PosSet(&position);
        int sector = -1;
        MoveColl_SectorUpdate(x, z, &sector);
        Sector_CurrentSectorSet(sector);
    }

    // Puts the cursor on the pixel showing world point (x, z).
    void CursorAt(double x, double z) {
        double scale = Edit_ScaleGet();
        int px = EDITMODE_VIEW_WIDTH / 2 + static_cast<int>(std::lround((x - Position_PosXGet()) * scale));
        int py = EDITMODE_VIEW_HEIGHT / 2 + static_cast<int>(std::lround((z - Position_PosZGet()) * scale));
        Input_LiveCursorSet(px, py);
    }

    void Frame() {
        Input_KeyboardPoll();
        Input_MousePoll();
        EditMode_Frame();
    }

    // A key pressed and released over (x, z): one frame down, one frame up.
    void Key(int key, double x, double z) {
        CursorAt(x, z);
        Input_LiveKeySet(key, 1);
        Frame();
        Input_LiveKeySet(key, 0);
        Frame();
    }
    void Key(int key, const WorldPoint& p) { Key(key, p.x, p.z); }

    // Space over each point in turn.
    void Draw(std::initializer_list<WorldPoint> points) {
        for (const WorldPoint& p : points) Key(KEY_SPACE, p);
    }

    // Left press at `from`, held while the cursor moves to `to`, released there.
    void Drag(const WorldPoint& from, const WorldPoint& to) {
        CursorAt(from.x, from.z);
        Input_LiveButtonSet(0, 1);
        Frame();
        CursorAt(to.x, to.z);
        Frame();
        Input_LiveButtonSet(0, 0);
        Frame();
    }

    // The storage check passes, and saving, loading and saving again gives the same bytes.
    void ExpectSoundAndSavedAlike() {
        EXPECT_EQ(StorageViolation(), "");
        EXPECT_STREQ(EditMode_ViolationGet(), "");
        const std::string first = dir.File("first.map");
        const std::string second = dir.File("second.map");
        ASSERT_EQ(MAPFile_SaveMAP(first.c_str()), 1) << MAPFile_ErrorGet();
        ASSERT_EQ(MAPFile_LoadMAP(first.c_str()), 1) << MAPFile_ErrorGet();
        EXPECT_EQ(StorageViolation(), "");
        ASSERT_EQ(MAPFile_SaveMAP(second.c_str()), 1) << MAPFile_ErrorGet();
        Bytes a = Fixture_FileRead(first);
        Bytes b = Fixture_FileRead(second);
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "a save after loading the saved level differs";
    }

    int SpritesIn(int sector) {
        int count = 0;
        for (int s = Sprite_SectorHeadSpriteGet(sector); s != -1; s = Sprite_NextSpriteGet(s)) ++count;
        return count;
    }
};

// ---- Fixture levels (world units; outer loops clockwise with x right and z down) ----

// One 256-unit square room from (0, 0) to (256, 256).
inline MapLevel RoomLevel() {
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{0, 0}, {256, 0}, {256, 256}, {0, 256}}), {}, MapWall{});
    return level;
}

// Rooms side by side along x, each 256 units square, joined by red walls.
inline MapLevel RowLevel(int rooms) {
    MapLevel level;
    for (int r = 0; r < rooms; ++r) {
        double x = 256.0 * r;
        MapFixture_SectorAdd(&level, MapSector{}, MapLoop({{x, 0}, {x + 256, 0}, {x + 256, 256}, {x, 256}}), {},
                             MapWall{});
    }
    MapFixture_RedWallsLink(&level);
    return level;
}
