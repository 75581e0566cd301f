// The real program under X, driven by xdotool: start-up without an archive, the drawing area
// and the size commands, Open from GRP and screenshots, walking, the close box's question and a
// save that fails.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/fixture_bytes.h"
#include "common/fixture_map.h"
#include "support/fixture_flawedlevel.h"
#include "support/gui_session.h"

namespace {

constexpr int OVERLAY_ROWS = 40;  // rows at the top that hold the overlay texts

// Share of the pixels below the overlay that differ between two screenshots of one size.
double Changed(const std::string& a, const std::string& b) {
    int wa = 0, ha = 0, wb = 0, hb = 0;
    std::vector<uint8_t> pa, pb;
    double share = -1.0;
    if (GuiSession::BmpRead(a, &wa, &ha, &pa) && GuiSession::BmpRead(b, &wb, &hb, &pb) && wa == wb && ha == hb) {
        size_t rows = static_cast<size_t>(ha - OVERLAY_ROWS);  // bottom row first: the overlay is at the end
        size_t differ = 0;
        for (size_t i = 0; i < rows * static_cast<size_t>(wa); ++i) {
            differ += pa[3 * i] != pb[3 * i] || pa[3 * i + 1] != pb[3 * i + 1] || pa[3 * i + 2] != pb[3 * i + 2];
        }
        share = static_cast<double>(differ) / static_cast<double>(rows * static_cast<size_t>(wa));
    }
    return share;
}

int ColourCount(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> p;
    std::vector<bool> seen(1 << 15, false);
    int count = 0;
    if (GuiSession::BmpRead(path, &w, &h, &p)) {
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            int key = (p[i] >> 3) | (p[i + 1] >> 3) << 5 | (p[i + 2] >> 3) << 10;
            if (!seen[key]) {
                seen[key] = true;
                ++count;
            }
        }
    }
    return count;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ShellGui : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
    }
    // The program on the demo archive, its main window focused; 0 when it did not come up.
    unsigned long StartOnDemo(GuiSession* gui, const std::vector<std::string>& args, int windowSize = 0,
                              int sectorInfoOpen = 0) {
        unsigned long main = 0;
        if (gui->DemoArchiveWrite() && gui->ConfigWrite(windowSize, gui->File("demo.grp"), sectorInfoOpen) &&
            gui->Start(args)) {
            main = gui->MainWindowWait();
            if (main != 0 && !gui->Focus(main)) main = 0;
        }
        return main;
    }
    // Points at the floor in front of the camera and presses Insert until the view changes:
    // the floor under the cursor rose, the map is modified.
    void FloorRaise(GuiSession* gui, unsigned long main) {
        GuiGeometry area;
        ASSERT_TRUE(gui->AreaGeometry(main, &area));
        GuiGeometry outer;
        ASSERT_TRUE(gui->Geometry(main, &outer));
        ASSERT_TRUE(gui->MouseMove(main, area.x - outer.x + area.width / 2, area.y - outer.y + area.height - 40));
        int before = gui->Screenshot();
        ASSERT_GE(before, 0);
        int raised = gui->KeyHold("Insert", [&] {
            int after = gui->Screenshot();
            return after >= 0 && Changed(gui->ScreenshotPath(before), gui->ScreenshotPath(after)) > 0.10;
        });
        ASSERT_TRUE(raised) << gui->Output();
    }
};

}  // namespace

TEST_F(ShellGui, WithoutConfigurationLoadGrpAppearsAndItsCancelEndsWithTheFailureMessage) {
    GuiSession gui;
    ASSERT_TRUE(gui.Start({}));
    unsigned long dialog = gui.WindowWait("Load GRP");
    ASSERT_NE(dialog, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(dialog));
    gui.Key("Escape");
    unsigned long message = gui.WindowWait("Error");
    ASSERT_NE(message, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(message));
    gui.Key("Return");
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status));
    EXPECT_EQ(status, 1);
    EXPECT_NE(gui.Output().find("Could not load valid GRP file, Morvane will now exit."), std::string::npos);
    struct stat info;
    EXPECT_NE(stat(gui.File("morvane.cfg").c_str(), &info), 0);
}

