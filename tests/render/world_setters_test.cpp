// The setters of the three families against a full rebuild: whatever a setter leaves in the
// derived geometry must equal what the builders make from scratch, and the texture and palette
// setters must create the texture of their tile and remap pair.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "geometry/geometry.h"
#include "morvane/artfile.h"
#include "morvane/grpfile.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "resources/texture.h"
#include "common/fixture_art.h"
#include "common/fixture_grp.h"
#include "common/fixture_palette.h"
#include "common/headless_gl.h"
#include "support/tempdir.h"
#include "support/world_fixture.h"
#include "world/world.h"

namespace {

// Tiles of the test archive: 0 is 64 x 64, 1 is 32 x 128, 2 is 128 x 32.
constexpr int kTileSizes[][2] = {{64, 64}, {32, 128}, {128, 32}};

// Both are set in SetUpTestSuite and released in TearDownTestSuite, so the tests of the suite
// share one archive and one GL context; the world alone is made anew for each case.
TempDir tileDir;
HeadlessGL* gl = nullptr;

class WorldSetters : public ::testing::Test {
protected:
    // Order matters: the archive must be written and opened before ARTFile_Init, because the tiles
    // and the palette come out of it, and the GL context must exist before a setter creates a
    // texture.
    static void SetUpTestSuite() {
        tileDir = TempDir_Enter();
        std::vector<ArtTile> tiles;
        // The place in kTileSizes becomes the tile number, as the ART file is built from number 0
        // up. The tiles differ in size alone, so a change of tile shows in texture coordinates
        // through its width and height.
        for (const auto& size : kTileSizes) {
            tiles.push_back(ArtFixture_Tile(size[0], size[1], 3));
        }
        PaletteColour colours[PALETTE_COLOURS];
        PaletteFixture_Grey(colours);
        const std::string path = TempDir_Path(tileDir, "world.grp");
        Fixture_FileWrite(path, GrpFixture_Build({{"TILES000.ART", ArtFixture_Build(0, tiles)},
                                                  {"PALETTE.DAT", PaletteFixture_Build(colours)}}));
        // Nothing is drawn and no pixels are read back, so a tiny surface is enough; the context
        // is there for texture creation.
        gl = HeadlessGL_Create(8, 8);
        GRPFile_Init();
        GRPFile_Open(path.c_str());
        ARTFile_Init();
    }

    // Undoes the set-up backwards: the art goes while its archive is still open and the GL context
    // still exists, and the directory is left after the archive in it is closed.
    static void TearDownTestSuite() {
        ARTFile_DeInit();
        GRPFile_Close();
        GRPFile_DeInit();
        HeadlessGL_Destroy(gl);
        TempDir_Leave(&tileDir);
    }

