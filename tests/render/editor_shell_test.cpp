// The program's start-up, pauses, frame and commands, run through the scripted window layer
// with a headless GL context.
#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "common/fixture_config.h"
#include "model/infowindows.h"
#include "support/app_fixture.h"
#include "morvane/morvane.h"
#include "shell/tables.h"
#include "shell/command.h"
#include "shell/status.h"
#include "shell/help.h"
#include "editmode/editmode.h"
#include "view3d/navigation.h"
#include "view3d/propertykeys.h"
#include "shell/config.h"
#include "shell/file.h"
#include "model/input.h"
#include "shell/mainwindow.h"
#include "shell/timer.h"
#include "find/tilebrowser.h"
#include "model/refusal.h"
#include "model/surfacepick.h"
#include "model/model.h"
#include "model/session.h"

namespace {

const char* const NO_ARCHIVE = "Error|Could not load valid GRP file, Morvane will now exit.";

// A morvane.cfg of the given settings and archive path.
Bytes ConfigBytes(int windowSize, int sectorInfoOpen, int wallInfoOpen, const std::string& grp) {
    ConfigFixture config;
    config.windowSize = windowSize;
    config.sectorInfoOpen = sectorInfoOpen;
    config.wallInfoOpen = wallInfoOpen;
    config.grpPath = grp;
    return ConfigFixture_Bytes(config);
}

int Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0 ? 1 : 0; }

}  // namespace

TEST_F(AppTest, WithoutConfigurationTheLoadGrpDialogAppearsAndCancelEndsWithTheMessage) {
    EXPECT_EQ(App_StartUp(AppOptions{}), 0);
    ASSERT_EQ(fake()->loadGrpShown.size(), 1u);
    EXPECT_EQ(fake()->loadGrpShown[0], "");
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_EQ(fake()->messages[0], NO_ARCHIVE);
    EXPECT_EQ(fake()->mainDestroyed, 1);
    EXPECT_EQ(fake()->areaWidth, 640);  // the window was sized before the archive was tried
    EXPECT_EQ(App_RunningGet(), 0);
    App_ShutDown();
    EXPECT_FALSE(Exists(dir.File("morvane.cfg")));
}

TEST_F(AppTest, AnArchiveThatFailsInTheLoadGrpDialogIsReportedBeforeTheFailureMessage) {
    Fixture_FileWrite(dir.File("bad.grp"), Bytes{1, 2, 3});
    fake()->loadGrpAnswers.push_back({ANSWER_OK, dir.File("bad.grp")});
    EXPECT_EQ(App_StartUp(AppOptions{}), 0);
    ASSERT_EQ(fake()->messages.size(), 2u);
    EXPECT_NE(fake()->messages[0].find("not a GRP archive"), std::string::npos) << fake()->messages[0];
    EXPECT_EQ(fake()->messages[1], NO_ARCHIVE);
    EXPECT_FALSE(Exists(dir.File("morvane.cfg")));
}

// A wrong file in Load GRP at start-up is reported and the dialog comes again with it; the next
// file that opens starts the program.
TEST_F(AppTest, AfterAWrongFileLoadGrpLetsTheUserTryAnother) {
    Fixture_FileWrite(dir.File("bad.grp"), Bytes{1, 2, 3});
    fake()->loadGrpAnswers.push_back({ANSWER_OK, dir.File("bad.grp")});
    fake()->loadGrpAnswers.push_back({ANSWER_OK, dir.File("demo.grp")});
    ASSERT_EQ(App_StartUp(AppOptions{}), 1);
    ASSERT_EQ(fake()->loadGrpShown.size(), 2u);
    EXPECT_EQ(fake()->loadGrpShown[1], dir.File("bad.grp"));
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_NE(fake()->messages[0].find("not a GRP archive"), std::string::npos) << fake()->messages[0];
    EXPECT_EQ(std::string(GRPFile_PathGet()), dir.File("demo.grp"));
}

// A configured archive that no longer opens is said in the window, with the reason and the path
// once, before Load GRP asks for another.
TEST_F(AppTest, AConfiguredArchiveThatFailsIsReportedInTheWindowOnce) {
    ConfigFixture config;
    config.grpPath = dir.File("gone.grp");
    Fixture_FileWrite(dir.File("morvane.cfg"), ConfigFixture_Bytes(config));
    fake()->loadGrpAnswers.push_back({ANSWER_OK, dir.File("demo.grp")});
    ASSERT_EQ(App_StartUp(AppOptions{}), 1);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_EQ(fake()->messages[0], "Error|Could not open the configured GRP file: cannot open " + dir.File("gone.grp") +
                                       ": No such file or directory");
    ASSERT_EQ(fake()->loadGrpShown.size(), 1u);
}

// A working folder that takes no file is said once at start-up, with the reason; the program runs.
TEST_F(AppTest, AWorkingFolderThatCannotBeWrittenIsReportedOnceWithTheReason) {
    char* kept = getcwd(nullptr, 0);
    ASSERT_NE(kept, nullptr);
    const std::string gone = dir.File("gone");
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);  // no file can be made in it, whoever runs the test
    AppOptions options;
    options.grpPath = dir.File("demo.grp");
    EXPECT_EQ(App_StartUp(options), 1);
    EXPECT_EQ(chdir(kept), 0);
    std::free(kept);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_NE(fake()->messages[0].find("cannot be written (No such file or directory): this run keeps no settings"),
              std::string::npos)
        << fake()->messages[0];
    // A folder that takes files says nothing.
    App_ShutDown();
    FakeWindow_Reset();
    EXPECT_EQ(App_StartUp(options), 1);
    EXPECT_TRUE(fake()->messages.empty());
}

