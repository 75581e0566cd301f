// Picking in the 3D view and the property keys, on small levels drawn headless: the ray through
// the cursor finds the floor, ceiling, wall or sprite beneath it, the left button selects it into the
// info windows (the scripted window layer records what they were asked), and each key changes
// what was picked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/fake_window.h"
#include "support/draw_world.h"
#include "shell/app.h"
#include "model/input.h"
#include "view3d/picking.h"
#include "view3d/propertykeys.h"
#include "model/model.h"
#include "model/history.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/step.h"
#include "morvane/sprite.h"

namespace {

constexpr int W = 160;
constexpr int H = 120;

class EditorPicking : public DrawScene {
protected:
    // Room A (0..256 square, floor 0, ceiling 64) and room B north of it (floor 16, ceiling 48),
    // joined along A's first wall; the camera stands in A looking north at B.
    void SetUp() override {
        MapLevel level;
        DrawSquareAdd(&level, 0, 0, 256, 256, TILE_DARK, TILE_WHITE);
        DrawRoomAdd(&level, {{0, -256}, {256, -256}, {256, 0}, {0, 0}}, 16, 48, TILE_DARK, TILE_RED);
        MapFixture_RedWallsLink(&level);
        Load(level, W, H);
        Camera(128, 32, 192, 0, 0);
        FakeWindow_Reset();
        Input_Init();
        App_ActivationSet(1, 1);  // the main window is active
        Input_MouseTrackingStart();
        Pick_Reset();
        Model_ModifiedSet(0);
    }

    // One frame's picking with the cursor at x, y and the left button as given.
    void Pick(int x, int y, int left) {
        Input_LiveCursorSet(x, y);
        Input_LiveButtonSet(0, left);
        Input_MousePoll();
        Frame();
        Pick_Step();
    }

    // One frame's keys: the keys held in this frame (all others up).
    void Keys(std::initializer_list<int> held) {
        for (int key = 0; key < KEY_COUNT; ++key) {
            Input_LiveKeySet(key, std::find(held.begin(), held.end(), key) != held.end() ? 1 : 0);
        }
        Input_KeyboardPoll();
        PropertyKeys_Step();
    }

    // Sector B's far (north) wall, seen straight ahead through the opening.
    int FarWallOfB() const { return Sector_FirstWallGet(1); }
};

}  // namespace

TEST_F(EditorPicking, TheRayFindsTheFloorCeilingOrWallUnderTheCursor) {
    Pick(W / 2, H - 5, 0);
    EXPECT_EQ(Pick_KindGet(), PICK_FLOOR);
    EXPECT_EQ(Pick_SectorGet(), 0);
    EXPECT_EQ(Pick_WallGet(), -1);

    Pick(W / 2, 3, 0);
    EXPECT_EQ(Pick_KindGet(), PICK_CEILING);
    EXPECT_EQ(Pick_SectorGet(), 0);

    // Straight ahead the ray passes A's opening and strikes B's far wall.
    Pick(W / 2, H / 2, 0);
    EXPECT_EQ(Pick_KindGet(), PICK_WALL);
    EXPECT_EQ(Pick_SectorGet(), 1);
    EXPECT_EQ(Pick_WallGet(), FarWallOfB());

    // Without the button nothing was selected.
    EXPECT_EQ(FakeWindow_Get()->sectorShowCount, 0);
    EXPECT_EQ(FakeWindow_Get()->wallShowCount, 0);
}

TEST_F(EditorPicking, HoldingTheLeftButtonSelectsWhatIsUnderTheCursorEveryFrame) {
    Edit_SectorHighlightSet(-1);
    Pick(W / 2, H / 2, 1);
    EXPECT_EQ(Edit_SectorHighlightGet(), 1);
    EXPECT_EQ(FakeWindow_Get()->sectorShown, 1);
    EXPECT_EQ(FakeWindow_Get()->wallShown, FarWallOfB());

    // A floor: the sector's first wall goes to the Wall Info window.
    Pick(W / 2, H - 5, 1);
    EXPECT_EQ(FakeWindow_Get()->sectorShown, 0);
    EXPECT_EQ(FakeWindow_Get()->wallShown, Sector_FirstWallGet(0));
    EXPECT_EQ(Edit_SectorHighlightGet(), 0);
    EXPECT_EQ(FakeWindow_Get()->sectorShowCount, 2);

    // Released: the selection stays.
    Pick(W / 2, H / 2, 0);
    EXPECT_EQ(FakeWindow_Get()->sectorShown, 0);
    EXPECT_EQ(FakeWindow_Get()->sectorShowCount, 2);
}

TEST_F(EditorPicking, InsertAndDeleteRaiseAndLowerThePickedSurfaceOncePerPress) {
    Pick_Set(0, -1, PICK_FLOOR);
    Keys({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 8);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(FakeWindow_Get()->sectorRefreshCount, 1);
    EXPECT_EQ(FakeWindow_Get()->wallRefreshCount, 0);
    Keys({KEY_INSERT});  // held: pressed only in its first frame
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 8);

    // Delete is the alternative of Insert: both going down in one frame raise the floor only.
    Keys({});
    Keys({KEY_INSERT, KEY_DELETE});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 16);
    Keys({});
    Keys({KEY_DELETE});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 8);

    Pick_Set(0, -1, PICK_CEILING);
    Keys({});
    Keys({KEY_DELETE});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_CEILING), 56);
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 8);
}

