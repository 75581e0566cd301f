// Sprite Info, the tag boxes, deleting sprites and undo in the real program under X, driven by
// xdotool: each test starts morvane on the demo archive in a fresh folder, picks what it edits as
// a user would (a sprite clicked in the 2D view, the start sector and its first wall in the info
// windows), types or chooses the values, saves, and reads the level file the program wrote.
// Every wait is a bounded poll for what the step needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "common/fixture_config.h"
#include "common/fixture_map.h"
#include "dialogs/sectorinfo.h"
#include "dialogs/spriteinfo.h"
#include "dialogs/wallinfo.h"
#include "dialogs/propertydialogs.h"
#include "support/gui_session.h"

namespace {

constexpr int MENU_ATTEMPTS = 3;   // menu key sequences tried before giving up
constexpr int WORLD_TO_FILE = 16;  // file units per world unit along x and z

// The records of a saved level in the version 7 layout, as the tests read them.
struct SavedLevel {
    Bytes bytes;
    int sectors = 0;
    int walls = 0;
    int sprites = 0;
    size_t SectorAt(int i) const { return MAP_HEADER_BYTES + 2 + MAP_SECTOR_BYTES * static_cast<size_t>(i); }
    size_t WallAt(int i) const {
        return MAP_HEADER_BYTES + 4 + MAP_SECTOR_BYTES * static_cast<size_t>(sectors) +
               MAP_WALL_BYTES * static_cast<size_t>(i);
    }
    size_t SpriteAt(int i) const {
        return MAP_HEADER_BYTES + 6 + MAP_SECTOR_BYTES * static_cast<size_t>(sectors) +
               MAP_WALL_BYTES * static_cast<size_t>(walls) + MAP_SPRITE_BYTES * static_cast<size_t>(i);
    }
    int SectorHiTag(int s) const { return Fixture_I16At(bytes, SectorAt(s) + 36); }
    int WallLoTag(int w) const { return Fixture_I16At(bytes, WallAt(w) + 26); }
    int SpriteX(int i) const { return Fixture_I32At(bytes, SpriteAt(i)); }
    int SpriteY(int i) const { return Fixture_I32At(bytes, SpriteAt(i) + 4); }
    int SpriteTile(int i) const { return Fixture_I16At(bytes, SpriteAt(i) + 14); }
    int SpriteAngle(int i) const { return Fixture_I16At(bytes, SpriteAt(i) + 28); }
    int SpriteLoTag(int i) const { return Fixture_I16At(bytes, SpriteAt(i) + 38); }
};

SavedLevel LevelRead(const std::string& path) {
    SavedLevel level;
    level.bytes = Fixture_FileRead(path);
    if (level.bytes.size() >= MAP_HEADER_BYTES + 2) {
        level.sectors = Fixture_U16At(level.bytes, MAP_HEADER_BYTES);
        level.walls = Fixture_U16At(level.bytes, level.SectorAt(level.sectors));
        level.sprites = Fixture_U16At(level.bytes, level.WallAt(level.walls));
    }
    return level;
}

// Tab presses that move the keyboard from control `from` of a window to control `to` (from 0:
// the window's first focusable control).
std::string Tabs(const PropertyDialog* dialog, int from, int to) {
    int stop = 0;
    int fromStop = from == 0 ? 0 : -1;
    int toStop = -1;
    for (int i = 0; i < dialog->count; i++) {
        int kind = dialog->controls[i].kind;
        if (kind != PROPERTY_LABEL && kind != PROPERTY_SUNKEN_LABEL && kind != PROPERTY_CUSTOM) {
            if (dialog->controls[i].id == from) fromStop = stop;
            if (dialog->controls[i].id == to) toStop = stop;
            stop++;
        }
    }
    std::string keys;
    for (int i = fromStop; i >= 0 && toStop >= 0 && i < toStop; i++) keys += "Tab ";
    return fromStop >= 0 && toStop >= fromStop ? keys : "<no such control>";
}

class SpriteInfoGui : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
        ASSERT_TRUE(gui.DemoArchiveWrite());
        level = DemoArchive_Level1();
    }

    void TearDown() override {
        if (main != 0) gui.ExitDiscarding(main);
    }

    // morvane.cfg with Sector Info and Wall Info open or closed, morvane-extra.cfg with Sprite
    // Info; the windows stand below the main window, clear of its drawing area.
    void Start(int sectorInfoOpen, int wallInfoOpen, int spriteInfoOpen) {
        ConfigFixture config;
        config.sectorInfoLeft = 10;
        config.sectorInfoTop = 780;
        config.wallInfoLeft = 400;
        config.wallInfoTop = 780;
        config.sectorInfoOpen = sectorInfoOpen;
        config.wallInfoOpen = wallInfoOpen;
        ASSERT_EQ(Fixture_FileWrite(gui.File("morvane.cfg"), ConfigFixture_Bytes(config)), 1);
        std::string extra = "sprite-info-left 10\nsprite-info-top 780\nsprite-info-open " +
                            std::to_string(spriteInfoOpen) + "\n";
        ASSERT_EQ(Fixture_FileWrite(gui.File("morvane-extra.cfg"), Bytes(extra.begin(), extra.end())), 1);
        ASSERT_TRUE(gui.Start({"--grp", "demo.grp", "DEMO1.MAP"}));
        main = gui.MainWindowWait();
        ASSERT_NE(main, 0ul) << gui.Output();
        ASSERT_TRUE(gui.Focus(main));
        ASSERT_TRUE(gui.Geometry(main, &outer));
        ASSERT_TRUE(gui.AreaGeometry(main, &area));
    }

    // A screenshot proves that a frame ran after what came before it.
    bool Frame() { return gui.Screenshot() >= 0; }

    // Edit Mode from the View menu, until the edit view's grey grid shows.
    bool EditModeChoose() {
        bool shown = false;
        for (int attempt = 0; attempt < MENU_ATTEMPTS && !shown; ++attempt) {
            gui.MouseMove(main, area.x - outer.x + area.width / 2, area.y - outer.y - 8);  // over the menu bar
            gui.Key("alt+v");
            gui.Key("e");
            shown = GuiSession::Poll([&] { return EditViewShown(); }, 5.0) == 1;
            if (!shown) gui.Key("Escape");
        }
        return shown;
    }

    bool EditViewShown() {
        int number = gui.Screenshot();
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bgr;
        int grey = 0;
        if (number >= 0 && GuiSession::BmpRead(gui.ScreenshotPath(number), &width, &height, &bgr)) {
            for (size_t at = 0; at + 2 < bgr.size(); at += 3) {
                grey += bgr[at] == 128 && bgr[at + 1] == 128 && bgr[at + 2] == 128;
            }
        }
        return width > 0 && grey > width * height / 40;
    }

    // The cursor over world point (x, z) of the edit view at zoom 1, which is centred on the
    // camera at the level's start.
    bool CursorAtWorld(double x, double z) {
        double startX = level.startX / static_cast<double>(WORLD_TO_FILE);
        double startZ = level.startY / static_cast<double>(WORLD_TO_FILE);
        int px = area.width / 2 + static_cast<int>(x - startX);
        int py = area.height / 2 + static_cast<int>(z - startZ);
        return gui.MouseMove(main, area.x - outer.x + px, area.y - outer.y + py) != 0;
    }

    // A left click seen by the frames: pressed across one frame, released across another.
    bool LeftClick() {
        bool ok = GuiSession::Run({"xdotool", "mousedown", "1"}) == 0 && Frame();
        ok = GuiSession::Run({"xdotool", "mouseup", "1"}) == 0 && Frame() && ok;
        return ok;
    }

    // A frame key held across one frame and released across another.
    bool FrameKey(const std::string& key) {
        bool ok = gui.KeyDown(key) && Frame();
        ok = gui.KeyUp(key) && Frame() && ok;
        return ok;
    }

    // Ctrl+S until the level file appears (it is written beside and renamed, so it is whole).
    SavedLevel Save() {
        std::string path = gui.File("DEMO1.MAP");
        EXPECT_TRUE(GuiSession::Poll([&] {
            gui.Key("ctrl+s");
            return GuiSession::FileWait(path, 0.5) != 0;
        }));
        return LevelRead(path);
    }

    // Ctrl+S until the level file holds other bytes than `previous` (a save over an earlier one).
    SavedLevel SaveOver(const Bytes& previous) {
        std::string path = gui.File("DEMO1.MAP");
        SavedLevel level;
        EXPECT_TRUE(GuiSession::Poll([&] {
            gui.Key("ctrl+s");
            return GuiSession::Poll([&] {
                level = LevelRead(path);
                return level.bytes != previous;
            }, 0.5) != 0;
        }));
        return level;
    }

    GuiSession gui;
    MapLevel level;
    unsigned long main = 0;
    GuiGeometry outer = {};
    GuiGeometry area = {};
};

}  // namespace