TEST_F(AppTest, TheArchiveChosenAtStartUpIsStoredAndTheConfigurationWrittenAtExit) {
    fake()->loadGrpAnswers.push_back({ANSWER_OK, dir.File("demo.grp")});
    ASSERT_EQ(App_StartUp(AppOptions{}), 1);
    EXPECT_TRUE(fake()->messages.empty());
    EXPECT_EQ(std::string(GRPFile_PathGet()), dir.File("demo.grp"));
    Command_Dispatch(COMMAND_EXIT);
    EXPECT_EQ(fake()->closeAllowed, 1);
    EXPECT_EQ(App_RunningGet(), 0);
    EXPECT_EQ(fake()->gl, nullptr);  // the library's shut-down released the context
    Bytes written = Fixture_FileRead(dir.File("morvane.cfg"));
    ASSERT_EQ(written.size(), 296u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[40])), dir.File("demo.grp"));
}

TEST_F(AppTest, AnArchiveOnTheCommandLineIsUsedForThisRunOnlyAndAFailingOneIsReported) {
    Fixture_FileWrite(dir.File("morvane.cfg"), ConfigBytes(0, 0, 0, "configured.grp"));
    Fixture_FileWrite(dir.File("configured.grp"), Archive());
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(std::string(GRPFile_PathGet()), dir.File("demo.grp"));
    App_ShutDown();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&Fixture_FileRead(dir.File("morvane.cfg"))[40])),
              "configured.grp");
    // A --grp that does not open: reported, and the program goes on with the configured one.
    FakeWindow_Reset();
    AppOptions options;
    options.grpPath = dir.File("missing.grp");
    ASSERT_EQ(App_StartUp(options), 1);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_NE(fake()->messages[0].find("missing.grp"), std::string::npos);
    EXPECT_EQ(std::string(GRPFile_PathGet()), "configured.grp");
    EXPECT_TRUE(fake()->loadGrpShown.empty());
}

TEST_F(AppTest, TheFirstFrameOfThe3DViewIsDrawnWithTheFogOfEveryLaterOne) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    ASSERT_EQ(Scene_RenderModeGet(), RENDER_MODE_3D);
    ASSERT_EQ(Scene_EnableLightingGet(), 1);
    // Before the first frame: its view is drawn before its overlay text would apply the fog rule.
    EXPECT_TRUE(glIsEnabled(GL_FOG));
}

TEST_F(AppTest, TheConfiguredWindowSizeAndInfoWindowsAreApplied) {
    struct Case {
        int windowSize, sectorOpen, wallOpen;
        int width, height, sizeCommand;
        int sectorInfo, wallInfo;
    };
    const Case cases[] = {
        {1, 1, 0, 800, 600, COMMAND_SIZE_800, 1, 0},
        {2, 0, 1, 1024, 768, COMMAND_SIZE_1024, 0, 1},
        {7, 2, -1, 640, 480, COMMAND_SIZE_640, 0, 0},   // outside the table: the first size; only 1 opens
        {-3, 0, 0, 640, 480, COMMAND_SIZE_640, 0, 0},
    };
    for (const Case& c : cases) {
        FakeWindow_Reset();
        Fixture_FileWrite(dir.File("morvane.cfg"), ConfigBytes(c.windowSize, c.sectorOpen, c.wallOpen, ""));
        ASSERT_EQ(Start(), 1) << c.windowSize;
        EXPECT_EQ(fake()->areaWidth, c.width) << c.windowSize;
        EXPECT_EQ(fake()->areaHeight, c.height) << c.windowSize;
        SceneRect viewport;
        Scene_ViewportGet(&viewport);
        EXPECT_EQ(viewport.right, c.width);
        EXPECT_EQ(viewport.top, c.height);
        EXPECT_EQ(fake()->menuChecks[c.sizeCommand], 1) << c.windowSize;
        EXPECT_EQ(SectorInfo_IsOpen(), c.sectorInfo) << c.windowSize;
        EXPECT_EQ(WallInfo_IsOpen(), c.wallInfo) << c.windowSize;
        EXPECT_EQ(Config_IntGet(CONFIG_WINDOW_SIZE), c.width == 640 ? 0 : c.windowSize);
        App_ShutDown();
    }
}

TEST_F(AppTest, TheLevelNamedOnTheCommandLineIsLoadedAsOpenLoadsIt) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    EXPECT_EQ(File_NameGet(), "DEMO1.MAP");
    EXPECT_EQ(File_NamedGet(), 1);
    EXPECT_EQ(Model_ModifiedGet(), 0);
    EXPECT_EQ(Sector_NumSectorsGet(), DEMO1_SECTORS);
    EXPECT_EQ(fake()->sectorShown, Sector_StartSectorGet());
    EXPECT_EQ(fake()->wallShown, Sector_FirstWallGet(Sector_StartSectorGet()));
    EXPECT_EQ(Edit_SectorHighlightGet(), Sector_StartSectorGet());
    App_ShutDown();
    // One that cannot be loaded is reported and the program goes on with an empty world.
    FakeWindow_Reset();
    ASSERT_EQ(Start("NOSUCH.MAP"), 1);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_NE(fake()->messages[0].find("NOSUCH.MAP"), std::string::npos);
    EXPECT_EQ(File_NameGet(), FILE_NEW_NAME);
    EXPECT_EQ(File_NamedGet(), 0);
    EXPECT_EQ(Sector_NumSectorsGet(), 0);
}