TEST_F(EditorPicking, KeysWithoutAnActionForThePickStillRefreshAndMarkTheMap) {
    // Insert over a wall changes no height.
    Pick_Set(1, FarWallOfB(), PICK_WALL);
    Keys({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_FLOOR), 16);
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_CEILING), 48);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(FakeWindow_Get()->sectorRefreshCount, 1);

    // A level ray that struck nothing: kind 2 with no sector.
    Model_ModifiedSet(0);
    Pick_Set(-1, -1, PICK_CEILING);
    Keys({KEY_NUMPAD_PLUS, KEY_LETTER('J')});
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(FakeWindow_Get()->sectorRefreshCount, 3);
    EXPECT_EQ(FakeWindow_Get()->wallRefreshCount, 2);

    // F over a wall does nothing at all.
    Model_ModifiedSet(0);
    Pick_Set(1, FarWallOfB(), PICK_WALL);
    Keys({});
    Keys({KEY_LETTER('F')});
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(FakeWindow_Get()->sectorRefreshCount, 3);
}

// Each press of a panning key is one step (holding one repeats it at a fixed rate, tested with
// the repeat itself); the values wrap as the file's bytes do.
TEST_F(EditorPicking, PanningKeysStepOncePerPressAndWrapAsBytes) {
    auto tap = [this](std::initializer_list<int> keys) {
        Keys(keys);
        Keys({});
    };
    int w = FarWallOfB();
    Wall_RepeatXSet(w, 2);
    Wall_PanningXSet(w, 0);
    Pick_Set(1, w, PICK_WALL);
    for (int press = 0; press < 3; press++) tap({KEY_LETTER('J')});
    EXPECT_EQ(Wall_RepeatXGet(w), 255);
    EXPECT_EQ(Wall_PanningXGet(w), 0);
    tap({KEY_LETTER('J'), KEY_SHIFT});
    EXPECT_EQ(Wall_PanningXGet(w), 255);
    EXPECT_EQ(Wall_RepeatXGet(w), 255);
    // K is the alternative of J: both down step down only.
    tap({KEY_LETTER('J'), KEY_LETTER('K')});
    EXPECT_EQ(Wall_RepeatXGet(w), 254);
    tap({KEY_LETTER('K')});
    tap({KEY_LETTER('K')});
    EXPECT_EQ(Wall_RepeatXGet(w), 0);
    // U and N move the vertical values; N is independent of J.
    Wall_RepeatYSet(w, 8);
    tap({KEY_LETTER('J'), KEY_LETTER('N')});
    EXPECT_EQ(Wall_RepeatYGet(w), 9);
    EXPECT_EQ(Wall_RepeatXGet(w), 255);
    EXPECT_EQ(FakeWindow_Get()->wallRefreshCount, 9);  // J 3, J 1, J+K 1, K 2, J+N 2

    Pick_Set(0, -1, PICK_FLOOR);
    Sector_FloorPanningZSet(0, 255);
    tap({KEY_LETTER('N')});
    EXPECT_EQ(Sector_FloorPanningZGet(0), 0);
    tap({KEY_LETTER('U')});
    EXPECT_EQ(Sector_FloorPanningZGet(0), 255);
}

TEST_F(EditorPicking, ShadesTogglesAndAlignmentChangeThePickedSurface) {
    Pick_Set(0, -1, PICK_FLOOR);
    int shade = Sector_FloorShadeGet(0);
    Keys({KEY_NUMPAD_PLUS});
    EXPECT_EQ(Sector_FloorShadeGet(0), shade - 1);  // brighter
    Keys({});
    Keys({KEY_NUMPAD_MINUS});
    EXPECT_EQ(Sector_FloorShadeGet(0), shade);
    Keys({});
    Keys({KEY_LETTER('P'), KEY_LETTER('E'), KEY_LETTER('R'), KEY_BRACKET_OPEN});
    EXPECT_EQ(Sector_FloorParallaxGet(0), 1);
    EXPECT_EQ(Sector_FloorExpandGet(0), 1);
    EXPECT_EQ(Sector_FloorAlignGet(0), 1);
    EXPECT_EQ(Sector_SlopeGet(0, SECTOR_FLOOR), -8);
    EXPECT_EQ(Sector_CeilingParallaxGet(0), 0);
    Keys({});
    Keys({KEY_LETTER('P'), KEY_BRACKET_CLOSE});
    EXPECT_EQ(Sector_FloorParallaxGet(0), 0);
    EXPECT_EQ(Sector_SlopeGet(0, SECTOR_FLOOR), 0);

    int w = FarWallOfB();
    Pick_Set(1, w, PICK_WALL);
    int wallShade = Wall_ShadeGet(w);
    Keys({});
    Keys({KEY_LETTER('O'), KEY_NUMPAD_MINUS});
    EXPECT_EQ(Wall_AlignBottomGet(w), 1);
    EXPECT_EQ(Wall_ShadeGet(w), wallShade + 1);
    EXPECT_EQ(Sector_FloorParallaxGet(1), 0);  // P, E, R have no wall action
}