TEST_F(ShellGui, TheDrawingAreaIsTheTablesSizeAndCtrl2ChangesAndRecordsIt) {
    GuiSession gui;
    unsigned long main = StartOnDemo(&gui, {});
    ASSERT_NE(main, 0u) << gui.Output();
    GuiGeometry area;
    ASSERT_TRUE(gui.AreaGeometry(main, &area));
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 480);
    gui.Key("ctrl+2");
    EXPECT_TRUE(GuiSession::Poll([&] { return gui.AreaGeometry(main, &area) && area.width == 800 && area.height == 600; }))
        << area.width << " x " << area.height;
    int shot = gui.Screenshot();
    ASSERT_GE(shot, 0);
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(GuiSession::BmpRead(gui.ScreenshotPath(shot), &w, &h, &pixels));
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    gui.Key("ctrl+x");
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 0);
    std::vector<uint8_t> config = FileBytes(gui.File("morvane.cfg"));
    ASSERT_EQ(config.size(), 296u);
    EXPECT_EQ(config[12], 1);  // windowSize
    EXPECT_EQ(config[0], 1);   // the leading words as they were
    EXPECT_EQ(config[4], 7);
}

TEST_F(ShellGui, OnAScreenTooSmallForTheWindowThePointerPicksWhatIsDrawnUnderIt) {
    GuiDisplay display(1024, 768);
    ASSERT_TRUE(display.Ok()) << "no private X server (Xvfb) could be started";
    GuiSession gui;
    // A wide, low room: the floor is 0, the ceiling 8 world units, so the camera stands at 4 and
    // sees its far wall 1000 units ahead as a band of two pixels about the horizon. Below the
    // horizon is floor, above it ceiling.
    MapLevel level;
    MapFixture_SectorAdd(&level, MapSector{}, {{-16000, -16000}, {16000, -16000}, {16000, 16000}, {-16000, 16000}},
                         {}, MapWall{});
    level.sectors[0].ceilingZ = -8 * 256;
    ASSERT_EQ(Fixture_FileWrite(gui.File("LOW.MAP"), MapFixture_Build(level)), 1);
    unsigned long main = StartOnDemo(&gui, {"LOW.MAP"}, 2);
    ASSERT_NE(main, 0u) << gui.Output();
    GuiGeometry outer;
    GuiGeometry area;
    ASSERT_TRUE(gui.Geometry(main, &outer));
    ASSERT_TRUE(gui.AreaGeometry(main, &area));
    ASSERT_LT(area.height, 768);  // the window was made smaller than its 1024 x 768
    // The view is the drawing area: a screenshot has its size, overlay lines included.
    int shot = gui.Screenshot();
    ASSERT_GE(shot, 0);
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(GuiSession::BmpRead(gui.ScreenshotPath(shot), &w, &h, &pixels));
    EXPECT_EQ(w, area.width);
    EXPECT_EQ(h, area.height);
    // Ten pixels below the horizon, the middle of the area: Insert raises the floor there. (With
    // the view taller than the area, the pick lay about 30 pixels higher, on the ceiling.)
    ASSERT_TRUE(gui.MouseMove(main, area.x - outer.x + area.width / 2, area.y - outer.y + area.height / 2 + 10));
    ASSERT_TRUE(gui.Key("Insert"));
    const size_t sector = MapFixture_SectorOffset(level, 0);
    std::vector<uint8_t> saved;
    auto fieldAt = [&](size_t at) {
        return static_cast<int32_t>(static_cast<uint32_t>(saved[at]) | static_cast<uint32_t>(saved[at + 1]) << 8 |
                                    static_cast<uint32_t>(saved[at + 2]) << 16 |
                                    static_cast<uint32_t>(saved[at + 3]) << 24);
    };
    // Saved until the file shows the change: a save the program runs before the frame that
    // carries out the key writes the level as it was.
    ASSERT_TRUE(GuiSession::Poll([&] {
        gui.Key("ctrl+s");
        saved = FileBytes(gui.File("LOW.MAP"));
        return saved.size() >= sector + 12 && (fieldAt(sector + 4) != -8 * 256 || fieldAt(sector + 8) != 0);
    })) << gui.Output();
    EXPECT_EQ(fieldAt(sector + 8), -8 * 256);  // the floor rose by 8
    EXPECT_EQ(fieldAt(sector + 4), -8 * 256);  // the ceiling stayed
    gui.Key("ctrl+x");
    int status = -1;
    EXPECT_TRUE(gui.ExitWait(&status)) << gui.Output();
}

