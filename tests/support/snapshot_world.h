// A headless library with the demo archive and a small level beside the demo levels, for the
// snapshot and undo tests: load, save to bytes, and the world read back through the accessors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/demo_archive.h"
#include "common/fixture_biglevel.h"
#include "common/fixture_bytes.h"
#include "common/fixture_grp.h"
#include "common/fixture_map.h"
#include "common/headless_gl.h"
#include "morvane/morvane.h"
#include "support/world_dump.h"
#include "support/tempdir.h"

constexpr int SNAPSHOT_VIEW_SIZE = 64;

// Two rooms joined by a red wall: the left one with a square pillar (a second loop), the right
// one with a sloped floor; sprites of all three kinds in both.
inline MapLevel SnapshotWorld_SmallLevel() {
    MapLevel level;
    MapWall wall;
    wall.tile = 3;
    MapSector left;
    left.floorTile = 5;
    left.ceilingTile = 6;
    left.loTag = 7;
    MapFixture_SectorAdd(&level, left, {{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}},
                         {{{256, 256}, {256, 512}, {512, 512}, {512, 256}}}, wall);
    MapSector right;
    right.floorZ = -4 * 256;
    right.ceilingZ = -72 * 256;
    right.floorStat = 0x2;
    right.floorSlope = 16 * 40;
    right.floorTile = 8;
    MapFixture_SectorAdd(&level, right, {{1024, 0}, {2048, 0}, {2048, 1024}, {1024, 1024}}, {}, wall);
    MapFixture_RedWallsLink(&level);
    const int16_t stats[] = {0x0000, 0x0010, 0x0020, 0x0101, 0x0044};
    const MapPoint places[] = {{128, 128}, {700, 800}, {900, 200}, {1500, 300}, {1800, 900}};
    for (int i = 0; i < 5; i++) {
        MapSprite sprite;
        sprite.x = places[i].x;
        sprite.y = places[i].y;
        sprite.sector = static_cast<int16_t>(i < 3 ? 0 : 1);
        sprite.stat = stats[i];
        sprite.tile = static_cast<int16_t>(1 + i);
        sprite.angle = static_cast<int16_t>(256 * i);
        sprite.loTag = static_cast<int16_t>(10 + i);
        level.sprites.push_back(sprite);
    }
    level.startX = 100;
    level.startY = 900;
    return level;
}

// Opens the demo archive with SMALL.MAP and a grid of 25 rooms (GRID.MAP) added on a headless context; releases all in TearDown.
class SnapshotWorldTest : public ::testing::Test {
protected:
    HeadlessSurface host{};
    ScopedTempDir dir;

    void SetUp() override {
        std::vector<GrpMember> members = DemoArchive_Members();
        members.push_back(GrpMember{"SMALL.MAP", MapFixture_Build(SnapshotWorld_SmallLevel())});
        members.push_back(GrpMember{"GRID.MAP", MapFixture_Build(BigLevel_Build(25, 2))});
        const std::string path = dir.File("snapshot.grp");
        ASSERT_EQ(Fixture_FileWrite(path, GrpFixture_Build(members)), 1);
        SceneRect rect{0, SNAPSHOT_VIEW_SIZE, SNAPSHOT_VIEW_SIZE, 0};
        GRPFile_Init();
        Morvane_Init(HeadlessGL_Surface(&host, SNAPSHOT_VIEW_SIZE, SNAPSHOT_VIEW_SIZE), &rect);
        ASSERT_EQ(GRPFile_Open(path.c_str()), 1);
        ARTFile_Init();
    }

    void TearDown() override {
        MAPFile_UnloadMAP();
        ARTFile_DeInit();
        Morvane_DeInit();
        GRPFile_Close();
        GRPFile_DeInit();
        HeadlessGL_SurfaceRelease(&host);
    }

    void Load(const char* name) { ASSERT_EQ(MAPFile_LoadMAP(name), 1) << name << ": " << MAPFile_ErrorGet(); }