    // Two 128 x 64 rooms side by side sharing the red wall redWall (room 0) / farWall (room 1).
    void SetUp() override {
        // When the framework calls SetUp, a failed assertion here keeps the test body from
        // running, so a machine without a GL context fails at this line and not inside a setter.
        ASSERT_NE(gl, nullptr);
        // Proves that the tiles were read from the archive. Were their sizes missing, the rows
        // that swap one tile for another would have no size difference to show.
        ASSERT_EQ(ARTFile_TileWidthGet(1), 32.0);
        // The tests call SetUp again for each row without a TearDown between, so the world of the
        // row before has to be cleared here.
        World_Reset();
        const int a = WorldSquareAdd(0, 0, 128, 64);
        room0 = WorldSectorAdd(a, 0, 100, false);
        const int b = WorldSquareAdd(128, 0, 256, 64);
        // Room 1 spans 20 to 70, inside room 0's 0 to 100, so from room 0 the shared wall has a
        // strip above the opening and one below it. The rows on top and bottom textures of redWall
        // need both.
        room1 = WorldSectorAdd(b, 20, 70, false);
        // Walls count on from the first one of each square: a + 1 is room 0's side at x = 128, b +
        // 3 is room 1's side on the same line, and a + 2 is a side of room 0 that stays unlinked.
        redWall = a + 1;
        farWall = b + 3;
        whiteWall = a + 2;
        WorldWallsLink(redWall, room0, farWall, room1);
        // Each surface gets a different tile, so that the rows can pick one of another size: top
        // goes from 0 (64 x 64) to 1 (32 x 128), bottom from 1 to 2 (128 x 32), mask from 2 to 1.
        for (int w = 0; w < Wall_NumWallsGet(); w++) {
            Wall* wall = Wall_PointerGet(w);
            wall->textureTop = 0;
            wall->textureBottom = 1;
            wall->textureMask = 2;
        }
        // The loop above gave both sides of the opening the same tiles; panning of its own sets
        // farWall apart, which gives the "swap bottom" row of redWall a difference to show.
        Wall_PointerGet(farWall)->panningY = 40;
        Wall_PointerGet(farWall)->panningX = 17;
        for (int s : {room0, room1}) {
            Sector_PointerGet(s)->floor.texture = 0;
            Sector_PointerGet(s)->ceiling.texture = 2;
            // The textures were written straight into the record, past the setters, so the derived
            // coordinates have to be built by hand.
            Sector_Update(s);
        }
        sprite = Sprite_Insert(room0, 0);
        Sprite* record = Sprite_PointerGet(sprite);
        record->pos = Vector{30, 0, 20};
        record->texture = 0;
        record->repeatX = 32;
        record->repeatY = 48;
        record->angle = 0;
        // With this type the corners follow the sprite's own angle, so the "angle" row can expect
        // a change, and the "rotate type" row has another type to switch to.
        record->rotateType = SPRITE_ROTATE_WALL;
        // Direct writes to the record build nothing. Corners and texture coordinates have separate
        // builders, and SpriteGeometry reads the results of both.
        Sprite_Build(sprite);
        Sprite_TexCoordsBuild(sprite);
    }

    // Clears what the last SetUp left; between the rows of a table it is SetUp's own reset that
    // does this.
    void TearDown() override { World_Reset(); }

public:
    // Public because the lambdas in the tables reach these through a plain WorldSetters pointer,
    // which protected access would not allow even inside a test derived from the fixture. SetUp
    // fills them in again for each row.
    int room0 = -1;
    int room1 = -1;
    int redWall = -1;
    int farWall = -1;
    int whiteWall = -1;
    int sprite = -1;
};

// Copies the floor and ceiling coordinates of each vertex into one flat list, so a snapshot
// survives the rebuild that overwrites the record. Heights are not in it, which is why the "floor
// height" row expects no change. A different number of primitives or vertices shows as a different
// length.
std::vector<double> SectorTexCoords(int s) {
    std::vector<double> out;
    const Sector* record = Sector_PointerGet(s);
    for (int p = 0; p < record->primCount; p++) {
        const Prim& prim = record->prims[p];
        for (int i = 0; i < prim.vertexCount; i++) {
            out.insert(out.end(), {prim.floorTexCoords[i].u, prim.floorTexCoords[i].v, prim.ceilingTexCoords[i].u,
                                   prim.ceilingTexCoords[i].v});
        }
    }
    return out;
}

// Takes the upper, middle and lower quads of both walls, so a setter called on one wall is also
// checked for what it does to the other. It holds coordinates only, no positions, flags or shade.
std::vector<double> WallsTexCoords(int first, int second) {
    std::vector<double> out;
    for (int w : {first, second}) {
        const Wall* wall = Wall_PointerGet(w);
        for (const WallQuad* quad : {&wall->upperQuad, &wall->middleQuad, &wall->lowerQuad}) {
            for (const TexCoord& c : quad->texCoords) {
                out.insert(out.end(), {c.u, c.v});
            }
        }
    }
    return out;
}

// Gives 24 numbers: x, y, z, u and v for each of four corners, then the plane's normal and
// distance. The plane is included because it has to follow the corners when the sprite turns or
// moves.
std::vector<double> SpriteGeometry(int s) {
    std::vector<double> out;
    const Sprite* record = Sprite_PointerGet(s);
    for (int i = 0; i < 4; i++) {
        out.insert(out.end(), {record->corners[i].x, record->corners[i].y, record->corners[i].z,
                               record->texCoords[i].u, record->texCoords[i].v});
    }
    out.insert(out.end(), {record->plane.normal.x, record->plane.normal.y, record->plane.normal.z,
                           record->plane.distance});
    return out;
}

// One row of a setter table. The functions take the fixture as an argument and read its indices
// when called, so the table can be built once although SetUp makes a new world for each row.
struct SetterCase {
    const char* name;
    std::function<void(WorldSetters*)> prepare;  // record-level set-up before the snapshot, may be empty
    std::function<void(WorldSetters*)> apply;    // the setter under test
    bool changes;                                // the setter's value shows in the derived data
};

}  // namespace

