// Picking in the 3D view and the property keys, on small levels drawn headless: the ray through
// the cursor finds the floor, ceiling or wall beneath it, the left button selects it into the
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
