// Copy and paste in the real program under X: every room of the demo level selected with Ctrl+A,
// copied with Ctrl+C through the system clipboard, pasted with Ctrl+V far from the level and put
// down with a click; the level saved holds both copies and the level checker finds no error in it.
#include <gtest/gtest.h>

#include <string>

#include "common/demo_archive.h"
#include "common/fixture_bytes.h"
#include "support/gui_session.h"

namespace {

constexpr size_t MAP_COUNTS_AT = 20;  // the sector count follows the 20-byte header
constexpr int MENU_ATTEMPTS = 3;      // menu key sequences tried before giving up
constexpr int ZOOM_OUT_NOTCHES = 8;   // the wheel turned towards the user: 1.25 ^ -8 is about 0.17
constexpr int POINTER_LEFT = 250;     // pixels left of the view's centre: about 1500 world units

TEST(PasteGui, AllOfTheDemoLevelPastedFarFromItIsSavedAsTwiceItsRoomsWithoutAnError) {
    if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
    GuiSession gui;
    GuiGeometry window = {};
    GuiGeometry area = {};
    const unsigned long main = gui.DemoLevelOpen(&window, &area);
    ASSERT_NE(main, 0ul) << gui.Output();
    const int cx = area.x - window.x + area.width / 2;
    const int cy = area.y - window.y + area.height / 2;

    // The edit view through View > Edit Mode, seen in a screenshot (the grid is grey).
    bool edit = false;
    for (int attempt = 0; attempt < MENU_ATTEMPTS && !edit; ++attempt) {
        gui.MouseMove(main, cx, area.y - window.y - 8);
        gui.Key("alt+v");
        gui.Key("e");
        edit = GuiSession::Poll([&] {
                   int w = 0, h = 0;
                   std::vector<uint8_t> bgr;
                   const int shot = gui.Screenshot();
                   if (shot < 0 || !GuiSession::BmpRead(gui.ScreenshotPath(shot), &w, &h, &bgr)) return false;
                   int grey = 0;
                   for (size_t i = 0; i + 2 < bgr.size(); i += 3) grey += bgr[i] == 128 && bgr[i + 1] == 128 && bgr[i + 2] == 128;
                   return grey > w * h / 40;
               }, 5.0) == 1;
        if (!edit) gui.Key("Escape");
    }
    ASSERT_TRUE(edit);
    gui.MouseMove(main, cx, cy);
    for (int notch = 0; notch < ZOOM_OUT_NOTCHES; ++notch) ASSERT_TRUE(gui.Click(main, cx, cy, 5));
    ASSERT_GE(gui.Screenshot(), 0);  // a frame has zoomed

    gui.Key("ctrl+a");
    gui.Key("ctrl+c");
    gui.MouseMove(main, cx - POINTER_LEFT, cy);
    gui.Key("ctrl+v");
    ASSERT_GE(gui.Screenshot(), 0);  // a frame has taken the group to the pointer
    // The button held across a frame, so the frame sees the press.
    ASSERT_TRUE(gui.MouseDown(1));
    ASSERT_GE(gui.Screenshot(), 0);
    ASSERT_TRUE(gui.MouseUp(1));
    ASSERT_GE(gui.Screenshot(), 0);

    const std::string path = gui.File("DEMO1.MAP");
    gui.Key("ctrl+s");
    ASSERT_TRUE(GuiSession::FileWait(path)) << gui.Output();
    ASSERT_TRUE(GuiSession::Poll([&] {
        return Fixture_U16At(Fixture_FileRead(path), MAP_COUNTS_AT) == 2 * DEMO1_SECTORS;
    })) << gui.Output();
    std::string found;
    const std::string checker = GuiSession::ProgramPath().substr(0, GuiSession::ProgramPath().rfind('/') + 1) +
                                "morvane-check";
    EXPECT_EQ(GuiSession::Run({checker, path}, &found), 0) << found;
    gui.ExitDiscarding(main);
}

}  // namespace