// Takes three snapshots per row: before the setter, after it, and after a full Sector_Update. The
// last two must be equal, and the first two must differ exactly when the row says so.
TEST_F(WorldSetters, SectorSettersLeaveWhatAFullRebuildMakes) {
    // The two slope rows write the flags in prepare, ahead of the first snapshot, so the change
    // they expect comes from the slope and not from the flags.
    const SetterCase kCases[] = {
        {"floor texture", nullptr, [](WorldSetters* t) { Sector_FloorTextureSet(t->room0, 1); }, true},
        {"ceiling texture", nullptr, [](WorldSetters* t) { Sector_CeilingTextureSet(t->room0, 1); }, true},
        {"floor panning x", nullptr, [](WorldSetters* t) { Sector_FloorPanningXSet(t->room0, 51); }, true},
        {"floor panning z", nullptr, [](WorldSetters* t) { Sector_FloorPanningZSet(t->room0, 51); }, true},
        {"ceiling panning x", nullptr, [](WorldSetters* t) { Sector_CeilingPanningXSet(t->room0, 51); }, true},
        {"ceiling panning z", nullptr, [](WorldSetters* t) { Sector_CeilingPanningZSet(t->room0, 51); }, true},
        {"floor swap", nullptr, [](WorldSetters* t) { Sector_FloorSwapXZSet(t->room0, 1); }, true},
        {"floor expand", nullptr, [](WorldSetters* t) { Sector_FloorExpandSet(t->room0, 1); }, true},
        {"floor flip x", nullptr, [](WorldSetters* t) { Sector_FloorFlipXSet(t->room0, 1); }, true},
        {"floor flip z", nullptr, [](WorldSetters* t) { Sector_FloorFlipZSet(t->room0, 1); }, true},
        {"floor align", nullptr, [](WorldSetters* t) { Sector_FloorAlignSet(t->room0, 1); }, true},
        {"ceiling swap", nullptr, [](WorldSetters* t) { Sector_CeilingSwapXZSet(t->room0, 1); }, true},
        {"ceiling expand", nullptr, [](WorldSetters* t) { Sector_CeilingExpandSet(t->room0, 1); }, true},
        {"ceiling flip x", nullptr, [](WorldSetters* t) { Sector_CeilingFlipXSet(t->room0, 1); }, true},
        {"ceiling flip z", nullptr, [](WorldSetters* t) { Sector_CeilingFlipZSet(t->room0, 1); }, true},
        {"ceiling align", nullptr, [](WorldSetters* t) { Sector_CeilingAlignSet(t->room0, 1); }, true},
        {"floor slope with align", [](WorldSetters* t) { Sector_PointerGet(t->room0)->floor.flags = 0x40; },
         [](WorldSetters* t) { Sector_SlopeSet(t->room0, SECTOR_FLOOR, 200); }, true},
        {"ceiling slope with align", [](WorldSetters* t) { Sector_PointerGet(t->room0)->ceiling.flags = 0x48; },
         [](WorldSetters* t) { Sector_SlopeSet(t->room0, SECTOR_CEILING, -90); }, true},
        {"floor height", nullptr, [](WorldSetters* t) { Sector_HeightSet(t->room0, SECTOR_FLOOR, 9); }, false},
        {"floor parallax", nullptr, [](WorldSetters* t) { Sector_FloorParallaxSet(t->room0, 1); }, false},
    };
    for (const SetterCase& row : kCases) {
        SetUp();
        // A nullptr in the table makes an empty std::function, which tests false here; calling it
        // would throw.
        if (row.prepare) {
            row.prepare(this);
            // Brings the prepared record into the derived data before the snapshot. Without it the
            // setter's own rebuild could show the prepared flags as its change.
            Sector_Update(room0);
        }
        const std::vector<double> before = SectorTexCoords(room0);
        row.apply(this);
        const std::vector<double> after = SectorTexCoords(room0);
        Sector_Update(room0);
        // Compares doubles exactly, with no tolerance, so a setter must arrive at the same values
        // as the builder, bit for bit in practice. A setter that stores its value but skips the
        // rebuild fails here, as the stale coordinates differ from the new ones.
        EXPECT_EQ(after, SectorTexCoords(room0)) << row.name;
        // Catches what the check above cannot: a setter that does nothing leaves both snapshots
        // equal to the rebuild, yet fails a row marked true. For a row marked false, it shows that
        // the derived data stayed as it was.
        EXPECT_EQ(after != before, row.changes) << row.name;
    }
}

