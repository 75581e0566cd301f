// The input snapshot: pressed versus held, the live state between frames, physical keys and
// their modifiers, and the mouse sampled only while tracking.
#include <gtest/gtest.h>

#include <vector>

#include "support/fake_window.h"
#include "model/input.h"
#include "model/keyrepeat.h"
#include "shell/keyroute.h"
#include "shell/textundo.h"
#include "shell/tables.h"

namespace {

constexpr unsigned int DEVICE_S = 39;        // hardware codes as a keyboard would give them
constexpr unsigned int DEVICE_CTRL = 37;
constexpr unsigned int DEVICE_SHIFT_LEFT = 50;
constexpr unsigned int DEVICE_SHIFT_RIGHT = 62;
constexpr unsigned int DEVICE_MINUS = 20;

}  // namespace

TEST(EditorInput, NoPressIsLostBetweenTwoFrames) {
    // Each row: what the devices report before a poll (d down, u up, in order), then what the
    // snapshot shows after it.
    struct Frame {
        const char* reported;
        int held;
        int pressed;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"a tap between two frames is pressed in the next", {{"du", 1, 1}, {"", 0, 0}}},
        {"two taps: pressed in the next two frames", {{"dudu", 1, 1}, {"", 1, 1}, {"", 0, 0}}},
        {"a tap in each frame: pressed in each", {{"du", 1, 1}, {"du", 1, 1}, {"du", 1, 1}, {"", 0, 0}}},
        {"a tap and a press still held", {{"dud", 1, 1}, {"", 1, 1}, {"", 1, 0}, {"u", 0, 0}}},
        {"released and pressed again while held", {{"d", 1, 1}, {"ud", 1, 1}, {"", 1, 0}, {"u", 0, 0}}},
        {"a held key's repeats are no presses", {{"d", 1, 1}, {"d", 1, 0}, {"dd", 1, 0}, {"u", 0, 0}}},
    };
    for (const Case& c : cases) {
        Input_Init();
        int n = 0;
        for (const Frame& f : c.frames) {
            for (const char* event = f.reported; *event != '\0'; ++event) Input_LiveKeySet(KEY_F12, *event == 'd');
            Input_KeyboardPoll();
            EXPECT_EQ(Input_KeyDown(KEY_F12), f.held) << c.name << ", frame " << n;
            EXPECT_EQ(Input_KeyPressed(KEY_F12), f.pressed) << c.name << ", frame " << n;
            ++n;
        }
    }
    // Physical keys count the same way; a clear drops presses not yet shown.
    Input_Init();
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 0);
    Input_DeviceKeyUp(DEVICE_S, KEY_LETTER('S'));
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyPressed(KEY_LETTER('S')), 1);
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 0);
    Input_DeviceKeyUp(DEVICE_S, KEY_LETTER('S'));
    Input_LiveKeysClear();
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_LETTER('S')), 0);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_LETTER('S')), 0);
}

TEST(EditorInput, PressedOnlyInTheFirstFrameAKeyIsHeld) {
    Input_Init();
    struct Frame {
        int down;      // live state before the poll
        int held;      // Input_KeyDown after it
        int pressed;   // Input_KeyPressed after it
    };
    const Frame frames[] = {{0, 0, 0}, {1, 1, 1}, {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 1}};
    int n = 0;
    for (const Frame& f : frames) {
        Input_LiveKeySet(KEY_F12, f.down);
        Input_KeyboardPoll();
        EXPECT_EQ(Input_KeyDown(KEY_F12), f.held) << "frame " << n;
        EXPECT_EQ(Input_KeyPressed(KEY_F12), f.pressed) << "frame " << n;
        ++n;
    }
    Input_LiveKeySet(300, 1);  // outside the table: ignored
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(300), 0);
    EXPECT_EQ(Input_KeyDown(-1), 0);
}

TEST(EditorInput, PressesWithCtrlOrAltHeldAreNotPressesOfThePlainKey) {
    Input_Init();
    Input_DeviceKeyDown(DEVICE_CTRL, KEY_CONTROL, 1);  // a modifier is recorded whatever is held
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 1);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_CONTROL), 1);
    EXPECT_EQ(Input_KeyDown(KEY_LETTER('S')), 0);
    EXPECT_EQ(Input_DeviceKeyHeld(DEVICE_S), 1);
    // Releasing Ctrl does not turn the S still held into a press.
    Input_DeviceKeyUp(DEVICE_CTRL, KEY_CONTROL);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_LETTER('S')), 0);
    Input_DeviceKeyUp(DEVICE_S, KEY_LETTER('S'));
    EXPECT_EQ(Input_DeviceKeyHeld(DEVICE_S), 0);
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 0);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyPressed(KEY_LETTER('S')), 1);
}