TEST_F(ShellGui, OpenFromGrpShowsTheLevelAndHoldingUpMovesTheCamera) {
    GuiSession gui;
    unsigned long main = StartOnDemo(&gui, {});
    ASSERT_NE(main, 0u) << gui.Output();
    gui.Key("ctrl+g");
    unsigned long dialog = gui.WindowWait("Load MAP");
    ASSERT_NE(dialog, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(dialog));
    gui.Key("Return");  // OK with the first entry, DEMO1.MAP
    ASSERT_TRUE(gui.WindowGoneWait(dialog));
    ASSERT_TRUE(gui.Focus(main));
    int first = gui.Screenshot();
    ASSERT_EQ(first, 0);
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(GuiSession::BmpRead(gui.ScreenshotPath(first), &w, &h, &pixels));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_GT(ColourCount(gui.ScreenshotPath(first)), 50);  // textured walls, floors and sprites, not an empty view
    int moved = gui.KeyHold("Up", [&] {
        int next = gui.Screenshot();
        return next >= 0 && Changed(gui.ScreenshotPath(first), gui.ScreenshotPath(next)) > 0.10;
    });
    EXPECT_TRUE(moved);
}

TEST_F(ShellGui, TheCloseBoxAfterAnEditAsksTheQuestionAndCancelKeepsTheProgram) {
    GuiSession gui;
    unsigned long main = StartOnDemo(&gui, {"DEMO1.MAP"});
    ASSERT_NE(main, 0u) << gui.Output();
    FloorRaise(&gui, main);
    ASSERT_TRUE(gui.CloseRequest(main));
    unsigned long question = gui.WindowWait("Morvane", GuiSession::WAIT_SECONDS, main);
    ASSERT_NE(question, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(question));
    gui.Key("Escape");  // Cancel
    ASSERT_TRUE(gui.WindowGoneWait(question));
    EXPECT_TRUE(gui.Running());
    ASSERT_TRUE(gui.CloseRequest(main));
    question = gui.WindowWait("Morvane", GuiSession::WAIT_SECONDS, main);
    ASSERT_NE(question, 0u);
    ASSERT_TRUE(gui.Focus(question));
    gui.Key("alt+n");  // No: the edit is discarded
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 0);
    struct stat info;
    EXPECT_NE(stat(gui.File("DEMO1.MAP").c_str(), &info), 0);
    EXPECT_EQ(FileBytes(gui.File("morvane.cfg")).size(), 296u);  // written at every normal exit
}

TEST_F(ShellGui, ASaveThatFailsIsReportedAndKeepsTheProgramAndTheEdit) {
    GuiSession gui;
    // The level's name is taken by a folder: loading reads the archive, saving cannot replace it.
    ASSERT_EQ(mkdir(gui.File("DEMO1.MAP").c_str(), 0700), 0);
    unsigned long main = StartOnDemo(&gui, {"DEMO1.MAP"});
    ASSERT_NE(main, 0u) << gui.Output();
    FloorRaise(&gui, main);
    gui.Key("ctrl+s");
    unsigned long error = gui.WindowWait("Error");
    ASSERT_NE(error, 0u) << gui.Output();
    EXPECT_NE(gui.Output().find("Could not save the level: "), std::string::npos) << gui.Output();
    ASSERT_TRUE(gui.Focus(error));
    gui.Key("Return");
    ASSERT_TRUE(gui.WindowGoneWait(error));
    EXPECT_TRUE(gui.Running());
    // Still modified: the close box asks.
    ASSERT_TRUE(gui.CloseRequest(main));
    EXPECT_NE(gui.WindowWait("Morvane", GuiSession::WAIT_SECONDS, main), 0u);
}