// The same three snapshots as for sectors, taken over redWall, which has a room behind it, and
// whiteWall, which has none, since some setters have a row for each kind of wall.
TEST_F(WorldSetters, WallSettersLeaveWhatAFullRebuildMakes) {
    // The "mask texture" row sets the flags before the first snapshot, so that only the change of
    // tile from 2 to 1 is measured; turning masking on has a row of its own.
    const SetterCase kCases[] = {
        {"top texture", nullptr, [](WorldSetters* t) { Wall_TextureTopSet(t->redWall, 1); }, true},
        {"white wall top texture", nullptr, [](WorldSetters* t) { Wall_TextureTopSet(t->whiteWall, 2); }, true},
        {"bottom texture", nullptr, [](WorldSetters* t) { Wall_TextureBottomSet(t->redWall, 2); }, true},
        {"mask texture", [](WorldSetters* t) { Wall_PointerGet(t->redWall)->flags = 0x10; },
         [](WorldSetters* t) { Wall_TextureMaskSet(t->redWall, 1); }, true},
        {"panning x", nullptr, [](WorldSetters* t) { Wall_PanningXSet(t->redWall, 30); }, true},
        {"panning y", nullptr, [](WorldSetters* t) { Wall_PanningYSet(t->redWall, 30); }, true},
        {"white wall panning y", nullptr, [](WorldSetters* t) { Wall_PanningYSet(t->whiteWall, 30); }, true},
        {"repeat x", nullptr, [](WorldSetters* t) { Wall_RepeatXSet(t->redWall, 16); }, true},
        {"repeat y", nullptr, [](WorldSetters* t) { Wall_RepeatYSet(t->redWall, 16); }, true},
        {"flip x", nullptr, [](WorldSetters* t) { Wall_FlipXSet(t->redWall, 1); }, true},
        {"flip y", nullptr, [](WorldSetters* t) { Wall_FlipYSet(t->redWall, 1); }, true},
        {"white wall flip y", nullptr, [](WorldSetters* t) { Wall_FlipYSet(t->whiteWall, 1); }, true},
        {"align bottom", nullptr, [](WorldSetters* t) { Wall_AlignBottomSet(t->redWall, 1); }, true},
        {"white wall align bottom", nullptr, [](WorldSetters* t) { Wall_AlignBottomSet(t->whiteWall, 1); }, true},
        {"swap bottom", nullptr, [](WorldSetters* t) { Wall_SwapBottomSet(t->redWall, 1); }, true},
        {"masking", nullptr, [](WorldSetters* t) { Wall_MaskingSet(t->redWall, 1); }, true},
        {"one way", nullptr, [](WorldSetters* t) { Wall_OneWaySet(t->redWall, 1); }, true},
        {"blocking", nullptr, [](WorldSetters* t) { Wall_BlockingSet(t->redWall, 1); }, false},
        {"hitscan", nullptr, [](WorldSetters* t) { Wall_HitscanSet(t->redWall, 1); }, false},
        {"translucence", nullptr, [](WorldSetters* t) { Wall_TranslucenceSet(t->redWall, 2); }, false},
        {"shade", nullptr, [](WorldSetters* t) { Wall_ShadeSet(t->redWall, 5); }, false},
    };
    for (const SetterCase& row : kCases) {
        SetUp();
        if (row.prepare) {
            row.prepare(this);
        }
        // Runs for each row, prepared or not: SetUp wrote tiles into the wall records directly,
        // and the first snapshot must hold what Wall_Build makes of them.
        Wall_Build(redWall);
        Wall_Build(whiteWall);
        const std::vector<double> before = WallsTexCoords(redWall, whiteWall);
        row.apply(this);
        const std::vector<double> after = WallsTexCoords(redWall, whiteWall);
        // Both walls are rebuilt, whichever one the row changed, because the snapshot covers both.
        Wall_Build(redWall);
        Wall_Build(whiteWall);
        EXPECT_EQ(after, WallsTexCoords(redWall, whiteWall)) << row.name;
        EXPECT_EQ(after != before, row.changes) << row.name;
    }
}