TEST(EditorInput, AKeyIsReleasedByWhatItsPressRecorded) {
    Input_Init();
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 0);
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 0);  // auto-repeat
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_LETTER('S')), 1);
    Input_DeviceKeyUp(DEVICE_S, KEY_LETTER('S'));  // one release ends it, whatever the repeats were
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_LETTER('S')), 0);
    // A key the tables do not use records nothing and releases nothing.
    Input_DeviceKeyDown(DEVICE_MINUS, -1, 0);
    Input_KeyboardPoll();
    for (int k = 0; k < KEY_COUNT; ++k) ASSERT_EQ(Input_KeyDown(k), 0) << k;
    Input_DeviceKeyUp(DEVICE_MINUS, -1);
    // Both Shift keys: the entry stays down until the last of them is up.
    Input_DeviceKeyDown(DEVICE_SHIFT_LEFT, KEY_SHIFT, 0);
    Input_DeviceKeyDown(DEVICE_SHIFT_RIGHT, KEY_SHIFT, 0);
    Input_DeviceKeyUp(DEVICE_SHIFT_LEFT, KEY_SHIFT);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_SHIFT), 1);
    Input_DeviceKeyUp(DEVICE_SHIFT_RIGHT, KEY_SHIFT);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_SHIFT), 0);
}

TEST(EditorInput, ClearingForgetsKeysWhoseReleaseMayNeverCome) {
    Input_Init();
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 0);
    Input_KeyboardPoll();
    Input_LiveKeysClear();  // focus lost while S was held
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyDown(KEY_LETTER('S')), 0);
    EXPECT_EQ(Input_DeviceKeyHeld(DEVICE_S), 0);
    // The next press after the focus returns is a press, not an auto-repeat.
    Input_DeviceKeyDown(DEVICE_S, KEY_LETTER('S'), 0);
    Input_KeyboardPoll();
    EXPECT_EQ(Input_KeyPressed(KEY_LETTER('S')), 1);
}

TEST(EditorInput, TheMouseIsSampledOnlyWhileTracking) {
    Input_Init();
    Input_LiveCursorSet(100, 50);
    Input_LiveButtonSet(0, 1);
    Input_MousePoll();
    EXPECT_EQ(Input_MouseXGet(), 0);  // not tracking yet
    EXPECT_EQ(Input_LeftDown(), 0);
    Input_MouseTrackingStart();
    EXPECT_EQ(Input_MouseXGet(), 100);
    Input_MousePoll();
    EXPECT_EQ(Input_LeftPressed(), 1);
    Input_MousePoll();
    EXPECT_EQ(Input_LeftPressed(), 0);
    EXPECT_EQ(Input_LeftDown(), 1);
    Input_LiveButtonSet(1, 1);
    Input_MouseTrackingStop();
    EXPECT_EQ(Input_MouseXGet(), 0);
    EXPECT_EQ(Input_MouseYGet(), 0);
    Input_LiveCursorSet(7, 8);
    Input_MousePoll();
    EXPECT_EQ(Input_MouseXGet(), 0);  // stopped: nothing sampled
    // Both buttons count as released when tracking starts again.
    Input_MouseTrackingStart();
    Input_MousePoll();
    EXPECT_EQ(Input_LeftDown(), 0);
    EXPECT_EQ(Input_LeftReleased(), 1);
    EXPECT_EQ(Input_RightDown(), 0);
    EXPECT_EQ(Input_MouseXGet(), 7);
}

TEST(EditorInput, AClickShorterThanAFrameIsSeenAsAPressAndThenARelease) {
    Input_Init();
    Input_MouseTrackingStart();
    Input_LiveButtonSet(0, 1);
    Input_LiveButtonSet(0, 0);  // a tap: down and up before the next sample
    Input_LiveButtonSet(1, 1);
    Input_LiveButtonSet(1, 0);
    Input_MousePoll();
    EXPECT_EQ(Input_LeftPressed(), 1);
    EXPECT_EQ(Input_LeftDown(), 1);
    EXPECT_EQ(Input_RightDown(), 1);
    Input_MousePoll();
    EXPECT_EQ(Input_LeftReleased(), 1);
    EXPECT_EQ(Input_LeftDown(), 0);
    EXPECT_EQ(Input_RightDown(), 0);
    // A tap reported while tracking is stopped (a menu, a dialog) is dropped with it.
    Input_LiveButtonSet(0, 1);
    Input_LiveButtonSet(0, 0);
    Input_MouseTrackingStop();
    Input_MouseTrackingStart();
    Input_MousePoll();
    EXPECT_EQ(Input_LeftDown(), 0);
}

