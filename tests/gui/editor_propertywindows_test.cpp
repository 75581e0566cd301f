// The property windows, the Texture Picker and the 3D property keys in the real program under
// X, driven by xdotool: each test starts morvane on the demo archive in a fresh folder, acts as a
// user would, saves, and checks the level file (or morvane.cfg) it wrote. Every wait is a
// bounded poll for what the step needs: a window with its exact title, a file, a process exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/propertydialogs.h"
#include "dialogs/sectorinfo.h"
#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/fixture_config.h"
#include "common/fixture_map.h"
#include "support/gui_session.h"

namespace {

// ---- Files the program reads and writes ----

// morvane.cfg: the leading words, windowSize, both windows' positions, both open flags, no path.
Bytes ConfigBytes(int sectorLeft, int sectorTop, int wallLeft, int wallTop, int sectorOpen, int wallOpen) {
    ConfigFixture config;
    config.sectorInfoLeft = sectorLeft;
    config.sectorInfoTop = sectorTop;
    config.wallInfoLeft = wallLeft;
    config.wallInfoTop = wallTop;
    config.sectorInfoOpen = sectorOpen;
    config.wallInfoOpen = wallOpen;
    return ConfigFixture_Bytes(config);
}

int32_t I32(const Bytes& b, size_t at) {
    return at + 4 <= b.size() ? static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                                     static_cast<uint32_t>(b[at + 3]) << 24)
                              : 0;
}

int16_t I16(const Bytes& b, size_t at) {
    return at + 2 <= b.size() ? static_cast<int16_t>(b[at] | b[at + 1] << 8) : 0;
}

Bytes FileRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The records of a saved level, read from the version 7 layout.
struct SavedLevel {
    Bytes bytes;
    int sectors = 0;
    int walls = 0;
    size_t SectorAt(int i) const { return MAP_HEADER_BYTES + 2 + MAP_SECTOR_BYTES * static_cast<size_t>(i); }
    size_t WallAt(int i) const {
        return MAP_HEADER_BYTES + 4 + MAP_SECTOR_BYTES * static_cast<size_t>(sectors) +
               MAP_WALL_BYTES * static_cast<size_t>(i);
    }
    int32_t FloorZ(int s) const { return I32(bytes, SectorAt(s) + 8); }
    int16_t FloorTile(int s) const { return I16(bytes, SectorAt(s) + 24); }
    int8_t FloorShade(int s) const { return static_cast<int8_t>(bytes.at(SectorAt(s) + 28)); }
    int8_t CeilingShade(int s) const { return static_cast<int8_t>(bytes.at(SectorAt(s) + 20)); }
    int16_t WallStat(int w) const { return I16(bytes, WallAt(w) + 14); }
};

SavedLevel LevelRead(const std::string& path) {
    SavedLevel level;
    level.bytes = FileRead(path);
    level.sectors = static_cast<uint16_t>(I16(level.bytes, MAP_HEADER_BYTES));
    level.walls = static_cast<uint16_t>(I16(level.bytes, MAP_HEADER_BYTES + 2 + MAP_SECTOR_BYTES * level.sectors));
    return level;
}

// Tab presses from a window's first focusable control to the control with id.
int TabsTo(const PropertyDialog* dialog, int id) {
    int tabs = -1;
    int focusable = 0;
    for (int i = 0; i < dialog->count && tabs < 0; i++) {
        int kind = dialog->controls[i].kind;
        bool stop = kind != PROPERTY_LABEL && kind != PROPERTY_SUNKEN_LABEL && kind != PROPERTY_CUSTOM;
        if (stop && dialog->controls[i].id == id) tabs = focusable;
        if (stop) focusable++;
    }
    return tabs;
}

std::string Tabs(int count) {
    std::string keys;
    for (int i = 0; i < count; i++) keys += "Tab ";
    return keys;
}

// The camera's position and heading as a screenshot shows them: the overlay's "Pos:" and
// "Angle:" lines at the top left, printed with four decimals, so any move changes them (the
// view itself changes with animated tiles, the frame rate at the top right every frame).
constexpr int OVERLAY_ROWS = 26;   // the first two text lines
constexpr int OVERLAY_WIDTH = 300; // left of the frame-rate text

std::vector<uint8_t> CameraText(const std::string& path) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> text;
    if (GuiSession::BmpRead(path, &width, &height, &pixels) && height > OVERLAY_ROWS && width > OVERLAY_WIDTH) {
        for (int row = height - OVERLAY_ROWS; row < height; row++) {  // bottom row first: the top rows are last
            auto begin = pixels.begin() + static_cast<long>(row) * width * 3;
            text.insert(text.end(), begin, begin + OVERLAY_WIDTH * 3);
        }
    }
    return text;
}