TEST_F(WorldSetters, SpriteSettersLeaveWhatAFullRebuildMakes) {
    // New values are chosen to differ from SetUp's: angle 0 becomes 30, the repeats 32 and 48
    // become 16, tile 0 becomes 1. An equal value would leave the geometry as it was and fail a
    // row marked true.
    const SetterCase kCases[] = {
        {"angle", nullptr, [](WorldSetters* t) { Sprite_AngleSet(t->sprite, 30); }, true},
        {"repeat x", nullptr, [](WorldSetters* t) { Sprite_RepeatXSet(t->sprite, 16); }, true},
        {"repeat y", nullptr, [](WorldSetters* t) { Sprite_RepeatYSet(t->sprite, 16); }, true},
        {"texture", nullptr, [](WorldSetters* t) { Sprite_TextureSet(t->sprite, 1); }, true},
        {"rotate type", nullptr, [](WorldSetters* t) { Sprite_RotateTypeSet(t->sprite, SPRITE_ROTATE_FLOOR); }, true},
        {"flip x", nullptr, [](WorldSetters* t) { Sprite_FlipXSet(t->sprite, 1); }, true},
        {"flip y", nullptr, [](WorldSetters* t) { Sprite_FlipYSet(t->sprite, 1); }, true},
        {"floor sprite flip y", [](WorldSetters* t) { Sprite_PointerGet(t->sprite)->rotateType = SPRITE_ROTATE_FLOOR; },
         [](WorldSetters* t) { Sprite_FlipYSet(t->sprite, 1); }, true},
        {"position", nullptr,
         [](WorldSetters* t) {
             // Moves the sprite by 10, 3 and 5 from {30, 0, 20}. It stays within room 0, which
             // covers 0 to 128 by 0 to 64, so the row tests the move without a change of room.
             Vector pos = {40, 3, 25};
             Sprite_PosSet(t->sprite, &pos);
         },
         true},
        {"offset x", nullptr, [](WorldSetters* t) { Sprite_OffsetXSet(t->sprite, 12); }, false},
        {"one sided", nullptr, [](WorldSetters* t) { Sprite_OneSidedSet(t->sprite, 1); }, false},
        {"palette", nullptr, [](WorldSetters* t) { Sprite_PaletteSet(t->sprite, 4); }, false},
    };
    for (const SetterCase& row : kCases) {
        SetUp();
        if (row.prepare) {
            row.prepare(this);
            Sprite_Build(sprite);
        }
        const std::vector<double> before = SpriteGeometry(sprite);
        row.apply(this);
        const std::vector<double> after = SpriteGeometry(sprite);
        // A full rebuild of a sprite takes both builders: leaving out the second would let a
        // setter's stale texture coordinates be compared with themselves.
        Sprite_Build(sprite);
        Sprite_TexCoordsBuild(sprite);
        EXPECT_EQ(after, SpriteGeometry(sprite)) << row.name;
        EXPECT_EQ(after != before, row.changes) << row.name;
    }
}