// Heights, slopes and shades stop at the ends of what a level file holds instead of wrapping;
// a press at the end is refused, saying why, and changes and marks nothing.
TEST_F(EditorPicking, HeightSlopeAndShadeKeysStopAtTheLimitsOfTheirFields) {
    struct Case {
        const char* what;
        int kind;             // PICK_FLOOR, PICK_CEILING or PICK_WALL
        void (*start)();      // the value before the press
        int key;
        int (*get)();
        int expected;         // the value after the press
        const char* refusal;  // "" when the key acts
    };
    static const Case cases[] = {
        {"a floor near the top rises to it", PICK_FLOOR, [] { Sector_HeightSet(0, SECTOR_FLOOR, 8388604); },
         KEY_INSERT, [] { return Sector_HeightGet(0, SECTOR_FLOOR); }, 8388608, ""},
        {"a floor at the top stays", PICK_FLOOR, [] { Sector_HeightSet(0, SECTOR_FLOOR, 8388608); }, KEY_INSERT,
         [] { return Sector_HeightGet(0, SECTOR_FLOOR); }, 8388608,
         "The floor height stays at 8388608: a level file holds floor heights from -8388607 to 8388608."},
        {"a ceiling near the bottom drops to it", PICK_CEILING, [] { Sector_HeightSet(0, SECTOR_CEILING, -8388600); },
         KEY_DELETE, [] { return Sector_HeightGet(0, SECTOR_CEILING); }, -8388607, ""},
        {"a ceiling at the bottom stays", PICK_CEILING, [] { Sector_HeightSet(0, SECTOR_CEILING, -8388607); },
         KEY_DELETE, [] { return Sector_HeightGet(0, SECTOR_CEILING); }, -8388607,
         "The ceiling height stays at -8388607: a level file holds ceiling heights from -8388607 to 8388608."},
        {"a floor slope near the top rises to it", PICK_FLOOR, [] { Sector_SlopeSet(0, SECTOR_FLOOR, 2044); },
         KEY_BRACKET_CLOSE, [] { return Sector_SlopeGet(0, SECTOR_FLOOR); }, 2047, ""},
        {"a ceiling slope at the bottom stays", PICK_CEILING, [] { Sector_SlopeSet(0, SECTOR_CEILING, -2048); },
         KEY_BRACKET_OPEN, [] { return Sector_SlopeGet(0, SECTOR_CEILING); }, -2048,
         "The ceiling slope stays at -2048: a level file holds ceiling slopes from -2048 to 2047."},
        {"the brightest floor stays", PICK_FLOOR, [] { Sector_FloorShadeSet(0, -128); }, KEY_NUMPAD_PLUS,
         [] { return Sector_FloorShadeGet(0); }, -128,
         "The floor shade stays at -128: a level file holds floor shades from -128 to 127."},
        {"the darkest ceiling stays", PICK_CEILING, [] { Sector_CeilingShadeSet(0, 127); }, KEY_NUMPAD_MINUS,
         [] { return Sector_CeilingShadeGet(0); }, 127,
         "The ceiling shade stays at 127: a level file holds ceiling shades from -128 to 127."},
        {"the darkest wall stays", PICK_WALL, [] { Wall_ShadeSet(Sector_FirstWallGet(1), 127); }, KEY_NUMPAD_MINUS,
         [] { return Wall_ShadeGet(Sector_FirstWallGet(1)); }, 127,
         "The wall shade stays at 127: a level file holds wall shades from -128 to 127."},
        {"a wall below the darkest darkens", PICK_WALL, [] { Wall_ShadeSet(Sector_FirstWallGet(1), 126); },
         KEY_NUMPAD_MINUS, [] { return Wall_ShadeGet(Sector_FirstWallGet(1)); }, 127, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        Pick_Set(c.kind == PICK_WALL ? 1 : 0, c.kind == PICK_WALL ? FarWallOfB() : -1, c.kind);
        Model_ModifiedSet(0);
        FakeWindow_Reset();
        Keys({});
        Keys({c.key});
        EXPECT_EQ(c.get(), c.expected);
        bool refused = c.refusal[0] != '\0';
        EXPECT_EQ(Model_ModifiedGet(), refused ? 0 : 1);
        ASSERT_EQ(FakeWindow_Get()->statusMessages.size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(FakeWindow_Get()->statusMessages[0], c.refusal);
        }
    }
}

TEST_F(EditorPicking, FTurnsTheTextureThroughTheEightOrientationsAndBack) {
    EXPECT_EQ(PropertyKeys_OrientationIndex(1, 0, 1), 1);
    EXPECT_EQ(PropertyKeys_OrientationIndex(1, 1, 1), 5);
    Pick_Set(0, -1, PICK_CEILING);
    std::vector<int> seen;
    for (int press = 0; press < 8; press++) {
        Keys({});
        Keys({KEY_LETTER('F')});
        int flipZ = Sector_CeilingFlipZGet(0);
        int flipX = Sector_CeilingFlipXGet(0);
        int swap = Sector_CeilingSwapXZGet(0);
        if (press == 0) {
            EXPECT_EQ(flipZ, 1);
            EXPECT_EQ(flipX, 0);
            EXPECT_EQ(swap, 1);
        }
        seen.push_back(PropertyKeys_OrientationIndex(flipZ, flipX, swap));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(Sector_FloorFlipZGet(0) + Sector_FloorFlipXGet(0) + Sector_FloorSwapXZGet(0), 0);
    // A flag state off the cycle (flip x and swap off, flip z on is entry 6): from 6 to 7.
    Sector_CeilingFlipZSet(0, 1);
    Keys({});
    Keys({KEY_LETTER('F')});
    EXPECT_EQ(PropertyKeys_OrientationIndex(Sector_CeilingFlipZGet(0), Sector_CeilingFlipXGet(0), Sector_CeilingSwapXZGet(0)),
              7);
}

TEST_F(EditorPicking, TheKeysActOnlyInThe3DViewWhileTheViewHasThePointer) {
    Pick_Set(0, -1, PICK_FLOOR);
    Input_MouseTrackingStop();  // typing in another window
    Keys({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);

    Input_MouseTrackingStart();
    App_MenuOpened();  // a menu is open: frames and the keys pause
    Keys({});
    Keys({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 0);
    App_MenuClosed();

    Scene_EditModeSet(1);
    Keys({});
    Keys({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 0);
    Scene_EditModeSet(0);
    Keys({});
    Keys({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 8);
}

namespace {

constexpr int TILE_SPRITE = 6;       // one colour across
constexpr int TILE_HALF_CLEAR = 7;   // its columns 0 .. 15 transparent, 16 .. 31 drawn
constexpr int TILE_ANIMATED = DRAW_TILE_COUNT;  // TILE_SPRITE and TILE_HALF_CLEAR by turns
constexpr int16_t STAT_WALL_SPRITE = 0x10;
constexpr int16_t STAT_FLOOR_SPRITE = 0x20;
constexpr int16_t STAT_FLIP_X = 0x04;
constexpr int16_t STAT_ONE_SIDED = 0x40;

// Sprites in one room 256 square (floor 0, ceiling 64, red walls) seen by a camera at
// (128, 16, 200) looking north at the wall z = 0: the cursor stays at the middle of the view, so
// the ray runs straight ahead (or down, with the camera tilted), and each case places its
// sprites along it.
class EditorSpritePicking : public EditorPicking {
protected:
    void SetUp() override {}

    struct Placed {
        double ahead;     // along the view, world units from the camera
        double across;    // to the right of the ray
        double height;    // of its position
        int16_t stat;
        int tile;
        double turn = 0.0;  // degrees added to the angle that faces the camera
    };

    // Loads the room with the sprites; the camera is placed first so they can follow its view.
    void Build(const std::vector<Placed>& sprites, double tilt) {
        MapLevel level;
        DrawSquareAdd(&level, 0, 0, 256, 256, TILE_DARK, TILE_RED);
        // The sprites are placed after the load (they need the camera's view); the level holds them.
        for (size_t i = 0; i < sprites.size(); ++i) DrawSpriteAdd(&level, 128, 0, 128, 0, sprites[i].tile, sprites[i].stat);
        std::vector<ArtTile> tiles;
        for (int t = 0; t < DRAW_TILE_COUNT; ++t) tiles.push_back(ArtFixture_Tile(DRAW_TILE_SIDE, DRAW_TILE_SIDE, static_cast<uint8_t>(t + 1)));
        for (int x = 0; x < DRAW_TILE_SIDE / 2; ++x) {
            for (int y = 0; y < DRAW_TILE_SIDE; ++y) ArtFixture_PixelSet(&tiles[TILE_HALF_CLEAR], x, y, 255);
        }
        // An animated tile drawn whole, then as the half-clear tile: every 8 ticks of 1/120 s in turn.
        tiles.push_back(tiles[TILE_SPRITE]);
        tiles.back().animation = ArtFixture_AnimationWord(1, 2, 3);
        tiles.push_back(tiles[TILE_HALF_CLEAR]);
        PaletteColour colours[PALETTE_COLOURS];
        DrawPaletteFill(colours);
        LoadArchive(GrpFixture_Build({{"PALETTE.DAT", PaletteFixture_Build(colours)},
                                      {"TILES000.ART", ArtFixture_Build(0, tiles)},
                                      {"DRAWTEST.MAP", MapFixture_Build(level)}}),
                    "DRAWTEST.MAP", W, H);
        Camera(128, 16, 200, 0, tilt);
        Vector view;
        Position_ViewGet(&view);
        Vector flat = {view.x, 0.0, view.z};
        Math_VectorNormalise(&flat, &flat);
        Vector right = {-flat.z, 0.0, flat.x};
        Vector up = {0.0, 1.0, 0.0};
        Math_VectorCrossProduct(&right, &flat, &up);
        Math_VectorNormalise(&right, &right);
        // Wall sprites face the camera: their facing (cos a, sin a) points back along the view.
        double facing = std::atan2(-flat.z, -flat.x) * 180.0 / 3.14159265358979323846;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Placed& p = sprites[i];
            Vector pos = {128 + p.ahead * flat.x + p.across * right.x, p.height, 200 + p.ahead * flat.z + p.across * right.z};
            int sp = static_cast<int>(i);
            double angle = std::fmod(facing + p.turn + 720.0, 360.0);
            Sprite_AngleSet(sp, angle);
            Sprite_PosSet(sp, &pos);
        }
        FakeWindow_Reset();
        Input_Init();
        App_ActivationSet(1, 1);
        Input_MouseTrackingStart();
        Pick_Reset();
        Model_ModifiedSet(0);
    }

    // The middle pixel of the view with the sprites where they are, and with them moved away.
    bool SpriteDrawnAtMiddle() {
        std::vector<uint8_t> with = Frame();
        std::vector<Vector> kept;
        for (int sp = 0; sp < Sprite_NumSpritesGet(); ++sp) {
            kept.push_back(*Sprite_PosGet(sp));
            Vector away = {8, 0, 8};
            Sprite_PosSet(sp, &away);
        }
        std::vector<uint8_t> without = Frame();
        for (int sp = 0; sp < Sprite_NumSpritesGet(); ++sp) Sprite_PosSet(sp, &kept[static_cast<size_t>(sp)]);
        HeadlessPixel a = Pixel(with, W / 2, H / 2);
        HeadlessPixel b = Pixel(without, W / 2, H / 2);
        return a.red != b.red || a.green != b.green || a.blue != b.blue;
    }
};

}  // namespace

// The ray picks the nearest of the sprites and surfaces it meets, and a sprite only where its
// tile's pixel is drawn; what is picked agrees with what the frame shows at the cursor.
TEST_F(EditorSpritePicking, TheRayPicksTheNearestSpriteWhereItsTileIsDrawn) {
    struct Case {
        const char* what;
        std::vector<Placed> sprites;
        double tilt;
        int kind;    // expected pick
        int sprite;  // expected sprite, -1 for none
    };
    const Case cases[] = {
        {"a face sprite ahead", {{100, 0, 0, 0, TILE_SPRITE}}, 0.0, PICK_SPRITE, 0},
        {"a wall sprite ahead", {{100, 0, 0, STAT_WALL_SPRITE, TILE_SPRITE}}, 0.0, PICK_SPRITE, 0},
        {"a floor sprite where the ray meets the floor", {{16, 0, 0, STAT_FLOOR_SPRITE, TILE_SPRITE}}, -1.0,
         PICK_SPRITE, 0},
        {"a floor sprite beside that point", {{16, 40, 0, STAT_FLOOR_SPRITE, TILE_SPRITE}}, -1.0, PICK_FLOOR, -1},
        {"the ray above a sprite", {{100, 0, -40, STAT_WALL_SPRITE, TILE_SPRITE}}, 0.0, PICK_WALL, -1},
        {"of two sprites the nearer", {{150, 0, 0, STAT_WALL_SPRITE, TILE_SPRITE}, {60, 0, 0, 0, TILE_SPRITE}}, 0.0,
         PICK_SPRITE, 1},
        {"a sprite just in front of the wall", {{199, 0, 0, STAT_WALL_SPRITE, TILE_SPRITE}}, 0.0, PICK_SPRITE, 0},
        {"a sprite beyond the wall", {{230, 0, 0, STAT_WALL_SPRITE, TILE_SPRITE}}, 0.0, PICK_WALL, -1},
        {"the drawn half of a sprite", {{100, -8, 0, STAT_WALL_SPRITE, TILE_HALF_CLEAR}}, 0.0, PICK_SPRITE, 0},
        {"its transparent half: the wall behind", {{100, 8, 0, STAT_WALL_SPRITE, TILE_HALF_CLEAR}}, 0.0, PICK_WALL,
         -1},
        {"flipped, the halves change places",
         {{100, 8, 0, STAT_WALL_SPRITE | STAT_FLIP_X, TILE_HALF_CLEAR}}, 0.0, PICK_SPRITE, 0},
        {"a one-sided sprite seen from its front", {{100, 0, 0, STAT_WALL_SPRITE | STAT_ONE_SIDED, TILE_SPRITE}}, 0.0,
         PICK_SPRITE, 0},
        {"a one-sided sprite seen from behind", {{100, 0, 0, STAT_WALL_SPRITE | STAT_ONE_SIDED, TILE_SPRITE, 180}},
         0.0, PICK_WALL, -1},
        {"a one-sided face sprite, turned to the camera", {{100, 0, 0, STAT_ONE_SIDED, TILE_SPRITE, 180}}, 0.0,
         PICK_SPRITE, 0},
        {"a two-sided sprite seen from behind", {{100, 0, 0, STAT_WALL_SPRITE, TILE_SPRITE, 180}}, 0.0, PICK_SPRITE, 0},
        {"a transparent half in front of a sprite",
         {{60, 8, 0, STAT_WALL_SPRITE, TILE_HALF_CLEAR}, {120, 0, 0, 0, TILE_SPRITE}}, 0.0, PICK_SPRITE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.sprites, c.tilt);
        Pick(W / 2, H / 2, 0);
        EXPECT_EQ(Pick_KindGet(), c.kind);
        EXPECT_EQ(Pick_SpriteGet(), c.sprite);
        if (c.sprite != -1) {
            EXPECT_EQ(Pick_SectorGet(), 0);
            EXPECT_EQ(Pick_WallGet(), -1);
        }
        EXPECT_EQ(SpriteDrawnAtMiddle(), c.sprite != -1);
        TearDown();
    }
}

namespace {

// A wall sprite and a face sprite ahead of the camera in the room, with the history running.
class EditorSpriteKeys : public EditorSpritePicking {
protected:
    void SetUp() override {
        Build({{100, 0, 8, STAT_WALL_SPRITE, TILE_SPRITE}, {60, 40, 0, 0, TILE_SPRITE}}, 0.0);
        ASSERT_EQ(Step_Init(), 1);
        Step_HistoryClear();
        Refusal_Clear();
        PropertyKeys_CopiedForget();
    }
    void TearDown() override {
        Step_DeInit();
        EditorSpritePicking::TearDown();
    }
};

}  // namespace

// An animated sprite is picked as the frame drawn: its transparent pixels come and go with it.
TEST_F(EditorSpritePicking, AnAnimatedSpriteIsPickedWhereItsCurrentFrameIsDrawn) {
    Build({{100, 8, 0, STAT_WALL_SPRITE, TILE_ANIMATED}}, 0.0);
    constexpr double STEP_SECONDS = 8.0 / 120.0;
    for (int step : {0, 1, 2, 3}) {
        SCOPED_TRACE(step);
        Clock_FixedSet((step + 0.5) * STEP_SECONDS);
        Pick(W / 2, H / 2, 0);
        bool whole = step % 2 == 0;
        EXPECT_EQ(Pick_KindGet(), whole ? PICK_SPRITE : PICK_WALL);
        EXPECT_EQ(SpriteDrawnAtMiddle(), whole);
    }
    Clock_FixedClear();
}

// Each key acts on the sprite under the cursor as one step of the history, within what the
// sprite record holds; the floor behind is left alone.
TEST_F(EditorSpriteKeys, TheKeysChangeThePickedSpriteOneUndoStepEach) {
    struct Case {
        const char* what;
        void (*start)();       // the sprite's value before the press
        std::initializer_list<int> keys;
        double (*get)();
        double expected;
        const char* refusal;   // "" when the key acts
    };
    static const Case cases[] = {
        {"Insert raises it by the floor's step", [] {}, {KEY_INSERT}, [] { return Sprite_PosYGet(0); }, 16, ""},
        {"Delete lowers it", [] {}, {KEY_DELETE}, [] { return Sprite_PosYGet(0); }, 0, ""},
        {"at the lowest height Delete is refused", [] { Vector p = *Sprite_PosGet(0); p.y = -8388607; Sprite_PosSet(0, &p); },
         {KEY_DELETE}, [] { return Sprite_PosYGet(0); }, -8388607,
         "The sprite height stays at -8388607: a level file holds sprite heights from -8388607 to 8388607."},
        {"keypad plus brightens", [] {}, {KEY_NUMPAD_PLUS}, [] { return double(Sprite_ShadeGet(0)); }, -1, ""},
        {"the darkest sprite stays", [] { Sprite_ShadeSet(0, 127); }, {KEY_NUMPAD_MINUS},
         [] { return double(Sprite_ShadeGet(0)); }, 127,
         "The sprite shade stays at 127: a level file holds sprite shades from -128 to 127."},
        {"J narrows the repeat", [] {}, {KEY_LETTER('J')}, [] { return double(Sprite_RepeatXGet(0)); }, 63, ""},
        {"N heightens the repeat", [] {}, {KEY_LETTER('N')}, [] { return double(Sprite_RepeatYGet(0)); }, 65, ""},
        {"Shift J moves the offset, wrapping within its byte", [] {}, {KEY_SHIFT, KEY_LETTER('J')},
         [] { return double(Sprite_OffsetXGet(0)); }, 255, ""},
        {"Shift U moves the vertical offset", [] {}, {KEY_SHIFT, KEY_LETTER('U')},
         [] { return double(Sprite_OffsetYGet(0)); }, 255, ""},
        {"period turns it by 15 degrees", [] { Sprite_AngleSet(0, 90); }, {KEY_PERIOD},
         [] { return Sprite_AngleGet(0); }, 105, ""},
        {"comma turns it back across 0", [] { Sprite_AngleSet(0, 10); }, {KEY_COMMA}, [] { return Sprite_AngleGet(0); },
         355, ""},
        {"Shift comma by one degree", [] { Sprite_AngleSet(0, 90); }, {KEY_SHIFT, KEY_COMMA},
         [] { return Sprite_AngleGet(0); }, 89, ""},
        {"F flips it", [] {}, {KEY_LETTER('F')}, [] { return double(Sprite_FlipXGet(0)); }, 1, ""},
        {"B makes it blocking", [] {}, {KEY_LETTER('B')}, [] { return double(Sprite_BlockingGet(0)); }, 1, ""},
        // Heights keep to the room's floor and ceiling, as Sprite Info does.
        // -0, as a level file's height 0 is read, is said as 0.
        {"on the floor Delete is refused", [] { Vector p = *Sprite_PosGet(0); p.y = -0.0; Sprite_PosSet(0, &p); },
         {KEY_DELETE}, [] { return Sprite_PosYGet(0); }, 0,
         "Sprite 0 stays at height 0: there the floor of sector 0 lies at 0 and its ceiling at 64 (world units), and "
         "the sprite stands between them."},
        {"short of the ceiling Insert is refused", [] { Vector p = *Sprite_PosGet(0); p.y = 60; Sprite_PosSet(0, &p); },
         {KEY_INSERT}, [] { return Sprite_PosYGet(0); }, 60,
         "Sprite 0 stays at height 60: there the floor of sector 0 lies at 0 and its ceiling at 64 (world units), and "
         "the sprite stands between them."},
        {"a sprite left under the floor may rise towards it",
         [] { Vector p = *Sprite_PosGet(0); p.y = -100; Sprite_PosSet(0, &p); }, {KEY_INSERT},
         [] { return Sprite_PosYGet(0); }, -92, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        Step_HistoryClear();
        Model_ModifiedSet(0);
        FakeWindow_Reset();
        int floorShade = Sector_FloorShadeGet(0);
        int floorHeight = Sector_HeightGet(0, SECTOR_FLOOR);
        double before = c.get();
        Pick_SpriteSet(0);
        Keys({});
        Keys(c.keys);
        Keys({});
        Step_FrameEnd();
        EXPECT_EQ(c.get(), c.expected);
        EXPECT_EQ(Sector_FloorShadeGet(0), floorShade);
        EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), floorHeight);
        bool refused = c.refusal[0] != '\0';
        EXPECT_EQ(Model_ModifiedGet(), refused ? 0 : 1);
        EXPECT_EQ(Refusal_LastGet(), c.refusal);
        Refusal_Clear();
        if (!refused) {
            EXPECT_EQ(History_PositionGet(), 1);
            EXPECT_EQ(Step_Undo(), 1);
            EXPECT_EQ(c.get(), before);
        }
    }
}

// Keys with no sprite action change nothing over a sprite; a left click selects it into Sprite Info.
TEST_F(EditorSpriteKeys, OverASpriteTheSurfaceKeysDoNothingAndAClickSelectsIt) {
    Pick(W / 2, H / 2, 1);
    EXPECT_EQ(FakeWindow_Get()->spriteShown, 0);
    EXPECT_EQ(FakeWindow_Get()->sectorShowCount, 0);
    Keys({});
    Keys({KEY_LETTER('P'), KEY_LETTER('E'), KEY_LETTER('R'), KEY_LETTER('O'), KEY_BRACKET_OPEN});
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(Sector_FloorParallaxGet(0), 0);
    EXPECT_EQ(Sector_SlopeGet(0, SECTOR_FLOOR), 0);
    // The sprite turning keys over a floor do nothing either.
    Pick_Set(0, -1, PICK_FLOOR);
    Keys({});
    Keys({KEY_COMMA, KEY_LETTER('B')});
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

// C copies the look of what is under the cursor and V pastes it onto what is under it then,
// one step; between kinds only what both hold passes.
TEST_F(EditorSpriteKeys, CCopiesTheLookUnderTheCursorAndVPastesIt) {
    int w = Sector_FirstWallGet(0);
    Wall_TextureTopSet(w, TILE_GREEN);
    Wall_ShadeSet(w, 12);
    Wall_PaletteTopSet(w, 3);
    Wall_RepeatXSet(w, 16);
    Wall_RepeatYSet(w, 24);
    Wall_PanningXSet(w, 5);
    Wall_PanningYSet(w, 6);
    Pick_Set(0, w, PICK_WALL);
    Keys({});
    Keys({KEY_LETTER('C')});
    EXPECT_EQ(Model_ModifiedGet(), 0);
    ASSERT_FALSE(FakeWindow_Get()->statusMessages.empty());
    EXPECT_EQ(FakeWindow_Get()->statusMessages.back(),
              "Copied from wall " + std::to_string(w) + ": tile 2, shade 12, palette 3, repeat 16 x 24, panning 5, 6.");

    // Onto the sprite: tile, shade, palette and repeat; its offsets are no panning.
    Pick_SpriteSet(0);
    Keys({});
    Keys({KEY_LETTER('V')});
    EXPECT_EQ(Sprite_TextureGet(0), TILE_GREEN);
    EXPECT_EQ(Sprite_ShadeGet(0), 12);
    EXPECT_EQ(Sprite_PaletteGet(0), 3);
    EXPECT_EQ(Sprite_RepeatXGet(0), 16);
    EXPECT_EQ(Sprite_RepeatYGet(0), 24);
    EXPECT_EQ(Sprite_OffsetXGet(0), 0);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(History_PositionGet(), 1);

    // Onto the floor: tile, shade, palette and panning.
    Pick_Set(0, -1, PICK_FLOOR);
    Keys({});
    Keys({KEY_LETTER('V')});
    EXPECT_EQ(Sector_FloorTextureGet(0), TILE_GREEN);
    EXPECT_EQ(Sector_FloorShadeGet(0), 12);
    EXPECT_EQ(Sector_FloorPanningXGet(0), 5);
    EXPECT_EQ(Sector_FloorPanningZGet(0), 6);
    EXPECT_EQ(History_PositionGet(), 2);
    EXPECT_EQ(Step_Undo(), 1);
    EXPECT_EQ(Sector_FloorTextureGet(0), TILE_DARK);
    EXPECT_EQ(Sprite_TextureGet(0), TILE_GREEN);

    // A sprite's offsets pass to another sprite.
    Sprite_OffsetXSet(0, 7);
    Pick_SpriteSet(0);
    Keys({});
    Keys({KEY_LETTER('C')});
    Pick_SpriteSet(1);
    Keys({});
    Keys({KEY_LETTER('V')});
    EXPECT_EQ(Sprite_OffsetXGet(1), 7);
    EXPECT_EQ(Sprite_TextureGet(1), TILE_GREEN);

    // Nothing under the cursor: refused, saying why.
    Pick_Set(-1, -1, PICK_CEILING);
    Keys({});
    Keys({KEY_LETTER('V')});
    EXPECT_EQ(Refusal_LastGet(), "Nothing is under the pointer to paste onto: point at a floor, ceiling, wall or sprite.");
}

TEST_F(EditorSpriteKeys, PastingBeforeAnythingIsCopiedIsRefused) {
    Pick_SpriteSet(0);
    Keys({});
    Keys({KEY_LETTER('V')});
    EXPECT_EQ(Refusal_LastGet(), "Nothing has been copied yet: C copies the look of what is under the pointer.");
    EXPECT_EQ(Model_ModifiedGet(), 0);
}

namespace {

// The two rooms of EditorPicking with the undo history.
class EditorSelectionKeys : public EditorPicking {
protected:
    void SetUp() override {
        EditorPicking::SetUp();
        ASSERT_EQ(Step_Init(), 1);
        Step_HistoryClear();
        Refusal_Clear();
    }
    void TearDown() override {
        Step_DeInit();
        EditorPicking::TearDown();
    }
    // One press of the keys, after a frame with none.
    void Press(std::initializer_list<int> keys) {
        Keys({});
        Keys(keys);
    }
};

}  // namespace

// Over a floor of a selected sector a key acts on the floors of every selected sector as one
// step; refused at a limit for one of them, it changes none; the toggles and F give all of them
// what they give the floor under the pointer. Over a sector not selected it acts on that one.
TEST_F(EditorSelectionKeys, OverASelectedSurfaceTheKeysActOnTheSameSurfaceOfEverySelectedSector) {
    // Each change of the selection has the info windows fill themselves again.
    FakeWindow_Reset();
    Selection_Add(SELECT_SECTOR, 0);
    EXPECT_EQ(FakeWindow_Get()->sectorRefreshCount, 1);
    EXPECT_EQ(FakeWindow_Get()->wallRefreshCount, 1);
    EXPECT_EQ(FakeWindow_Get()->spriteRefreshCount, 1);
    Selection_Add(SELECT_SECTOR, 1);
    Pick_Set(0, -1, PICK_FLOOR);
    Press({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 8);
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_FLOOR), 24);
    EXPECT_EQ(History_PositionGet(), 1);

    // The floor under the pointer is acted on last: sector 1 brightens first and goes back.
    Sector_FloorShadeSet(0, -128);
    Press({KEY_NUMPAD_PLUS});
    EXPECT_EQ(Sector_FloorShadeGet(0), -128);
    EXPECT_EQ(Sector_FloorShadeGet(1), 0);
    EXPECT_EQ(Refusal_LastGet(), "The floor shade stays at -128: a level file holds floor shades from -128 to 127.");
    EXPECT_EQ(History_PositionGet(), 1);

    Sector_FloorParallaxSet(1, 1);
    Sector_FloorFlipXSet(1, 1);  // orientation 4
    Press({KEY_LETTER('P')});
    EXPECT_EQ(Sector_FloorParallaxGet(0) + Sector_FloorParallaxGet(1), 2);
    Press({KEY_LETTER('P')});
    EXPECT_EQ(Sector_FloorParallaxGet(0) + Sector_FloorParallaxGet(1), 0);
    Press({KEY_LETTER('F')});
    const Orientation second = PropertyKeys_OrientationGet(1);
    for (int s : {0, 1}) {
        EXPECT_EQ(PropertyKeys_OrientationIndex(Sector_FloorFlipZGet(s), Sector_FloorFlipXGet(s), Sector_FloorSwapXZGet(s)), 1)
            << "sector " << s << " should have flip z " << second.flipZ;
    }
    // The ceilings were not under the pointer.
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_CEILING), 48);

    // A held key is one step from press to release for all of them.
    const int position = History_PositionGet();
    Press({KEY_LETTER('J')});
    Keys({KEY_LETTER('J')});
    Keys({});
    Step_FrameEnd();
    EXPECT_EQ(History_PositionGet(), position + 1);
    EXPECT_EQ(Sector_FloorPanningXGet(0), Sector_FloorPanningXGet(1));
    EXPECT_NE(Sector_FloorPanningXGet(0), 0);

    EXPECT_EQ(Step_Undo(), 1);
    EXPECT_EQ(Sector_FloorPanningXGet(1), 0);

    // Sector 0 alone under the pointer when only sector 1 is selected.
    Selection_Remove(SELECT_SECTOR, 0);
    Press({KEY_INSERT});
    EXPECT_EQ(Sector_HeightGet(0, SECTOR_FLOOR), 16);
    EXPECT_EQ(Sector_HeightGet(1, SECTOR_FLOOR), 24);
}

TEST_F(EditorSelectionKeys, OverASelectedWallTheWallKeysActOnEverySelectedWall) {
    const int far = FarWallOfB();
    Selection_Add(SELECT_WALL, 2);
    Selection_Add(SELECT_WALL, far);
    Selection_Add(SELECT_SECTOR, 0);  // sectors are not walls
    Pick_Set(1, far, PICK_WALL);
    Press({KEY_NUMPAD_MINUS});
    EXPECT_EQ((std::vector<int>{Wall_ShadeGet(2), Wall_ShadeGet(far), Wall_ShadeGet(0)}), (std::vector<int>{1, 1, 0}));
    Wall_AlignBottomSet(2, 1);
    Press({KEY_LETTER('O')});
    EXPECT_EQ(Wall_AlignBottomGet(2) + Wall_AlignBottomGet(far), 2);
    EXPECT_EQ(History_PositionGet(), 2);
}

// Over a selected sprite the sprite keys turn, flip and change every selected sprite; V pastes
// onto the sprite under the pointer and onto every selected sprite, as one step.
// Over a selection a height key is refused whole when one selected sprite would leave its room.
TEST_F(EditorSpriteKeys, AHeightKeyOverTheSelectionIsRefusedWholeWhenOneSpriteWouldLeaveItsRoom) {
    Selection_Add(SELECT_SPRITE, 0);  // at height 8
    Selection_Add(SELECT_SPRITE, 1);  // on the floor
    Pick_SpriteSet(0);
    Keys({});
    Keys({KEY_DELETE});
    Keys({});
    Step_FrameEnd();
    EXPECT_EQ(Sprite_PosYGet(0), 8);
    EXPECT_EQ(Sprite_PosYGet(1), 0);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(History_CanUndoGet(), 0);
    EXPECT_EQ(Refusal_LastGet(),
              "Sprite 1 stays at height 0: there the floor of sector 0 lies at 0 and its ceiling at 64 (world units), "
              "and the sprite stands between them.");
    Keys({KEY_INSERT});
    Keys({});
    Step_FrameEnd();
    EXPECT_EQ(Sprite_PosYGet(0), 16);
    EXPECT_EQ(Sprite_PosYGet(1), 8);
    EXPECT_EQ(History_PositionGet(), 1);
}

TEST_F(EditorSpriteKeys, OverASelectedSpriteTheKeysAndVActOnEverySelectedSprite) {
    Sprite_AngleSet(0, 30.0);
    Sprite_AngleSet(1, 90.0);
    Sprite_BlockingSet(1, 1);
    Selection_Add(SELECT_SPRITE, 0);
    Selection_Add(SELECT_SPRITE, 1);
    Pick_SpriteSet(1);
    Keys({});
    Keys({KEY_COMMA});
    EXPECT_DOUBLE_EQ(Sprite_AngleGet(0), 15.0);
    EXPECT_DOUBLE_EQ(Sprite_AngleGet(1), 75.0);
    Keys({});
    Keys({KEY_LETTER('B')});
    EXPECT_EQ(Sprite_BlockingGet(0) + Sprite_BlockingGet(1), 0);
    EXPECT_EQ(History_PositionGet(), 2);

    // C on the room's floor, V over sprite 0 with sprite 1 selected beside it.
    Sector_FloorShadeSet(0, 9);
    Pick_Set(0, -1, PICK_FLOOR);
    Keys({});
    Keys({KEY_LETTER('C')});
    Selection_Remove(SELECT_SPRITE, 0);
    Pick_SpriteSet(0);
    Keys({});
    Keys({KEY_LETTER('V')});
    EXPECT_EQ(Sprite_ShadeGet(0), 9);
    EXPECT_EQ(Sprite_ShadeGet(1), 9);
    EXPECT_EQ(Sprite_TextureGet(1), TILE_DARK);
    EXPECT_EQ(History_PositionGet(), 3);
    EXPECT_EQ(FakeWindow_Get()->statusMessages.back(), "Pasted the look of floor of sector 0 onto sprite 0 and 1 selected.");
    EXPECT_EQ(Step_Undo(), 1);
    EXPECT_EQ(Sprite_ShadeGet(0), 0);
    EXPECT_EQ(Sprite_ShadeGet(1), 0);
}