TEST_F(ShellGui, AcceleratorsActOnceWhicheverWindowOfTheProgramHasTheFocus) {
    GuiSession gui;
    unsigned long main = StartOnDemo(&gui, {"DEMO1.MAP"}, 0, 1);
    ASSERT_NE(main, 0u) << gui.Output();
    unsigned long info = gui.WindowWait("Sector Info");
    ASSERT_NE(info, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(info));
    gui.Key("ctrl+2");
    GuiGeometry area;
    EXPECT_TRUE(GuiSession::Poll([&] { return gui.AreaGeometry(main, &area) && area.width == 800; }));
    // From the main window: one Load MAP, and none after it is cancelled (the menu's own
    // accelerator does not fire as well).
    ASSERT_TRUE(gui.Focus(main));
    gui.Key("ctrl+g");
    unsigned long dialog = gui.WindowWait("Load MAP");
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(gui.Focus(dialog));
    gui.Key("Escape");
    ASSERT_TRUE(gui.WindowGoneWait(dialog));
    EXPECT_FALSE(GuiSession::Poll([&] { return !gui.Windows("Load MAP").empty(); }, 2.0));
    // Under a modal dialog an accelerator does nothing: Ctrl+1 typed into Load MAP leaves the size.
    ASSERT_TRUE(gui.Focus(main));
    gui.Key("ctrl+g");
    dialog = gui.WindowWait("Load MAP");
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(gui.Focus(dialog));
    gui.Key("ctrl+1");
    gui.Key("Escape");
    ASSERT_TRUE(gui.WindowGoneWait(dialog));
    ASSERT_TRUE(gui.Focus(main));
    gui.Key("ctrl+x");
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(FileBytes(gui.File("morvane.cfg"))[12], 1);  // still 800 x 600
}

TEST_F(ShellGui, ALevelRepairedWhileLoadingIsSaidSoWhileTheFramesGoOnAndCountsAsChanged) {
    GuiSession gui;
    FlawedLevelOptions options;
    options.repairable = true;
    ASSERT_EQ(Fixture_FileWrite(gui.File("flawed.map"), MapFixture_Build(FlawedLevel_Build(options))), 1);
    unsigned long main = StartOnDemo(&gui, {"flawed.map"});
    ASSERT_NE(main, 0u) << gui.Output();
    unsigned long notice = gui.WindowWait("Level repaired");
    ASSERT_NE(notice, 0u) << gui.Output();
    // The notice does not hold the frames: a screenshot key in the main view is served.
    ASSERT_TRUE(gui.Focus(main));
    EXPECT_GE(gui.Screenshot(), 0);
    EXPECT_EQ(gui.Windows("Level repaired").size(), 1u);
    // The repaired level is not its file: closing asks about the changes.
    ASSERT_TRUE(gui.CloseRequest(main));
    unsigned long question = gui.WindowWait("Morvane", GuiSession::WAIT_SECONDS, main);
    ASSERT_NE(question, 0u) << gui.Output();
    ASSERT_TRUE(gui.Focus(question));
    gui.Key("alt+n");
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 0);
}

// The title names the level, gains its '*' with the first edit and loses it with the save.
TEST_F(ShellGui, TheTitleNamesTheLevelAndShowsUnsavedChanges) {
    GuiSession gui;
    unsigned long main = StartOnDemo(&gui, {"DEMO1.MAP"});
    ASSERT_NE(main, 0u) << gui.Output();
    EXPECT_TRUE(gui.TitleWait(main, "DEMO1.MAP - Morvane")) << gui.Title(main);
    GuiGeometry area;
    GuiGeometry outer;
    ASSERT_TRUE(gui.AreaGeometry(main, &area));
    ASSERT_TRUE(gui.Geometry(main, &outer));
    ASSERT_TRUE(gui.MouseMove(main, area.x - outer.x + area.width / 2, area.y - outer.y + area.height - 40));
    ASSERT_TRUE(gui.KeyHold("Insert", [&] { return gui.Title(main) == "*DEMO1.MAP - Morvane"; })) << gui.Title(main);
    gui.Key("ctrl+s");
    EXPECT_TRUE(gui.TitleWait(main, "DEMO1.MAP - Morvane")) << gui.Title(main);
    EXPECT_EQ(gui.MainWindowWait(1.0, main), 0u);  // one main window
    int status = -1;
    ASSERT_TRUE(gui.ExitDiscarding(main, &status));
    EXPECT_EQ(status, 0);
}