// Checks the side effect that the snapshots above don't see: after the setter, a texture must
// exist for the pair of tile and remap that the surface now uses.
TEST_F(WorldSetters, TextureAndPaletteSettersCreateTheirTextures) {
    struct TextureCase {
        const char* name;
        std::function<void(WorldSetters*)> apply;
        int tile;
        int remap;
    };
    // Each setter supplies one half of the pair and SetUp's world the other. "ceiling palette"
    // sets remap 4 on a ceiling with tile 2, so (2, 4) is expected; "wall bottom palette" expects
    // (1, 6), as the bottom tile is 1.
    const TextureCase kCases[] = {
        {"floor texture", [](WorldSetters* t) { Sector_FloorTextureSet(t->room0, 1); }, 1, 0},
        {"ceiling texture", [](WorldSetters* t) { Sector_CeilingTextureSet(t->room0, 2); }, 2, 0},
        {"floor palette", [](WorldSetters* t) { Sector_FloorPaletteSet(t->room0, 3); }, 0, 3},
        {"ceiling palette", [](WorldSetters* t) { Sector_CeilingPaletteSet(t->room0, 4); }, 2, 4},
        {"wall top texture", [](WorldSetters* t) { Wall_TextureTopSet(t->redWall, 2); }, 2, 0},
        {"wall bottom texture", [](WorldSetters* t) { Wall_TextureBottomSet(t->redWall, 0); }, 0, 0},
        {"wall mask texture", [](WorldSetters* t) { Wall_TextureMaskSet(t->redWall, 1); }, 1, 0},
        {"wall top palette", [](WorldSetters* t) { Wall_PaletteTopSet(t->redWall, 5); }, 0, 5},
        {"wall bottom palette", [](WorldSetters* t) { Wall_PaletteBottomSet(t->redWall, 6); }, 1, 6},
        {"sprite texture", [](WorldSetters* t) { Sprite_TextureSet(t->sprite, 2); }, 2, 0},
        {"sprite palette", [](WorldSetters* t) { Sprite_PaletteSet(t->sprite, 7); }, 0, 7},
    };
    for (const TextureCase& row : kCases) {
        SetUp();
        // Textures belong to the suite's art, not to the world, so one made by an earlier row or
        // test may still be there and would let the check pass without the setter doing anything.
        ARTFile_TextureDestroy(row.tile, row.remap);
        // Id 0 is never a GL texture name, so it stands for "none". If the texture is still there,
        // the whole test stops, since the later check would prove nothing.
        ASSERT_EQ(ARTFile_TextureIdGet(row.tile, row.remap), 0u) << row.name;
        row.apply(this);
        EXPECT_NE(ARTFile_TextureIdGet(row.tile, row.remap), 0u) << row.name;
    }
    // A surface without a tile has tile sizes 0 and creates no texture.
    EXPECT_EQ(ARTFile_TileWidthGet(-1), 0.0);
    EXPECT_EQ(ARTFile_TileHeightGet(-1), 0.0);
    // Works on the world of the last row. The texture is removed first, so that the palette setter
    // after it also runs on a surface without a tile.
    Sector_FloorTextureSet(room0, -1);
    Sector_FloorPaletteSet(room0, 2);
    // The record must still keep both values, although no texture can be made from them.
    EXPECT_EQ(Sector_FloorTextureGet(room0), -1);
    EXPECT_EQ(Sector_FloorPaletteGet(room0), 2);
    EXPECT_EQ(ARTFile_TextureIdGet(-1, 2), 0u);
}