    // The bytes MAPFile_SaveMAP writes for the world as it is.
    Bytes Saved() {
        const std::string path = dir.File("saved.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
};

// The first sector with more than `walls` walls, -1 when none has.
inline int SnapshotWorld_SectorWithMoreWalls(int walls) {
    int result = -1;
    for (int s = 0; s < Sector_NumSectorsGet() && result == -1; s++) {
        if (Sector_NumWallsGet(s) > walls) result = s;
    }
    return result;
}

// The first red wall, -1 when there is none.
inline int SnapshotWorld_RedWall() {
    int result = -1;
    for (int w = 0; w < Wall_NumWallsGet() && result == -1; w++) {
        if (Wall_NextWallGet(w) != -1) result = w;
    }
    return result;
}

// ---- Edits of every kind, as the program makes them ----

inline void SnapshotWorld_SectorProperties() {
    Sector_HeightSet(1, SECTOR_FLOOR, Sector_HeightGet(1, SECTOR_FLOOR) + 4);
    Sector_SlopeSet(1, SECTOR_CEILING, 32);
    Sector_FloorTextureSet(1, 2);
    Sector_CeilingPaletteSet(1, 1);
    Sector_CeilingShadeSet(1, -5);
    Sector_FloorAlignSet(1, 1);
    Sector_FloorPanningXSet(1, 77);
    Sector_LoTagSet(1, 42);
    Sector_HiTagSet(1, 43);
}

inline void SnapshotWorld_WallProperties() {
    const int w = SnapshotWorld_RedWall();
    Wall_TextureTopSet(w, 4);
    Wall_PaletteTopSet(w, 1);
    Wall_ShadeSet(w, 9);
    Wall_RepeatXSet(w, 17);
    Wall_MaskingSet(w, 1);
    Wall_TranslucenceSet(w, 2);
    Wall_LoTagSet(w, 5);
    Wall_HiTagSet(w, 6);
}

inline void SnapshotWorld_SpriteProperties() {
    Sprite_TextureSet(0, 7);
    Sprite_PaletteSet(0, 1);
    Sprite_AngleSet(0, 135.0);
    Sprite_RotateTypeSet(0, SPRITE_ROTATE_WALL);
    Sprite_RepeatXSet(0, 40);
    Sprite_OffsetXSet(0, -3);
    Sprite_FlipXSet(0, 1);
    Sprite_CentredSet(0, 1);
    Sprite_ClipDistanceSet(0, 9);
    Sprite_LoTagSet(0, 21);
    Sprite_HiTagSet(0, 22);
    Sprite_ExtraSet(0, 23);
}

inline void SnapshotWorld_PointDrag() {
    const int w = Sector_FirstWallGet(0);
    Edit_DragWall(w, Wall_PointXGet(w) + 8.0, Wall_PointZGet(w) + 4.0);
}

inline void SnapshotWorld_SpriteDrag() {
    Edit_DragSprite(0, Sprite_PosXGet(0) + 16.0, Sprite_PosZGet(0) + 2.0);
}

// Splits a red wall at its middle, so both sides get a point.
inline void SnapshotWorld_PointInsert() {
    const int w = SnapshotWorld_RedWall();
    const int next = Wall_NextPointGet(w);
    Edit_InsertPoint(w, (Wall_PointXGet(w) + Wall_PointXGet(next)) / 2.0,
                     (Wall_PointZGet(w) + Wall_PointZGet(next)) / 2.0);
}

// The caller's follow-up to an edit that may remove or reshape the camera's sector: the current
// sector becomes the one holding the camera.
inline void SnapshotWorld_CameraSectorFollow() {
    int sector = Sector_CurrentSectorGet();
    if (sector < 0 || sector >= Sector_NumSectorsGet() ||
        MoveColl_SectorInside(Position_PosXGet(), Position_PosZGet(), sector) == 0) {
        MoveColl_SectorUpdate(Position_PosXGet(), Position_PosZGet(), &sector);
        Sector_CurrentSectorSet(sector);
    }
}

inline void SnapshotWorld_PointDelete() {
    Edit_DeletePoint(Sector_FirstWallGet(SnapshotWorld_SectorWithMoreWalls(3)));
    SnapshotWorld_CameraSectorFollow();
}

inline void SnapshotWorld_SectorDelete() {
    Edit_DeleteSector(0);
    SnapshotWorld_CameraSectorFollow();
}

// A wall of the last loop of the first sector with several walls becomes its first wall.
inline void SnapshotWorld_FirstWallChange() {
    const int s = SnapshotWorld_SectorWithMoreWalls(3);
    Edit_FirstWallSet(s, Sector_FirstWallGet(s) + Sector_NumWallsGet(s) - 2);
}

// A face sprite placed in sector 0 as the 2D view's S key places one.
inline void SnapshotWorld_SpriteInsert() {
    const int k = Sprite_Insert(0, 0);
    const int w = Sector_FirstWallGet(0);
    Vector pos = {Wall_PointXGet(w) + 2.0, 0.0, Wall_PointZGet(w) + 2.0};
    pos.y = Sector_FloorYPosGet(0, pos.x, pos.z);
    Sprite_PosSet(k, &pos);
    Sprite_AngleSet(k, 0.0);
    Sprite_RotateTypeSet(k, SPRITE_ROTATE_FACE);
    Sprite_TextureSet(k, 0);
    Sprite_RepeatXSet(k, 64);
    Sprite_RepeatYSet(k, 64);
}

inline void SnapshotWorld_SpriteDelete() { Sprite_Delete(1); }

// A square room far from the others, committed as a drawn sector is: walls at the end of the
// store, a new sector over them, an empty sprite list.
inline void SnapshotWorld_SectorDraw() {
    const int first = Wall_NumWallsGet();
    const double corners[4][2] = {{3000.0, 3000.0}, {3064.0, 3000.0}, {3064.0, 3064.0}, {3000.0, 3064.0}};
    for (int k = 0; k < 4; k++) {
        Edit_InsertWall(first + k, corners[k][0], corners[k][1]);
        Wall_NextPointSet(first + k, first + (k + 1) % 4);
        Wall_RepeatXSet(first + k, 8);
    }
    Wall_NumWallsSet(first + 4);
    const int s = Sector_Create();
    Sector_FirstWallSet(s, first);
    Sector_NumWallsSet(s, 4);
    Sector_FloorTextureSet(s, 1);
    Sector_CeilingTextureSet(s, 1);
    Sector_Update(s);
    Sprite_SectorHeadSpriteSet(s, -1);
}

inline void SnapshotWorld_StartChange() {
    Vector start = {10.0, 20.0, 30.0};
    Position_StartPosSet(&start);
    Position_StartAngleSet(45.0);
    Sector_StartSectorSet(1);
}

struct SnapshotWorldAction {
    const char* name;
    void (*apply)();
};

inline const std::vector<SnapshotWorldAction>& SnapshotWorld_Actions() {
    static const std::vector<SnapshotWorldAction> actions = {
        {"sector properties", SnapshotWorld_SectorProperties},
        {"wall properties", SnapshotWorld_WallProperties},
        {"sprite properties", SnapshotWorld_SpriteProperties},
        {"point drag", SnapshotWorld_PointDrag},
        {"sprite drag", SnapshotWorld_SpriteDrag},
        {"point insert", SnapshotWorld_PointInsert},
        {"point delete", SnapshotWorld_PointDelete},
        {"sector delete", SnapshotWorld_SectorDelete},
        {"first wall change", SnapshotWorld_FirstWallChange},
        {"sprite insert", SnapshotWorld_SpriteInsert},
        {"sprite delete", SnapshotWorld_SpriteDelete},
        {"sector draw", SnapshotWorld_SectorDraw},
        {"start change", SnapshotWorld_StartChange},
    };
    return actions;
}