TEST_F(SpriteInfoGui, ASpritePickedInThe2DViewGetsTheTileAngleAndLoTagTypedInSpriteInfo) {
    Start(0, 0, 1);
    unsigned long spriteInfo = gui.WindowWait("Sprite Info");
    ASSERT_NE(spriteInfo, 0ul);
    ASSERT_TRUE(EditModeChoose());
    // The mat, sprite 3, a floor sprite away from every wall point.
    const int picked = 3;
    const MapSprite& mat = level.sprites[picked];
    ASSERT_EQ(mat.stat & 0x30, 0x20);
    ASSERT_TRUE(CursorAtWorld(mat.x / WORLD_TO_FILE, mat.y / WORLD_TO_FILE));
    ASSERT_TRUE(LeftClick());

    // The picker lists the sprites' tiles ascending, opened on the mat's: Right takes the next.
    std::vector<int> used;
    for (const MapSprite& s : level.sprites) used.push_back(s.tile);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    size_t at = static_cast<size_t>(std::find(used.begin(), used.end(), mat.tile) - used.begin());
    ASSERT_LT(at + 1, used.size());

    ASSERT_TRUE(gui.Focus(spriteInfo));
    const PropertyDialog* table = PropertyDialog_SpriteInfo();
    ASSERT_TRUE(gui.Key(Tabs(table, 0, SPRITEINFO_ANGLE) + "ctrl+a 4 5"));
    ASSERT_TRUE(gui.Key(Tabs(table, SPRITEINFO_ANGLE, SPRITEINFO_TILE_PICK) + "space"));
    unsigned long picker = gui.WindowWait("Texture Picker");
    ASSERT_NE(picker, 0ul);
    ASSERT_TRUE(gui.Focus(picker));
    ASSERT_TRUE(gui.Key("Right Return"));
    ASSERT_TRUE(gui.WindowGoneWait(picker));
    ASSERT_TRUE(gui.Focus(spriteInfo));
    ASSERT_TRUE(gui.Key(Tabs(table, SPRITEINFO_TILE_PICK, SPRITEINFO_LO_TAG) + "ctrl+a minus 1 2 3"));

    SavedLevel saved = Save();
    ASSERT_EQ(saved.sprites, static_cast<int>(level.sprites.size()));
    for (int i = 0; i < saved.sprites; i++) {
        const MapSprite& before = level.sprites[static_cast<size_t>(i)];
        EXPECT_EQ(saved.SpriteTile(i), i == picked ? used[at + 1] : before.tile) << i;
        EXPECT_EQ(saved.SpriteLoTag(i), i == picked ? -123 : before.loTag) << i;
        EXPECT_EQ(saved.SpriteX(i), before.x) << i;  // the click did not move it
        EXPECT_EQ(saved.SpriteY(i), before.y) << i;
    }
    EXPECT_EQ(saved.SpriteAngle(picked), 256);  // 45 degrees
}