TEST_F(AppTest, AContextThatCannotBeCreatedIsReportedNotShownAsABlankWindow) {
    fake()->glFails = 1;
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_NE(fake()->messages[0].find("OpenGL context"), std::string::npos);
    EXPECT_EQ(fake()->mainDestroyed, 1);
}

TEST_F(AppTest, F12WritesOneScreenshotPerPress) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    EXPECT_EQ(Session_FrameTimeGet(), 0.0);  // the first frame sees no previous one
    const int held[] = {0, 1, 1, 1, 0, 1};
    for (int down : held) {
        Input_LiveKeySet(KEY_F12, down);
        App_Frame();
    }
    EXPECT_TRUE(Exists(dir.File("grab0000.bmp")));
    EXPECT_TRUE(Exists(dir.File("grab0001.bmp")));
    EXPECT_FALSE(Exists(dir.File("grab0002.bmp")));
    EXPECT_GT(Session_FrameTimeGet(), 0.0);
    EXPECT_EQ(fake()->swapCount, 6);
}

TEST_F(AppTest, F12NeverReplacesAFileAndSaysWhenItCannotWrite) {
    const Bytes mine = {'m', 'i', 'n', 'e'};
    ASSERT_EQ(Fixture_FileWrite(dir.File("grab0000.bmp"), mine), 1);
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    auto tap = [] {
        Input_LiveKeySet(KEY_F12, 1);
        Input_LiveKeySet(KEY_F12, 0);
        App_Frame();
    };
    tap();
    EXPECT_EQ(Fixture_FileRead(dir.File("grab0000.bmp")), mine);
    EXPECT_TRUE(Exists(dir.File("grab0001.bmp")));
    EXPECT_TRUE(fake()->messages.empty());
    EXPECT_EQ(fake()->status[STATUS_FIELD_MESSAGE], "Screenshot written: grab0001.bmp");
    // The working folder is gone: the shot cannot be written, and the user is told why.
    const std::string gone = dir.File("gone");
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    tap();
    ASSERT_EQ(chdir(dir.dir.path.c_str()), 0);
    EXPECT_TRUE(fake()->messages.empty());  // said in the status bar, no box to answer
    EXPECT_EQ(fake()->status[STATUS_FIELD_MESSAGE],
              "The screenshot was not written: cannot write grab0002.bmp: No such file or directory.");
    tap();
    EXPECT_TRUE(Exists(dir.File("grab0002.bmp")));
}

TEST_F(AppTest, KeysTappedBetweenTwoFramesEachActOnce) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    App_Frame();
    // Ten taps of F12, each pressed and released before the next frame polls.
    for (int i = 0; i < 10; ++i) {
        Input_LiveKeySet(KEY_F12, 1);
        Input_LiveKeySet(KEY_F12, 0);
        App_Frame();
    }
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Exists(dir.File("grab000" + std::to_string(i) + ".bmp"))) << i;
    // Ten taps of S in the edit mode, the cursor in the start room: ten sprites.
    Command_Dispatch(COMMAND_MODE_EDIT);
    Edit_ScaleSet(25.0);
    Input_LiveCursorSet(320, 240);
    App_Frame();
    int sprites = Sprite_NumSpritesGet();
    for (int i = 0; i < 10; ++i) {
        Input_LiveKeySet(KEY_LETTER('S'), 1);
        Input_LiveKeySet(KEY_LETTER('S'), 0);
        App_Frame();
    }
    EXPECT_EQ(Sprite_NumSpritesGet(), sprites + 10);
}

TEST_F(AppTest, TheFrameWalksInTheViewAndNotWhileAValueBoxHasTheKeyboard) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Vector start;
    Position_PosGet(&start);
    Session_DialogInputActiveSet(1);
    Input_LiveKeySet(KEY_UP, 1);
    for (int i = 0; i < 5; ++i) App_Frame();
    Vector still;
    Position_PosGet(&still);
    EXPECT_EQ(still.x, start.x);
    EXPECT_EQ(still.z, start.z);
    Session_DialogInputActiveSet(0);
    // Bounded: the frame time is the real one, so wait for the first frame that moves.
    int moved = 0;
    for (int i = 0; i < 200 && !moved; ++i) {
        App_Frame();
        Vector p;
        Position_PosGet(&p);
        moved = p.x != start.x || p.z != start.z;
    }
    EXPECT_TRUE(moved);
    // In the edit mode the edit-mode frame runs instead of the 3D view.
    Command_Dispatch(COMMAND_MODE_EDIT);
    EXPECT_EQ(Scene_RenderModeGet(), RENDER_MODE_EDIT);
    EXPECT_EQ(Scene_EditModeGet(), 1);
    App_Frame();
    EXPECT_EQ(fake()->menuChecks[COMMAND_MODE_EDIT], 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_MODE_3D], 0);
    Command_Dispatch(COMMAND_MODE_3D);
    EXPECT_EQ(Scene_RenderModeGet(), RENDER_MODE_3D);
    EXPECT_EQ(Scene_EditModeGet(), 0);
}