TEST(EditorInput, ACursorMoveSaysWhetherThePointerReallyMoved) {
    FakeWindow_Reset();
    Input_Init();
    Input_MouseTrackingStart();
    Input_MouseSet(30, 40);
    EXPECT_EQ(FakeWindow_Get()->warpCount, 1);  // one warp, no stop on the way
    EXPECT_EQ(FakeWindow_Get()->lastWarpX, 30);
    EXPECT_EQ(FakeWindow_Get()->lastWarpY, 40);
    EXPECT_EQ(Input_MouseWarped(), 1);
    EXPECT_EQ(Input_MouseXGet(), 30);
    EXPECT_EQ(Input_MouseYGet(), 40);
    FakeWindow_Get()->warpAllowed = 0;
    Input_MouseSet(50, 60);
    EXPECT_EQ(FakeWindow_Get()->lastWarpX, 50);
    EXPECT_EQ(FakeWindow_Get()->lastWarpY, 60);
    EXPECT_EQ(Input_MouseWarped(), 0);
}

TEST(EditorInput, ASuppressedKeyReadsAsUpForOneFrameAndIsNoFreshPressAfterwards) {
    Input_Init();
    Input_LiveKeySet(KEY_DELETE, 1);
    Input_KeyboardPoll();
    Input_KeySuppress(KEY_DELETE);
    EXPECT_EQ(Input_KeyDown(KEY_DELETE), 0);
    EXPECT_EQ(Input_KeyPressed(KEY_DELETE), 0);
    EXPECT_EQ(Input_KeyDown(KEY_UP), 0);
    Input_KeyboardPoll();  // still held, no longer suppressed
    EXPECT_EQ(Input_KeyDown(KEY_DELETE), 1);
    EXPECT_EQ(Input_KeyPressed(KEY_DELETE), 0);
    Input_KeySuppress(-5);  // outside the table: nothing
}