// ---- One run of the program ----

class PropertyWindowsGui : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
        ASSERT_TRUE(gui_.DemoArchiveWrite());
        level_ = DemoArchive_Level1();
    }

    // morvane.cfg with the info windows where the test wants them (the archive comes from --grp).
    void ConfigWrite(int sectorLeft, int sectorTop, int wallLeft, int wallTop, int sectorOpen, int wallOpen) {
        ASSERT_EQ(Fixture_FileWrite(gui_.File("morvane.cfg"),
                                    ConfigBytes(sectorLeft, sectorTop, wallLeft, wallTop, sectorOpen, wallOpen)),
                  1);
    }

    // Starts the program on DEMO1.MAP and waits for its main window.
    void Start() {
        ASSERT_TRUE(gui_.Start({"--grp", "demo.grp", "DEMO1.MAP"}));
        main_ = gui_.MainWindowWait();
        ASSERT_NE(main_, 0ul) << gui_.Output();
    }

    // Ctrl+S until the level file appears (the accelerator acts after its key event); the file
    // is written beside and renamed, so once it is there it is whole.
    bool SaveAndWait() {
        std::string path = gui_.File("DEMO1.MAP");
        return GuiSession::Poll([&] {
            gui_.Key("ctrl+s");
            return GuiSession::FileWait(path, 0.5) != 0;
        }) != 0;
    }

    // Exit from the menu command and wait for the process to end.
    bool ExitAndWait() {
        int status = -1;
        return gui_.Focus(main_) && gui_.Key("ctrl+x") && gui_.ExitWait(&status) && status == 0;
    }

    GuiSession gui_;
    MapLevel level_;
    unsigned long main_ = 0;
};

}  // namespace

// A shade of 200 does not fit the file's signed byte: the third digit is refused in the status bar,
// the box goes back to the 20 kept, and a Backspace there leaves 2, which is saved.
TEST_F(PropertyWindowsGui, AValueTheFileCannotHoldIsRefusedAndTheBoxShowsTheValueKept) {
    ConfigWrite(700, 40, 50, 50, 1, 0);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_TRUE(gui_.Focus(sectorInfo));
    ASSERT_TRUE(gui_.Key(Tabs(TabsTo(PropertyDialog_SectorInfo(), 1031)) + "ctrl+a 2 0 0"));
    // The refusal is said in the status bar: no box takes the keyboard from the value box.
    EXPECT_EQ(gui_.WindowWait("Morvane", 1.0, main_), 0ul);
    ASSERT_TRUE(gui_.Key("End BackSpace"));
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    EXPECT_EQ(saved.FloorShade(level_.startSector), 2);
    EXPECT_TRUE(ExitAndWait());
}

// In a value box Ctrl+X cuts (the program goes on), Ctrl+V pastes it back and Home, End and
// Backspace edit the text: the shade saved is the one the box ends with.
TEST_F(PropertyWindowsGui, CtrlXInAValueBoxCutsTheTextAndCtrlVPastesIt) {
    ConfigWrite(700, 40, 50, 50, 1, 0);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_TRUE(gui_.Focus(sectorInfo));
    ASSERT_TRUE(gui_.Key(Tabs(TabsTo(PropertyDialog_SectorInfo(), 1031)) + "ctrl+a 1 2 ctrl+a ctrl+x"));
    EXPECT_FALSE(GuiSession::Poll([&] { return gui_.Running() == 0; }, 1.0)) << "Ctrl+X in a value box ended the program";
    ASSERT_TRUE(gui_.Key("ctrl+v Home Delete End 3"));  // "12" pasted, "2", "23"
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    EXPECT_EQ(saved.FloorShade(level_.startSector), 23);
    EXPECT_TRUE(ExitAndWait());
}

TEST_F(PropertyWindowsGui, AFloorHeightTypedWithAMinusSignIsSaved) {
    ConfigWrite(700, 40, 50, 50, 1, 0);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    // The first control of the window is "Floor height:".
    ASSERT_EQ(TabsTo(PropertyDialog_SectorInfo(), 1023), 0);
    ASSERT_TRUE(gui_.Focus(sectorInfo));
    ASSERT_TRUE(gui_.Key("ctrl+a minus 2 4"));
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    ASSERT_EQ(saved.sectors, static_cast<int>(level_.sectors.size()));
    int start = level_.startSector;
    EXPECT_EQ(saved.FloorZ(start), 24 * 256);  // height -24, stored negated in 1/256 units
    for (int s = 0; s < saved.sectors; s++) {
        if (s != start) {
            EXPECT_EQ(saved.FloorZ(s), level_.sectors[static_cast<size_t>(s)].floorZ) << s;
        }
    }
    EXPECT_TRUE(ExitAndWait());
}