TEST_F(SpriteInfoGui, TagsTypedInSectorInfoAndWallInfoAreSaved) {
    Start(1, 1, 0);
    unsigned long sectorInfo = gui.WindowWait("Sector Info");
    unsigned long wallInfo = gui.WindowWait("Wall Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_NE(wallInfo, 0ul);
    // The windows show the start sector and its first wall.
    ASSERT_TRUE(gui.Focus(sectorInfo));
    ASSERT_TRUE(gui.Key(Tabs(PropertyDialog_SectorInfo(), 0, SECTORINFO_HI_TAG) + "ctrl+a 4 2"));
    ASSERT_TRUE(gui.Focus(wallInfo));
    ASSERT_TRUE(gui.Key(Tabs(PropertyDialog_WallInfo(), 0, WALLINFO_LO_TAG) + "ctrl+a minus 7"));

    SavedLevel saved = Save();
    ASSERT_EQ(saved.sectors, static_cast<int>(level.sectors.size()));
    ASSERT_EQ(saved.walls, static_cast<int>(level.walls.size()));
    const int start = level.startSector;
    const int wall = level.sectors[static_cast<size_t>(start)].firstWall;
    for (int s = 0; s < saved.sectors; s++) {
        EXPECT_EQ(saved.SectorHiTag(s), s == start ? 42 : level.sectors[static_cast<size_t>(s)].hiTag) << s;
    }
    for (int w = 0; w < saved.walls; w++) {
        EXPECT_EQ(saved.WallLoTag(w), w == wall ? -7 : level.walls[static_cast<size_t>(w)].loTag) << w;
    }
}

TEST_F(SpriteInfoGui, DeleteOverASpriteInThe2DViewSavesOneSpriteFewer) {
    Start(0, 0, 0);
    ASSERT_TRUE(EditModeChoose());
    const int deleted = 2;
    const MapSprite& barrel = level.sprites[deleted];
    ASSERT_TRUE(CursorAtWorld(barrel.x / WORLD_TO_FILE, barrel.y / WORLD_TO_FILE));
    ASSERT_TRUE(FrameKey("Delete"));

    SavedLevel saved = Save();
    ASSERT_EQ(saved.sprites, static_cast<int>(level.sprites.size()) - 1);
    // The others are saved in their order, the barrel left out; no wall point was deleted.
    EXPECT_EQ(saved.walls, static_cast<int>(level.walls.size()));
    for (int i = 0; i < saved.sprites; i++) {
        const MapSprite& before = level.sprites[static_cast<size_t>(i < deleted ? i : i + 1)];
        EXPECT_EQ(saved.SpriteX(i), before.x) << i;
        EXPECT_EQ(saved.SpriteY(i), before.y) << i;
        EXPECT_EQ(saved.SpriteTile(i), before.tile) << i;
    }
}

// In the value box Ctrl+Z and Ctrl+Y act on its text (the record follows it as it follows any
// typing); from the view they undo and redo the level.
TEST_F(SpriteInfoGui, CtrlZAndCtrlYActOnTheTextInAValueBoxAndOnTheLevelFromTheView) {
    Start(1, 0, 0);
    unsigned long sectorInfo = gui.WindowWait("Sector Info");
    ASSERT_NE(sectorInfo, 0ul);
    ASSERT_TRUE(gui.Focus(sectorInfo));
    ASSERT_TRUE(gui.Key(Tabs(PropertyDialog_SectorInfo(), 0, SECTORINFO_LO_TAG) + "ctrl+a 5 1"));
    const SavedLevel edited = Save();
    const int start = level.startSector;
    const size_t tag = edited.SectorAt(start) + 34;
    ASSERT_EQ(Fixture_I16At(edited.bytes, tag), 51);
    const int16_t original = level.sectors[static_cast<size_t>(start)].loTag;

    // Undo in the box, which still has the keyboard: its text as it was before the typing, and
    // the level as it was, which differs from the saved one only in the tag.
    ASSERT_TRUE(gui.Key("ctrl+z"));
    const SavedLevel undone = SaveOver(edited.bytes);
    ASSERT_EQ(undone.bytes.size(), edited.bytes.size());
    EXPECT_EQ(Fixture_I16At(undone.bytes, tag), original);
    for (size_t i = 0; i < undone.bytes.size(); i++) {
        if (i != tag && i != tag + 1) {
            ASSERT_EQ(undone.bytes[i], edited.bytes[i]) << "byte " << i;
        }
    }
    // Redo in the box: the typed text again.
    ASSERT_TRUE(gui.Key("ctrl+y"));
    const SavedLevel redone = SaveOver(undone.bytes);
    EXPECT_TRUE(redone.bytes == edited.bytes);

    // From the main window Ctrl+Z undoes the level: the typing in the box was one step.
    ASSERT_TRUE(gui.Focus(main));
    ASSERT_TRUE(gui.Key("ctrl+z"));
    const SavedLevel levelUndone = SaveOver(redone.bytes);
    EXPECT_EQ(Fixture_I16At(levelUndone.bytes, tag), original);
}