TEST(EditorKeyRoute, AValueBoxOrListKeepsItsEditingKeysAndTheOthersActAsEverywhere) {
    static const struct {
        int key, control, alt, shift, focus;
        int route, command;
    } CASES[] = {
        // The view: accelerators, and every other key for the frame.
        {KEY_LETTER('X'), 1, 0, 0, FOCUS_VIEW, KEY_ROUTE_COMMAND, COMMAND_EXIT},
        {KEY_LETTER('Q'), 1, 0, 0, FOCUS_VIEW, KEY_ROUTE_COMMAND, COMMAND_EXIT},
        {KEY_LETTER('Z'), 1, 0, 0, FOCUS_VIEW, KEY_ROUTE_COMMAND, COMMAND_UNDO},
        {KEY_LETTER('K'), 1, 0, 0, FOCUS_VIEW, KEY_ROUTE_LEVEL, 0},   // no accelerator
        {KEY_LETTER('A'), 1, 0, 0, FOCUS_VIEW, KEY_ROUTE_COMMAND, COMMAND_SELECT_ALL},
        {KEY_LETTER('X'), 1, 0, 1, FOCUS_VIEW, KEY_ROUTE_LEVEL, 0},   // Ctrl+Shift+X is none
        {KEY_UP, 0, 0, 0, FOCUS_VIEW, KEY_ROUTE_LEVEL, 0},
        {KEY_DELETE, 0, 0, 0, FOCUS_VIEW, KEY_ROUTE_LEVEL, 0},
        // A value box: cut, copy, paste, undo, redo, select all, moving and deleting stay there.
        {KEY_LETTER('X'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('C'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('V'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('Z'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('Y'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('A'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('Z'), 1, 0, 1, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},  // Ctrl+Shift+Z: the box's redo
        {KEY_LEFT, 0, 0, 1, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},         // Shift+Left selects
        {KEY_HOME, 0, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_END, 0, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_DELETE, 0, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_BACKSPACE, 0, 0, 0, FOCUS_TEXT, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('S'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_COMMAND, COMMAND_SAVE},  // Ctrl+S saves from anywhere
        {KEY_LETTER('Q'), 1, 0, 0, FOCUS_TEXT, KEY_ROUTE_COMMAND, COMMAND_EXIT},
        {KEY_LETTER('X'), 0, 0, 0, FOCUS_TEXT, KEY_ROUTE_LEVEL, 0},    // a letter typed: the box takes it as ever
        // A list (Check Map's findings): its arrows move in it, not the camera.
        {KEY_UP, 0, 0, 0, FOCUS_LIST, KEY_ROUTE_CONTROL, 0},
        {KEY_DOWN, 0, 0, 0, FOCUS_LIST, KEY_ROUTE_CONTROL, 0},
        {KEY_PAGE_DOWN, 0, 0, 0, FOCUS_LIST, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('C'), 1, 0, 0, FOCUS_LIST, KEY_ROUTE_CONTROL, 0},
        {KEY_LETTER('G'), 1, 0, 0, FOCUS_LIST, KEY_ROUTE_COMMAND, COMMAND_OPEN_FROM_GRP},
    };
    for (const auto& c : CASES) {
        int command = -1;
        EXPECT_EQ(KeyRoute_Get(c.key, c.control, c.alt, c.shift, c.focus, &command), c.route)
            << "key " << c.key << " ctrl " << c.control << " shift " << c.shift << " focus " << c.focus;
        EXPECT_EQ(command, c.command) << "key " << c.key << " focus " << c.focus;
    }
}

TEST(EditorTextUndo, UndoPutsBackTheTextTheBoxTookTheKeyboardWithAndRedoWhatItReplaced) {
    int a = 0;
    int b = 0;
    std::string text;
    TextUndo_Focus(&a, "12");
    EXPECT_EQ(TextUndo_Undo(&a, "12", &text), 0);  // nothing typed
    EXPECT_EQ(TextUndo_Redo(&a, "12", &text), 0);  // nothing undone
    ASSERT_EQ(TextUndo_Undo(&a, "51", &text), 1);
    EXPECT_EQ(text, "12");
    ASSERT_EQ(TextUndo_Redo(&a, "12", &text), 1);
    EXPECT_EQ(text, "51");
    EXPECT_EQ(TextUndo_Redo(&a, "51", &text), 0);   // once
    ASSERT_EQ(TextUndo_Undo(&a, "5", &text), 1);
    EXPECT_EQ(TextUndo_Redo(&a, "127", &text), 0);  // typed again since the undo
    EXPECT_EQ(TextUndo_Undo(&b, "7", &text), 0);    // another box, not yet focused
    TextUndo_Focus(&b, "7");
    TextUndo_Focus(&b, "8");                        // back in the box after a refill: typing starts afresh
    ASSERT_EQ(TextUndo_Undo(&b, "9", &text), 1);
    EXPECT_EQ(text, "8");
}

namespace {

// Steps of a key pressed in one frame and held for `seconds` more at `hz` frames per second.
int StepsHeld(double seconds, double hz) {
    KeyRepeat_Reset();
    int steps = KeyRepeat_Steps(KEY_LETTER('J'), 1, 1, 1.0 / hz);
    const int frames = static_cast<int>(seconds * hz + 0.5);
    for (int i = 0; i < frames; ++i) steps += KeyRepeat_Steps(KEY_LETTER('J'), 0, 1, seconds / frames);
    steps += KeyRepeat_Steps(KEY_LETTER('J'), 0, 0, 1.0 / hz);  // released
    return steps;
}

}  // namespace

TEST(EditorKeyRepeat, AHeldKeyRepeatsAtTheSameRateOnEveryDisplayAndATapIsOneStep) {
    // One step at the press; after 0.4 s one more, then 20 a second: 0.99 s held gives 1 + 1 + 11.
    static const struct {
        double seconds, hz;
        int steps;
    } CASES[] = {
        {0.0, 60.0, 1},   {0.08, 60.0, 1},  {0.08, 144.0, 1}, {0.39, 30.0, 1},  {0.99, 30.0, 13},
        {0.99, 60.0, 13}, {0.99, 144.0, 13}, {0.99, 240.0, 13}, {2.02, 60.0, 34}, {2.02, 75.0, 34},
    };
    for (const auto& c : CASES) EXPECT_EQ(StepsHeld(c.seconds, c.hz), c.steps) << c.seconds << " s at " << c.hz << " Hz";

    // A tap between two frames (pressed, up again by the next snapshot) is one step and no more.
    KeyRepeat_Reset();
    EXPECT_EQ(KeyRepeat_Steps(KEY_LETTER('K'), 1, 0, 0.016), 1);
    EXPECT_EQ(KeyRepeat_Steps(KEY_LETTER('K'), 0, 0, 5.0), 0);
    // A stall of two seconds while held catches up a few steps, not forty.
    EXPECT_EQ(KeyRepeat_Steps(KEY_LETTER('K'), 1, 1, 0.016), 1);
    EXPECT_EQ(KeyRepeat_Steps(KEY_LETTER('K'), 0, 1, 2.0), KEY_REPEAT_MAX_STEPS);
    EXPECT_EQ(KeyRepeat_Steps(KEY_LETTER('K'), 0, 1, 0.01), 0);
}