TEST_F(PropertyWindowsGui, AFloorTextureChosenInThePickerIsSaved) {
    ConfigWrite(700, 40, 50, 50, 1, 0);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    // The floor tiles the level uses, ascending: the picker opens on the start sector's and
    // the right arrow moves to the next one.
    std::vector<int> used;
    for (const MapSector& s : level_.sectors) used.push_back(s.floorTile);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    int own = level_.sectors[static_cast<size_t>(level_.startSector)].floorTile;
    size_t at = static_cast<size_t>(std::find(used.begin(), used.end(), own) - used.begin());
    ASSERT_LT(at + 1, used.size()) << "the start sector's floor tile is the level's last";
    int expected = used[at + 1];

    ASSERT_TRUE(gui_.Focus(sectorInfo));
    ASSERT_TRUE(gui_.Key(Tabs(TabsTo(PropertyDialog_SectorInfo(), 1062)) + "space"));
    unsigned long picker = gui_.WindowWait("Texture Picker");
    ASSERT_NE(picker, 0ul);
    ASSERT_TRUE(gui_.Focus(picker));
    ASSERT_TRUE(gui_.Key("Right Return"));
    ASSERT_TRUE(gui_.WindowGoneWait(picker));
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    EXPECT_EQ(saved.FloorTile(level_.startSector), expected);
    EXPECT_TRUE(ExitAndWait());
}