TEST_F(AppTest, FramesPauseWhileInactiveInAMenuOrUnderAModalDialog) {
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(App_RenderPausedGet(), 0);
    EXPECT_EQ(Input_MouseTrackingActiveGet(), 1);
    EXPECT_EQ(Session_LevelKeysActiveGet(), 1);
    // An info window active: frames go on, but the pointer is not tracked and level keys rest.
    App_ActivationSet(1, 0);
    EXPECT_EQ(App_RenderPausedGet(), 0);
    EXPECT_EQ(Input_MouseTrackingActiveGet(), 0);
    EXPECT_EQ(Session_LevelKeysActiveGet(), 0);
    App_ActivationSet(1, 1);
    // Another program active: paused, and a key held then is released.
    Input_LiveKeySet(KEY_UP, 1);
    App_ActivationSet(0, 0);
    EXPECT_EQ(App_RenderPausedGet(), 1);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_UP), 0);
    App_ActivationSet(1, 1);
    EXPECT_EQ(App_RenderPausedGet(), 0);
    // Menus are counted; a command or a reactivation clears the count.
    App_MenuOpened();
    App_MenuOpened();
    App_MenuClosed();
    EXPECT_EQ(App_RenderPausedGet(), 1);
    EXPECT_EQ(Input_MouseTrackingActiveGet(), 0);
    Command_Dispatch(COMMAND_GRID_LOCK);
    EXPECT_EQ(App_RenderPausedGet(), 0);
    EXPECT_EQ(Input_MouseTrackingActiveGet(), 1);
    App_MenuOpened();
    App_ActivationSet(0, 0);
    App_ActivationSet(1, 1);
    EXPECT_EQ(App_RenderPausedGet(), 0);
    // A modal dialog: paused, keys released on the way in and out, tracking stopped.
    Input_LiveKeySet(KEY_DOWN, 1);
    App_ModalBegin();
    EXPECT_EQ(App_RenderPausedGet(), 1);
    EXPECT_EQ(App_ModalActiveGet(), 1);
    EXPECT_EQ(Input_MouseTrackingActiveGet(), 0);
    Input_LiveKeySet(KEY_LEFT, 1);
    App_ModalEnd();
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_DOWN), 0);
    EXPECT_EQ(Input_KeyDown(KEY_LEFT), 0);
    EXPECT_EQ(App_RenderPausedGet(), 0);
    EXPECT_EQ(Input_MouseTrackingActiveGet(), 1);
}

TEST_F(AppTest, AKeyReleasedWhileAMenuHadTheKeyboardIsUpOnceItClosesAndOneStillHeldGoesOn) {
    constexpr unsigned int DEVICE_RIGHT = 114;  // the hardware code a keyboard gives the Right arrow
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Input_DeviceKeyDown(DEVICE_RIGHT, KEY_RIGHT, 0);
    App_Frame();
    App_Frame();
    // Right is let go inside the View menu: the release goes to the menu, never to the table.
    App_MenuOpened();
    fake()->keysHeld.clear();
    App_MenuClosed();
    for (int i = 0; i < 20; ++i) App_Frame();  // the turn dies away
    EXPECT_EQ(Input_KeyDown(KEY_RIGHT), 0);
    double heading = Position_AngleGet();
    for (int i = 0; i < 5; ++i) App_Frame();
    EXPECT_EQ(Position_AngleGet(), heading);
    // Held on through the menu: held after it, as no fresh press; its release ends it.
    Input_DeviceKeyDown(DEVICE_RIGHT, KEY_RIGHT, 0);
    App_Frame();
    App_MenuOpened();
    fake()->keysHeld = {KEY_RIGHT};
    App_MenuClosed();
    App_Frame();
    EXPECT_EQ(Input_KeyDown(KEY_RIGHT), 1);
    EXPECT_EQ(Input_KeyPressed(KEY_RIGHT), 0);
    Input_DeviceKeyUp(DEVICE_RIGHT, KEY_RIGHT);
    App_Frame();
    EXPECT_EQ(Input_KeyDown(KEY_RIGHT), 0);
}

TEST_F(AppTest, APauseIsNotCountedAsOneLongFrame) {
    ASSERT_EQ(Start(), 1);
    App_Frame();
    App_ModalBegin();
    // Time passes under the dialog: at least 50 ms, longer than the rest of a frame takes, so a
    // pause counted into the frame shows (waiting longer only makes the check stronger).
    double before = Timer_SecondsGet();
    for (int i = 0; i < 1000000 && Timer_SecondsGet() < before + 0.05; ++i) usleep(100);
    double pauseEnd = Timer_SecondsGet();
    App_ModalEnd();
    App_Frame();
    double frameEnd = Timer_SecondsGet();
    // The frame is timed from a point taken at the end of the pause, so it cannot be longer than
    // what passed since then; counted from the frame before the pause it would be, whatever the
    // machine's speed.
    EXPECT_GT(pauseEnd, before);
    EXPECT_LE(Session_FrameTimeGet(), frameEnd - pauseEnd);
}

TEST_F(AppTest, TheFirstFramesAfterAnIdlePauseMoveAsFarAsAnyOthers) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    constexpr double FULL_RATE = 1.0 / 60.0;  // seconds between frames while something happens
    constexpr double IDLE_RATE = 0.25;        // while nothing does
    double now = 1.0;
    auto frames = [&](int count, double apart) {
        for (int i = 0; i < count; ++i) {
            now += apart;
            Timer_ScriptedSet(now);
            App_Frame();
        }
    };
    frames(10, FULL_RATE);
    frames(8, IDLE_RATE);  // two seconds of idle frames
    // Home held over three frames, the first 0.12 s after the last idle frame: about 50 ms.
    double tilt = Position_TiltGet();
    Input_LiveKeySet(KEY_HOME, 1);
    frames(1, 0.12);
    frames(2, FULL_RATE);
    Input_LiveKeySet(KEY_HOME, 0);
    frames(1, FULL_RATE);
    // Ten tilt units a second for three frames of a sixtieth of a second each, give or take a
    // frame's length in the first two; a wait counted as frames tilts more than three.
    EXPECT_NEAR(Position_TiltGet() - tilt, 10.0 * 3 * FULL_RATE, 0.05);
}

