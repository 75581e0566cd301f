// The input snapshot. The live state is what the devices report between frames; the snapshot
// is taken from it once per frame, so handlers see one consistent picture of keys and mouse.
// Key presses are counted as they arrive, and each poll shows one of them: a press the devices
// reported is a press (and the key held) in a frame of its own, even when the key was released
// again before that frame's poll.
#include "model/input.h"

#include <cstring>

#include "model/window.h"

namespace {

constexpr unsigned char KEY_DOWN_BIT = 0x80;  // bit of a key-table entry that means "down"
constexpr int HELD_KEYS_MAX = 64;             // physical keys remembered down at once
constexpr unsigned char PRESSES_MAX = 16;     // presses of one key kept for the coming frames
// Device code of a key found down by Input_LiveKeysReread, whose physical key is not known:
// this plus its key-table number, above every hardware code (0 .. 255).
constexpr unsigned int REREAD_DEVICE_BASE = 0x10000;

// A physical key that is down and the key-table entry it set (-1 for none).
struct HeldKey {
    unsigned int device;
    int key;
};

struct InputState {
    unsigned char live[KEY_COUNT];      // keys as the devices report them now
    unsigned char current[KEY_COUNT];   // this frame's snapshot
    unsigned char pressed[KEY_COUNT];   // 1: the key went down for this frame's snapshot
    unsigned char presses[KEY_COUNT];   // presses reported that no snapshot has shown yet
    int liveX, liveY;                   // cursor as the devices report it (drawing-area pixels)
    int liveLeft, liveRight;            // buttons as the devices report them (1 down)
    int pressLeft, pressRight;          // a press reported that no sample has shown yet
    int x, y;                           // sampled cursor position
    int liveWheel;                      // wheel notches turned since the last sample (away from the user > 0)
    int wheel;                          // notches of this frame's sample
    int left, previousLeft;             // sampled left button, this frame and the previous one
    int right, previousRight;           // sampled right button
    int warped;                         // the last cursor move really moved the pointer
    int trackingEnabled;                // 1 from start-up to shut-down
    int trackingActive;                 // position and buttons are sampled
    HeldKey held[HELD_KEYS_MAX];        // physical keys down, in the order they went down
    int heldCount;
    unsigned char suppressed[KEY_COUNT];  // 1: the key reads as up in this frame's snapshot
    int originX, originY;               // drawing-area pixel the cursor is read relative to
    int muted;                          // keys, buttons and the wheel read as untouched
};

InputState input;

int KeyValid(int key) { return key >= 0 && key < KEY_COUNT; }

int HeldFind(unsigned int device) {
    int found = -1;
    for (int i = 0; found < 0 && i < input.heldCount; ++i) {
        if (input.held[i].device == device) found = i;
    }
    return found;
}

// Another physical key may still hold the same entry (both Shift keys): it stays down then.
int KeyHeldByOther(int key) {
    int held = 0;
    for (int i = 0; !held && i < input.heldCount; ++i) held = input.held[i].key == key;
    return held;
}

int KeyIsModifier(int key) { return key == KEY_SHIFT || key == KEY_CONTROL || key == KEY_ALT; }

// The live entry goes down; from up, that is a press for the coming snapshots.
void LiveKeyDown(int key) {
    if (!(input.live[key] & KEY_DOWN_BIT) && input.presses[key] < PRESSES_MAX) input.presses[key] += 1;
    input.live[key] = KEY_DOWN_BIT;
}

}  // namespace

void Input_Init() {
    input = InputState{};
    input.trackingEnabled = 1;
}

void Input_KeyboardPoll() {
    for (int key = 0; key < KEY_COUNT; ++key) {
        int press = input.presses[key] > 0;
        input.pressed[key] = press ? 1 : 0;
        // A key pressed since the last poll is down in this snapshot, whether released since or not.
        input.current[key] = press ? KEY_DOWN_BIT : input.live[key];
        if (press) input.presses[key] -= 1;
    }
    std::memset(input.suppressed, 0, sizeof input.suppressed);
}

void Input_KeySuppress(int key) {
    if (KeyValid(key)) input.suppressed[key] = 1;
}

void Input_MousePoll() {
    if (input.trackingActive) {
        input.x = input.liveX;
        input.y = input.liveY;
        input.previousLeft = input.left;
        input.previousRight = input.right;
        // A button pressed since the last sample is down in this one, whether released since
        // or not, so a click shorter than a frame (a tap on a touchpad) is seen.
        input.left = input.pressLeft ? 1 : input.liveLeft;
        input.right = input.pressRight ? 1 : input.liveRight;
        input.pressLeft = 0;
        input.pressRight = 0;
        input.wheel = input.liveWheel;
    } else {
        input.wheel = 0;
    }
    input.liveWheel = 0;
}

int Input_KeyDown(int key) {
    return KeyValid(key) && !input.muted && !input.suppressed[key] && (input.current[key] & KEY_DOWN_BIT) ? 1 : 0;
}

int Input_KeyPressed(int key) {
    return KeyValid(key) && !input.muted && !input.suppressed[key] && input.pressed[key] ? 1 : 0;
}

int Input_MouseXGet() { return input.x - input.originX; }

int Input_WheelGet() { return input.muted ? 0 : input.wheel; }

void Input_LiveWheelAdd(int notches) { input.liveWheel += notches; }

int Input_MouseYGet() { return input.y - input.originY; }

// One warp straight to the point: a warp through an intermediate point (one axis at a time)
// leaves a motion event to that point in the queue, which would later overwrite the position.
void Input_MouseSet(int x, int y) {
    input.x = x + input.originX;
    input.y = y + input.originY;
    input.warped = Window_CursorWarp(input.x, input.y);
}