TEST_F(PropertyWindowsGui, InsertWithTheCursorOverAFloorRaisesTheSavedFloorBy8) {
    ConfigWrite(700, 40, 50, 50, 0, 0);
    Start();
    GuiGeometry area = {0, 0, 0, 0};
    ASSERT_TRUE(gui_.AreaGeometry(main_, &area));
    ASSERT_TRUE(gui_.Focus(main_));
    // Low at the left of the view: the floor in front of the camera, beside the mat lying on it.
    GuiGeometry outer = {0, 0, 0, 0};
    ASSERT_TRUE(gui_.Geometry(main_, &outer));
    ASSERT_TRUE(gui_.MouseMove(main_, area.x - outer.x + area.width / 8, area.y - outer.y + area.height - 20));
    // Insert goes down before F12: once F12's screenshot is written, a frame has seen Insert down.
    ASSERT_TRUE(gui_.KeyDown("Insert"));
    ASSERT_GE(gui_.Screenshot(), 0);
    ASSERT_TRUE(gui_.KeyUp("Insert"));
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    int raised = 0;
    for (int s = 0; s < saved.sectors; s++) {
        int32_t before = level_.sectors[static_cast<size_t>(s)].floorZ;
        if (saved.FloorZ(s) == before - 8 * 256) {
            raised++;
        } else {
            EXPECT_EQ(saved.FloorZ(s), before) << s;
        }
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(ExitAndWait());
}

// A key over a sprite in the 3D view changes the sprite, not the floor behind it.
TEST_F(PropertyWindowsGui, InsertWithTheCursorOverAFloorSpriteRaisesTheSavedSpriteBy8) {
    ConfigWrite(700, 40, 50, 50, 0, 0);
    Start();
    GuiGeometry area = {0, 0, 0, 0};
    ASSERT_TRUE(gui_.AreaGeometry(main_, &area));
    ASSERT_TRUE(gui_.Focus(main_));
    // Low in the middle of the view: the mat lying on the hall's floor in front of the camera.
    GuiGeometry outer = {0, 0, 0, 0};
    ASSERT_TRUE(gui_.Geometry(main_, &outer));
    ASSERT_TRUE(gui_.MouseMove(main_, area.x - outer.x + area.width / 2, area.y - outer.y + area.height - 20));
    ASSERT_TRUE(gui_.KeyDown("Insert"));
    ASSERT_GE(gui_.Screenshot(), 0);
    ASSERT_TRUE(gui_.KeyUp("Insert"));
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    ASSERT_EQ(saved.sectors, static_cast<int>(level_.sectors.size()));
    for (int s = 0; s < saved.sectors; s++) EXPECT_EQ(saved.FloorZ(s), level_.sectors[static_cast<size_t>(s)].floorZ) << s;
    // The sprite records follow the walls; each sprite's z is its third int32.
    size_t spritesAt = saved.WallAt(saved.walls) + 2;
    ASSERT_EQ(I16(saved.bytes, spritesAt - 2), static_cast<int16_t>(level_.sprites.size()));
    int raised = -1;
    for (size_t i = 0; i < level_.sprites.size(); i++) {
        int32_t z = I32(saved.bytes, spritesAt + MAP_SPRITE_BYTES * i + 8);
        if (z == level_.sprites[i].z - 8 * 256) {
            EXPECT_EQ(raised, -1) << i;
            raised = static_cast<int>(i);
        } else {
            EXPECT_EQ(z, level_.sprites[i].z) << i;
        }
    }
    EXPECT_EQ(raised, 3);  // the hall's mat
    EXPECT_EQ(level_.sprites[3].stat & 0x30, 0x20);  // a floor sprite
    EXPECT_TRUE(ExitAndWait());
}

TEST_F(PropertyWindowsGui, TickingBlockingInWallInfoIsSaved) {
    ConfigWrite(700, 40, 50, 600, 0, 1);
    Start();
    unsigned long wallInfo = gui_.WindowWait("Wall Info");
    ASSERT_NE(wallInfo, 0ul);
    ASSERT_TRUE(gui_.Focus(wallInfo));
    ASSERT_TRUE(gui_.Key(Tabs(TabsTo(PropertyDialog_WallInfo(), 1052)) + "space"));
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    ASSERT_EQ(saved.walls, static_cast<int>(level_.walls.size()));
    int shown = level_.sectors[static_cast<size_t>(level_.startSector)].firstWall;
    for (int w = 0; w < saved.walls; w++) {
        int16_t before = level_.walls[static_cast<size_t>(w)].stat;
        EXPECT_EQ(saved.WallStat(w), w == shown ? before ^ 1 : before) << w;
    }
    EXPECT_TRUE(ExitAndWait());
}

// The top left corner of the screen is a place like any other: a window kept there opens there.
TEST_F(PropertyWindowsGui, AWindowKeptAtTheTopLeftCornerOpensThere) {
    ConfigWrite(0, 0, 50, 50, 1, 0);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    GuiGeometry at = {-1, -1, 0, 0};
    EXPECT_TRUE(GuiSession::Poll([&] { return gui_.Geometry(sectorInfo, &at) && at.x == 0 && at.y == 0; }))
        << at.x << ", " << at.y;
    ASSERT_TRUE(ExitAndWait());
}

TEST_F(PropertyWindowsGui, AMovedWindowOpensWhereItWasAtTheNextStart) {
    ConfigWrite(100, 100, 50, 50, 1, 0);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_EQ(GuiSession::Run({"xdotool", "windowmove", "--sync", std::to_string(sectorInfo), "333", "444"}), 0);
    GuiGeometry at = {0, 0, 0, 0};
    ASSERT_TRUE(GuiSession::Poll([&] { return gui_.Geometry(sectorInfo, &at) && at.x == 333 && at.y == 444; }));
    ASSERT_TRUE(ExitAndWait());
    Bytes config = FileRead(gui_.File("morvane.cfg"));
    ASSERT_EQ(config.size(), static_cast<size_t>(CONFIG_FIXTURE_BYTES));
    EXPECT_EQ(I32(config, 16), 333);
    EXPECT_EQ(I32(config, 20), 444);
    EXPECT_EQ(I32(config, 32), 1);  // still open: it opens again

    // The next start: a new session given this one's archive and morvane.cfg.
    GuiSession next;
    ASSERT_EQ(Fixture_FileWrite(next.File("morvane.cfg"), config), 1);
    ASSERT_TRUE(next.DemoArchiveWrite());
    ASSERT_TRUE(next.Start({"--grp", "demo.grp", "DEMO1.MAP"}));
    sectorInfo = next.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_TRUE(next.Geometry(sectorInfo, &at));
    EXPECT_EQ(at.x, 333);
    EXPECT_EQ(at.y, 444);
    unsigned long nextMain = next.MainWindowWait();
    int status = -1;
    EXPECT_TRUE(next.Focus(nextMain) && next.Key("ctrl+x") && next.ExitWait(&status) && status == 0);
}

TEST_F(PropertyWindowsGui, TheCloseBoxClosesAWindowAndItStaysClosedAtTheNextStart) {
    ConfigWrite(100, 100, 50, 600, 1, 1);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    unsigned long wallInfo = gui_.WindowWait("Wall Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_NE(wallInfo, 0ul);
    ASSERT_TRUE(gui_.CloseRequest(wallInfo));
    ASSERT_TRUE(gui_.WindowGoneWait(wallInfo));
    // Escape does not close a tool window.
    ASSERT_TRUE(gui_.Focus(sectorInfo));
    ASSERT_TRUE(gui_.Key("Escape"));
    ASSERT_TRUE(ExitAndWait());
    Bytes config = FileRead(gui_.File("morvane.cfg"));
    ASSERT_EQ(config.size(), static_cast<size_t>(CONFIG_FIXTURE_BYTES));
    EXPECT_EQ(I32(config, 32), 1);  // Sector Info was open at exit: Escape left it open
    EXPECT_EQ(I32(config, 36), 0);  // Wall Info was closed by its close box
}

TEST_F(PropertyWindowsGui, WhileWallInfoIsTheActiveWindowTheNavigationKeysDoNotMoveTheCamera) {
    constexpr int SHOTS = 6;  // frames with Page Up (fly up) held, each proved by a screenshot
    ConfigWrite(700, 40, 50, 600, 0, 1);
    Start();
    unsigned long wallInfo = gui_.WindowWait("Wall Info");
    ASSERT_NE(wallInfo, 0ul);
    ASSERT_TRUE(gui_.Focus(main_));
    int first = gui_.Screenshot();
    ASSERT_GE(first, 0);
    std::vector<uint8_t> still = CameraText(gui_.ScreenshotPath(first));
    ASSERT_FALSE(still.empty());

    // The keyboard on a check box, not in a box: only the window's activation stops the keys.
    // (Arrow keys would move the focus on from the check box.)
    ASSERT_TRUE(gui_.Focus(wallInfo));
    ASSERT_TRUE(gui_.Key(Tabs(TabsTo(PropertyDialog_WallInfo(), 1052))));
    ASSERT_TRUE(gui_.KeyDown("Prior"));
    int moved = 0;
    for (int i = 0; i < SHOTS; i++) {
        int shot = gui_.Screenshot();
        ASSERT_GE(shot, 0);
        moved += CameraText(gui_.ScreenshotPath(shot)) != still ? 1 : 0;
    }
    ASSERT_TRUE(gui_.KeyUp("Prior"));
    EXPECT_EQ(moved, 0);

    // The same with the main window active does move it: the frames above were enough.
    ASSERT_TRUE(gui_.Focus(main_));
    ASSERT_TRUE(gui_.KeyDown("Prior"));
    bool changed = false;
    for (int i = 0; i < SHOTS && !changed; i++) {
        int shot = gui_.Screenshot();
        ASSERT_GE(shot, 0);
        changed = CameraText(gui_.ScreenshotPath(shot)) != still;
    }
    ASSERT_TRUE(gui_.KeyUp("Prior"));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(ExitAndWait());
}

// Ctrl+A selects every sector; a floor shade typed into Sector Info then goes to the floor of
// each of them, and the ceilings keep theirs.
TEST_F(PropertyWindowsGui, AFloorShadeTypedInSectorInfoGoesToEverySelectedSector) {
    ConfigWrite(700, 40, 50, 50, 1, 0);
    Start();
    unsigned long sectorInfo = gui_.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_GE(level_.sectors.size(), 2u);
    ASSERT_TRUE(gui_.Focus(main_));
    ASSERT_TRUE(gui_.Key("ctrl+a"));
    ASSERT_TRUE(gui_.Focus(sectorInfo));
    // The window's keyboard starts at its first control; the shade box shows nothing, as the
    // sectors' shades differ or not, and takes the typed value.
    ASSERT_TRUE(gui_.Key(Tabs(TabsTo(PropertyDialog_SectorInfo(), SECTORINFO_FLOOR_SHADE)) + "ctrl+a minus 9 Tab"));
    ASSERT_TRUE(SaveAndWait());
    SavedLevel saved = LevelRead(gui_.File("DEMO1.MAP"));
    ASSERT_EQ(saved.sectors, static_cast<int>(level_.sectors.size()));
    for (int s = 0; s < saved.sectors; s++) {
        EXPECT_EQ(saved.FloorShade(s), -9) << s;
        EXPECT_EQ(saved.CeilingShade(s), level_.sectors[static_cast<size_t>(s)].ceilingShade) << s;
    }
    EXPECT_TRUE(ExitAndWait());
}