TEST_F(AppTest, CommandsAndTheirCheckMarks) {
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_MODE_3D], 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_SIZE_0 + 3], 1);  // the library's initial grid size
    EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_LOCK], 1);
    Command_Dispatch(COMMAND_GRID_SIZE_0 + 5);
    EXPECT_EQ(Edit_GridSizeGet(), 5);
    for (int size = 0; size <= 6; ++size) EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_SIZE_0 + size], size == 5);
    Command_Dispatch(COMMAND_GRID_LOCK);
    EXPECT_EQ(Edit_LockGridGet(), 0);
    EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_LOCK], 0);
    // The grid size changed another way: the next update follows it, also for unknown numbers.
    Edit_GridSizeSet(1);
    Command_Dispatch(12345);
    EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_SIZE_0 + 1], 1);
    Command_Dispatch(COMMAND_SIZE_1024);
    EXPECT_EQ(fake()->areaWidth, 1024);
    EXPECT_EQ(fake()->menuChecks[COMMAND_SIZE_1024], 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_SIZE_640], 0);
    EXPECT_EQ(Config_IntGet(CONFIG_WINDOW_SIZE), 2);
    Command_Dispatch(COMMAND_SECTOR_INFO);
    EXPECT_EQ(SectorInfo_IsOpen(), 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_SECTOR_INFO], 1);
    Command_Dispatch(COMMAND_SECTOR_INFO);
    EXPECT_EQ(SectorInfo_IsOpen(), 0);
    Command_Dispatch(COMMAND_WALL_INFO);
    EXPECT_EQ(fake()->menuChecks[COMMAND_WALL_INFO], 1);
    EXPECT_EQ(Accelerator_CommandGet('S'), COMMAND_SAVE);
    EXPECT_EQ(Accelerator_CommandGet('3'), COMMAND_SIZE_1024);
    EXPECT_EQ(Accelerator_CommandGet('K'), 0);
}

// A menu item that names a Ctrl key runs through that key; the Window Size items name theirs and
// the Grid Size items the spacing each gives.
TEST(MenuTexts, ItemsNameTheirKeysAndTheGridTheirSpacing) {
    int sizesNamed = 0;
    for (int i = 0; i < MENU_MAIN_COUNT; ++i) {
        const MenuEntry& entry = MENU_MAIN[i];
        if (entry.kind != MENU_ITEM && entry.kind != MENU_CHECK_ITEM) continue;
        const std::string text = entry.text;
        const size_t ctrl = text.find("\tCtrl+");
        if (ctrl != std::string::npos && text.size() == ctrl + 7) {
            EXPECT_EQ(Accelerator_CommandGet(text.back()), entry.command) << text;
            const int command = entry.command;
            if (command == COMMAND_SIZE_640 || command == COMMAND_SIZE_800 || command == COMMAND_SIZE_1024) sizesNamed++;
        }
        const int grid = entry.command - COMMAND_GRID_SIZE_0;
        if (grid >= 0 && grid <= 6) {
            const int spacing = Edit_GridDivisionGet(grid);
            const std::string expected = spacing == 0 ? "(none)" : "(" + std::to_string(spacing) + " units)";
            EXPECT_NE(text.find(expected), std::string::npos) << text;
        }
    }
    EXPECT_EQ(sizesNamed, 3);
}

TEST_F(AppTest, ExitAndCloseAskTheSaveQuestionAndCancelKeepsTheProgram) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Model_ModifiedSet(1);
    fake()->answers.push_back(ANSWER_CANCEL);
    Command_Dispatch(COMMAND_EXIT);
    EXPECT_EQ(fake()->closeAllowed, 0);
    EXPECT_EQ(App_RunningGet(), 1);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_EQ(fake()->messages[0], "Morvane|Save changes to DEMO1.MAP?");
    EXPECT_FALSE(Exists(dir.File("morvane.cfg")));
    fake()->answers.push_back(ANSWER_NO);
    EXPECT_EQ(App_CloseRequest(), 1);  // the close box takes the same way
    EXPECT_EQ(App_RunningGet(), 0);
    EXPECT_TRUE(Exists(dir.File("morvane.cfg")));
    EXPECT_FALSE(Exists(dir.File("DEMO1.MAP")));  // No discards
}

TEST(EditorWindowSize, PlacementCentresAndClampsEachValueByItself) {
    struct Case {
        WindowMetrics metrics;
        int width, height;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {{1280, 1024, 0, 0, 1280, 1024, 0, 25}, 640, 480, {320, 260, 640, 505}},
        {{1280, 1024, 0, 0, 1280, 1024, 2, 47}, 800, 600, {239, 189, 802, 647}},
        {{1025, 769, 0, 0, 1025, 769, 0, 0}, 640, 480, {192, 144, 640, 480}},  // halves truncate
        // A work area smaller than the window: left and top kept 2 inside, the size 4 less.
        {{1024, 768, 0, 30, 1024, 738, 10, 50}, 1024, 768, {2, 32, 1020, 734}},
        {{800, 600, 100, 0, 700, 600, 0, 25}, 640, 480, {102, 48, 640, 505}},
    };
    for (const Case& c : cases) {
        WindowPlacement p = MainWindow_Placement(c.metrics, c.width, c.height);
        EXPECT_EQ(p.x, c.expected.x) << c.width << " on " << c.metrics.screenWidth;
        EXPECT_EQ(p.y, c.expected.y) << c.width << " on " << c.metrics.screenWidth;
        EXPECT_EQ(p.width, c.expected.width) << c.width << " on " << c.metrics.screenWidth;
        EXPECT_EQ(p.height, c.expected.height) << c.width << " on " << c.metrics.screenWidth;
    }
}