void Input_MouseOriginSet(int x, int y) {
    input.originX = x;
    input.originY = y;
}

void Input_MuteSet(int muted) { input.muted = muted ? 1 : 0; }

int Input_MutedGet() { return input.muted; }

int Input_MouseWarped() { return input.warped; }

int Input_LeftDown() { return input.left && !input.muted ? 1 : 0; }

int Input_LeftPressed() { return input.left && !input.previousLeft && !input.muted ? 1 : 0; }

int Input_LeftReleased() { return !input.left && input.previousLeft && !input.muted ? 1 : 0; }

int Input_RightDown() { return input.right && !input.muted ? 1 : 0; }

void Input_MouseTrackingStart() {
    if (input.trackingEnabled) {
        input.x = input.liveX;
        input.y = input.liveY;
        input.trackingActive = 1;
    }
}

void Input_MouseTrackingStop() {
    if (input.trackingEnabled) {
        input.x = 0;
        input.y = 0;
        input.trackingActive = 0;
        input.liveLeft = 0;
        input.liveRight = 0;
        input.pressLeft = 0;
        input.pressRight = 0;
    }
}

int Input_MouseTrackingActiveGet() { return input.trackingActive; }

void Input_LiveKeySet(int key, int down) {
    if (KeyValid(key)) {
        if (down) {
            LiveKeyDown(key);
        } else {
            input.live[key] = 0;
        }
    }
}

void Input_LiveKeysClear() {
    std::memset(input.live, 0, sizeof input.live);
    std::memset(input.presses, 0, sizeof input.presses);
    // The physical keys are forgotten too: their releases may never arrive (another program or
    // a native dialog has the keyboard), and a key pressed afterwards must count as a fresh press.
    input.heldCount = 0;
}

void Input_LiveCursorSet(int x, int y) {
    input.liveX = x;
    input.liveY = y;
}

void Input_LiveButtonSet(int right, int down) {
    int* live = right ? &input.liveRight : &input.liveLeft;
    int* press = right ? &input.pressRight : &input.pressLeft;
    if (down && !*live) *press = 1;
    *live = down ? 1 : 0;
}

void Input_DeviceKeyDown(unsigned int device, int key, int chorded) {
    int recorded = KeyValid(key) && (!chorded || KeyIsModifier(key)) ? key : -1;
    int at = HeldFind(device);
    int reread = KeyValid(key) ? HeldFind(REREAD_DEVICE_BASE + static_cast<unsigned int>(key)) : -1;
    if (at < 0 && reread >= 0) {
        // The auto-repeat of a key found down by a re-read: now its physical key is known.
        input.held[reread].device = device;
    } else if (at < 0 && input.heldCount < HELD_KEYS_MAX) {
        at = input.heldCount++;
        input.held[at] = HeldKey{device, recorded};
        if (recorded >= 0) LiveKeyDown(recorded);
    }
    // An auto-repeat of a key already down changes nothing.
}

void Input_DeviceKeyUp(unsigned int device, int key) {
    int at = HeldFind(device);
    if (at < 0 && KeyValid(key)) at = HeldFind(REREAD_DEVICE_BASE + static_cast<unsigned int>(key));
    if (at >= 0) {
        int key = input.held[at].key;
        for (int i = at; i + 1 < input.heldCount; ++i) input.held[i] = input.held[i + 1];
        input.heldCount -= 1;
        if (key >= 0 && !KeyHeldByOther(key)) input.live[key] = 0;
    }
}

int Input_DeviceKeyHeld(unsigned int device) { return HeldFind(device) >= 0 ? 1 : 0; }

void Input_LiveKeysReread() {
    Input_LiveKeysClear();
    for (int key = 0; key < KEY_COUNT && input.heldCount < HELD_KEYS_MAX; ++key) {
        if (Window_KeyHeldGet(key)) {
            // Down since before the table missed its events: held, but no fresh press.
            input.held[input.heldCount++] = HeldKey{REREAD_DEVICE_BASE + static_cast<unsigned int>(key), key};
            input.live[key] = KEY_DOWN_BIT;
        }
    }
}

const char* Input_KeyName(int key) {
    static const char* const LETTERS[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const DIGITS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const struct {
        int key;
        const char* name;
    } NAMES[] = {
        {KEY_BACKSPACE, "Backspace"}, {KEY_SHIFT, "Shift"},         {KEY_CONTROL, "Ctrl"},
        {KEY_ALT, "Alt"},             {KEY_ESCAPE, "Escape"},       {KEY_SPACE, "Space"},
        {KEY_PAGE_UP, "Page Up"},     {KEY_PAGE_DOWN, "Page Down"}, {KEY_END, "End"},
        {KEY_HOME, "Home"},           {KEY_LEFT, "Left"},           {KEY_UP, "Up"},
        {KEY_RIGHT, "Right"},         {KEY_DOWN, "Down"},           {KEY_INSERT, "Insert"},
        {KEY_DELETE, "Delete"},       {KEY_NUMPAD_PLUS, "+ on the number pad"},
        {KEY_NUMPAD_MINUS, "- on the number pad"},                  {KEY_F12, "F12"},
        {KEY_BRACKET_OPEN, "["},      {KEY_BRACKET_CLOSE, "]"},     {KEY_COMMA, ","},
        {KEY_PERIOD, "."},
    };
    const char* name = "";
    if (key >= KEY_A && key < KEY_A + 26) name = LETTERS[key - KEY_A];
    if (key >= KEY_0 && key < KEY_0 + 10) name = DIGITS[key - KEY_0];
    for (const auto& entry : NAMES) {
        if (entry.key == key) name = entry.name;
    }
    return name;
}