TEST_F(AppTest, AClampedWindowsViewportIsItsDrawingAreaAndFollowsItsSize) {
    fake()->metrics = WindowMetrics{800, 600, 0, 0, 800, 600, 0, 25};
    ASSERT_EQ(Start(), 1);
    Command_Dispatch(COMMAND_SIZE_1024);
    EXPECT_EQ(fake()->placeWidth, 796);
    EXPECT_EQ(fake()->placeHeight, 596);
    // The frame takes 25 pixels of the 596: the view is the 796 x 571 the pointer moves over.
    SceneRect viewport;
    Scene_ViewportGet(&viewport);
    EXPECT_EQ(viewport.right, 796);
    EXPECT_EQ(viewport.top, 571);
    GLint gl[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, gl);
    EXPECT_EQ(gl[2], 796);
    EXPECT_EQ(gl[3], 571);
    App_DrawingAreaSized(700, 500);  // the window manager made it smaller still
    Scene_ViewportGet(&viewport);
    EXPECT_EQ(viewport.right, 700);
    EXPECT_EQ(viewport.top, 500);
}

TEST_F(AppTest, EditKeysTypedWhileTheMainWindowIsNotActiveLeaveTheLevelAlone) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Command_Dispatch(COMMAND_MODE_EDIT);
    // Zoomed in so far that every pixel of the view, the corner (0, 0) an inactive window's
    // cursor reads too, lies in the start room around the camera.
    Edit_ScaleSet(25.0);
    Input_LiveCursorSet(320, 240);
    App_Frame();
    int sprites = Sprite_NumSpritesGet();
    // An info window is active: S typed there inserts no sprite at the cursor.
    App_ActivationSet(1, 0);
    Input_LiveKeySet(KEY_LETTER('S'), 1);
    App_Frame();
    App_Frame();
    EXPECT_EQ(Sprite_NumSpritesGet(), sprites);
    Input_LiveKeySet(KEY_LETTER('S'), 0);
    App_Frame();
    // Back in the main window the same key acts.
    App_ActivationSet(1, 1);
    Input_LiveKeySet(KEY_LETTER('S'), 1);
    App_Frame();
    EXPECT_EQ(Sprite_NumSpritesGet(), sprites + 1);
    EXPECT_EQ(Model_ModifiedGet(), 1);
}

TEST_F(AppTest, ARunWithFramesAsksNothingAndEndsWhenItsArchiveOrLevelIsRefused) {
    Fixture_FileWrite(dir.File("configured.grp"), Archive());
    ASSERT_EQ(mkdir(dir.File("folder.map").c_str(), 0700), 0);
    static const struct {
        const char* what;
        const char* config;   // archive path in morvane.cfg, null for no morvane.cfg
        const char* grp;      // --grp, "" for none
        const char* map;      // the level named
        int started;
        const char* reason;   // on standard error
    } cases[] = {
        {"a level found nowhere", nullptr, "demo.grp", "NOSUCH.MAP", 0, "NOSUCH.MAP was found neither"},
        {"a level that is a folder", nullptr, "demo.grp", "folder.map", 0, "folder.map is not a regular file"},
        {"an archive named that does not open", "configured.grp", "missing.grp", "DEMO1.MAP", 0, "missing.grp"},
        {"no archive at all", nullptr, "", "DEMO1.MAP", 0, "Could not load valid GRP file"},
        {"a configured archive that does not open", "missing.grp", "", "DEMO1.MAP", 0, "missing.grp"},
        {"everything there", nullptr, "demo.grp", "DEMO1.MAP", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindow_Reset();
        std::remove(dir.File("morvane.cfg").c_str());
        if (c.config != nullptr) Fixture_FileWrite(dir.File("morvane.cfg"), ConfigBytes(0, 0, 0, c.config));
        AppOptions options;
        options.grpPath = c.grp[0] != '\0' ? dir.File(c.grp) : "";
        options.mapName = c.map;
        options.frames = 10;
        testing::internal::CaptureStderr();
        EXPECT_EQ(App_StartUp(options), c.started);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_TRUE(fake()->messages.empty()) << fake()->messages[0];
        EXPECT_TRUE(fake()->loadGrpShown.empty());
        EXPECT_EQ(App_RunningGet(), c.started);
        EXPECT_EQ(fake()->mainDestroyed, c.started ? 0 : 1);
        App_ShutDown();
    }
}

TEST(EditorStatus, PointsAndGridsAreWrittenInWorldAndFileUnits) {
    static const struct {
        double x, z;
        const char* text;
    } POINTS[] = {
        {0.0, 0.0, "0, 0 (MAP 0, 0)"},
        {-0.001, 12.5, "0, 12.5 (MAP 0, 200)"},  // no "-0"
        {-40.0625, 3.25, "-40.06, 3.25 (MAP -641, 52)"},
        {8388607.9375, -8388608.0, "8388607.94, -8388608 (MAP 134217727, -134217728)"},
    };
    for (const auto& p : POINTS) EXPECT_EQ(Status_PointText(p.x, p.z), p.text) << p.x << ", " << p.z;
    EXPECT_EQ(Status_GridText(32), "Grid 32");
    EXPECT_EQ(Status_GridText(0), "Grid off");
}

TEST_F(AppTest, TheStatusBarSaysWhereThePointerIsWhatLiesUnderItAndWhatIsSelected) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    SceneRect view;
    Scene_ViewportGet(&view);
    // 3D: the pointer low in the view rests on the floor of the camera's sector.
    Input_LiveCursorSet(view.right / 2, view.top - 10);
    App_Frame();
    App_Frame();
    const int start = Sector_StartSectorGet();
    // The mat lies on the hall's floor there (sprite 3); moved aside, the floor itself.
    EXPECT_EQ(fake()->status[STATUS_FIELD_UNDER], "Sprite 3");
    Vector mat = *Sprite_PosGet(3);
    Vector aside = {mat.x + 200.0, mat.y, mat.z};
    Sprite_PosSet(3, &aside);
    App_Frame();
    EXPECT_EQ(fake()->status[STATUS_FIELD_UNDER], "Floor of sector " + std::to_string(start));
    Sprite_PosSet(3, &mat);
    EXPECT_NE(fake()->status[STATUS_FIELD_POINTER].find(" (MAP "), std::string::npos) << fake()->status[STATUS_FIELD_POINTER];
    EXPECT_EQ(fake()->status[STATUS_FIELD_SELECTION],
              "Selected: sector " + std::to_string(start) + ", wall " + std::to_string(Sector_FirstWallGet(start)));
    // 2D: the view's centre is the camera's point.
    Command_Dispatch(COMMAND_MODE_EDIT);
    Input_LiveCursorSet(view.right / 2, view.top / 2);
    App_Frame();
    EXPECT_EQ(fake()->status[STATUS_FIELD_POINTER], Status_PointText(Position_PosXGet(), Position_PosZGet()));
    EXPECT_EQ(fake()->status[STATUS_FIELD_UNDER], "Sector " + std::to_string(Sector_CurrentSectorGet()));
    EXPECT_EQ(fake()->status[STATUS_FIELD_GRID], "Grid " + std::to_string(Edit_GridDivisionGet(Edit_GridSizeGet())));
    // A save says so.
    Sector_FloorShadeSet(0, Sector_FloorShadeGet(0) + 1);
    Model_ModifiedSet(1);
    Command_Dispatch(COMMAND_SAVE);
    EXPECT_EQ(fake()->status[STATUS_FIELD_MESSAGE], "Saved DEMO1.MAP");
}

// A refusal's reason leaves the message field once it has shown for the hold time, so the Texture
// Browser's "Pick a floor ... first" is not still there minutes after a surface was picked; a
// message said since it stays, and a program message of its own is never taken away.
TEST_F(AppTest, ARefusalsReasonLeavesTheStatusBarAfterTheHoldTimeAndLaterMessagesStay) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    const double hold = STATUS_MESSAGE_HOLD_MS / 1000.0;
    double now = 1.0;
    auto frameAt = [&](double seconds) {
        now = seconds;
        Timer_ScriptedSet(now);
        App_Frame();
    };
    frameAt(now);
    SurfacePick_Set(SURFACE_NONE, -1);
    ASSERT_EQ(TileBrowser_Apply(1, 0), 0);
    const std::string reason = Refusal_LastGet();
    ASSERT_EQ(fake()->status[STATUS_FIELD_MESSAGE], reason);
    const double said = now;
    frameAt(said + 0.25);
    frameAt(said + hold - 0.1);
    EXPECT_EQ(fake()->status[STATUS_FIELD_MESSAGE], reason);
    frameAt(said + hold + 0.3);
    EXPECT_EQ(fake()->status[STATUS_FIELD_MESSAGE], "");

    // A save said after the refusal is not the refusal's to take away.
    ASSERT_EQ(TileBrowser_Apply(1, 0), 0);
    frameAt(now + 0.25);
    Sector_FloorShadeSet(0, Sector_FloorShadeGet(0) + 1);
    Model_ModifiedSet(1);
    Command_Dispatch(COMMAND_SAVE);
    frameAt(now + 2.0 * hold);
    EXPECT_EQ(fake()->status[STATUS_FIELD_MESSAGE], "Saved DEMO1.MAP");
    // The same reason said again is timed anew.
    ASSERT_EQ(TileBrowser_Apply(1, 0), 0);
    frameAt(now + 0.25);
    frameAt(now + hold - 1.0);
    ASSERT_EQ(TileBrowser_Apply(1, 0), 0);
    frameAt(now + 0.25);
    frameAt(now + 1.5);
    EXPECT_EQ(fake()->status[STATUS_FIELD_MESSAGE], reason);
}

TEST_F(AppTest, TheWheelZoomsTheTwoDViewTowardsThePointer) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Command_Dispatch(COMMAND_MODE_EDIT);
    SceneRect view;
    Scene_ViewportGet(&view);
    const int px = view.right / 2 + 100;
    const int py = view.top / 2 - 70;
    Input_LiveCursorSet(px, py);
    App_Frame();
    auto under = [&](double* x, double* z) { Edit_GetPoint(px - (view.right >> 1), py - (view.top >> 1), x, z); };
    static const int NOTCHES[] = {2, -3, 1};
    for (int notches : NOTCHES) {
        double x0 = 0.0, z0 = 0.0, x1 = 0.0, z1 = 0.0;
        under(&x0, &z0);
        const double scale = Edit_ScaleGet();
        Input_LiveWheelAdd(notches);
        App_Frame();
        EXPECT_NEAR(Edit_ScaleGet(), scale * std::pow(1.25, notches), 1e-12) << notches;
        under(&x1, &z1);
        EXPECT_NEAR(x1, x0, 1e-9) << notches;  // the point under the pointer stays put
        EXPECT_NEAR(z1, z0, 1e-9) << notches;
    }
    // Turned in the 3D view the wheel changes neither the zoom nor the camera.
    Command_Dispatch(COMMAND_MODE_3D);
    App_Frame();
    const double scale = Edit_ScaleGet();
    const double cameraX = Position_PosXGet();
    Input_LiveWheelAdd(3);
    App_Frame();
    EXPECT_EQ(Edit_ScaleGet(), scale);
    EXPECT_EQ(Position_PosXGet(), cameraX);
}

TEST_F(AppTest, FinerAndCoarserGridStepTheGridSizeAndStopAtItsEnds) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Command_Dispatch(COMMAND_GRID_SIZE_0 + 5);
    Command_Dispatch(COMMAND_GRID_FINER);
    EXPECT_EQ(Edit_GridSizeGet(), 6);
    EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_SIZE_6], 1);
    Command_Dispatch(COMMAND_GRID_FINER);
    EXPECT_EQ(Edit_GridSizeGet(), 6);
    for (int i = 0; i < 7; i++) Command_Dispatch(COMMAND_GRID_COARSER);
    EXPECT_EQ(Edit_GridSizeGet(), 0);
    EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_SIZE_0], 1);
    EXPECT_EQ(fake()->menuChecks[COMMAND_GRID_SIZE_6], 0);
}

TEST_F(AppTest, HelpListsTheKeysOfBothViewsFromTheirTablesAndAboutTheVersions) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Command_Dispatch(COMMAND_HELP_KEYS);
    ASSERT_EQ(fake()->notices.size(), 1u);
    const std::string& keys = fake()->notices[0];
    static const char* const LINES[] = {
        "Keys|",
        "\nUp: walk forward\n",
        "\nS: step left (3D view)\n",
        "\nInsert: floor or ceiling under the pointer: height up by 8; sprite: up\n",
        "\nJ: held: texture panning x down;",
        "\n+ on the number pad: floor, ceiling, wall or sprite: brighter\n",
        "\nSpace: place the next point of a sector being drawn\n",
        "\nF: make the wall under the pointer its sector's first wall\n",
    };
    for (const char* line : LINES) EXPECT_NE(keys.find(line), std::string::npos) << line;
    EXPECT_EQ(keys.find("\n: "), std::string::npos) << "a key without a name";
    Command_Dispatch(COMMAND_HELP_ABOUT);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_EQ(fake()->messages[0], std::string("About Morvane|Morvane 0.1\nLibrary: libmorvane ") + Morvane_VersionGet() +
                                       "\nToolkit: scripted window layer");
    EXPECT_STREQ(Morvane_VersionGet(), "0.1");
}

TEST_F(AppTest, TheTwoDViewMarksTheSnappedPointWhereTheNextPointOrSpriteGoes) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Command_Dispatch(COMMAND_MODE_EDIT);
    SceneRect view;
    Scene_ViewportGet(&view);
    Input_LiveCursorSet(view.right / 2 + 37, view.top / 2 + 21);
    App_Frame();
    double x = 0.0, z = 0.0, tx = 0.0, tz = 0.0;
    Edit_GetPoint(37, 21, &x, &z);
    Edit_AdjustPoint(&x, &z);
    ASSERT_EQ(Edit_TargetGet(&tx, &tz), 1);
    EXPECT_EQ(tx, x);
    EXPECT_EQ(tz, z);
    const int division = Edit_GridDivisionGet(Edit_GridSizeGet());
    EXPECT_EQ(std::fmod(tx, division), 0.0);  // on the grid
    // The frame drew it: yellow pixels at the mark's centre.
    SceneRect area;
    Scene_ViewportGet(&area);
    const int cx = area.right / 2 + static_cast<int>(std::lround((tx - Position_PosXGet()) * Edit_ScaleGet()));
    const int cy = area.top / 2 + static_cast<int>(std::lround((tz - Position_PosZGet()) * Edit_ScaleGet()));
    int yellow = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            unsigned char rgb[3] = {0, 0, 0};
            glReadPixels(cx + dx, area.top - 1 - (cy + dy), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
            yellow += rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 0;
        }
    }
    EXPECT_GE(yellow, 12);
}

// The Keys window is made from the tables, so every key they read is in it.
TEST(HelpKeys, TheKeysWindowListsEveryKeyOfTheTablesAndTheMenu) {
    const std::string text = Help_KeysText();
    for (int i = 0; i < MENU_MAIN_COUNT; ++i) {
        const std::string item = MENU_MAIN[i].text != nullptr ? MENU_MAIN[i].text : "";
        const size_t tab = item.find('\t');
        if (tab != std::string::npos) {
            EXPECT_NE(text.find(item.substr(tab + 1) + ": "), std::string::npos) << item;
        }
    }
    for (int a = 0; a < ACCELERATOR_COUNT; ++a) {
        const std::string key = std::string("Ctrl+") + static_cast<char>(ACCELERATORS[a].key) + ": ";
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    EXPECT_NE(text.find("Ctrl+Q: Exit"), std::string::npos) << text;
    for (int (*rows)(int, int*, const char**) : {Navigation_KeyHelpGet, PropertyKeys_HelpGet, EditMode_KeyHelpGet}) {
        int key = 0;
        const char* what = nullptr;
        for (int i = 0; rows(i, &key, &what); ++i) {
            EXPECT_NE(text.find(std::string(Input_KeyName(key)) + ": " + what), std::string::npos) << what;
        }
    }
}
