// The input snapshot every per-frame handler reads. Devices (the window layer) or a test fill
// the live state; Input_KeyboardPoll and Input_MousePoll copy it into the frame's snapshot at
// the start of each frame. No key press is lost: a key pressed and released between two frames
// is held and pressed in the next snapshot, and a key pressed twice between two frames is
// pressed in the next two. A button clicked between two frames is down in the next sample.
#pragma once

// Key table indices: the virtual-key numbers the key tables use.
constexpr int KEY_BACKSPACE = 0x08;
constexpr int KEY_SHIFT = 0x10;
constexpr int KEY_CONTROL = 0x11;
constexpr int KEY_ALT = 0x12;
constexpr int KEY_ESCAPE = 0x1B;
constexpr int KEY_SPACE = 0x20;
constexpr int KEY_PAGE_UP = 0x21;
constexpr int KEY_PAGE_DOWN = 0x22;
constexpr int KEY_END = 0x23;
constexpr int KEY_HOME = 0x24;
constexpr int KEY_LEFT = 0x25;
constexpr int KEY_UP = 0x26;
constexpr int KEY_RIGHT = 0x27;
constexpr int KEY_DOWN = 0x28;
constexpr int KEY_INSERT = 0x2D;
constexpr int KEY_DELETE = 0x2E;
constexpr int KEY_0 = 0x30;          // '0' .. '9' are 0x30 .. 0x39
constexpr int KEY_A = 0x41;          // 'A' .. 'Z' are 0x41 .. 0x5A
constexpr int KEY_NUMPAD_PLUS = 0x6B;
constexpr int KEY_NUMPAD_MINUS = 0x6D;
constexpr int KEY_F12 = 0x7B;
constexpr int KEY_COMMA = 0xBC;          // ','
constexpr int KEY_PERIOD = 0xBE;         // '.'
constexpr int KEY_BRACKET_OPEN = 0xDB;   // '['
constexpr int KEY_BRACKET_CLOSE = 0xDD;  // ']'
constexpr int KEY_COUNT = 256;           // entries of the key tables
constexpr int KEY_LETTER(char upper) { return KEY_A + (upper - 'A'); }

// The key's name as the keyboard shows it ("Insert", "J", "[", "+ on the number pad"); "" for a
// number the tables do not use.
const char* Input_KeyName(int key);

// ---- Start-up ----
void Input_Init();  // the snapshot, the presses and the live table clear, mouse at (0, 0), tracking enabled, not active

// ---- Per frame ----
void Input_KeyboardPoll();  // current snapshot = the live key table, with the next press of each key not yet shown
void Input_MousePoll();     // while tracking is active: position and both buttons from the live state
// The key reads as up (neither held nor pressed) until the next poll. The snapshot keeps its real
// state, so a key held meanwhile is no fresh press once it reads again.
void Input_KeySuppress(int key);

// ---- Queries of the snapshot ----
int Input_KeyDown(int key);     // 1 while the key is held in the current snapshot
int Input_KeyPressed(int key);  // 1 when the key went down for the current snapshot (it is held in it too)
int Input_MouseXGet();          // cursor in drawing-area pixels (left edge 0) as last sampled
int Input_MouseYGet();          // cursor in drawing-area pixels (top edge 0) as last sampled
int Input_WheelGet();           // wheel notches turned for this frame's sample (away from the user > 0)
void Input_MouseSet(int x, int y);  // move the cursor there in one warp (drawing-area pixels); see Input_MouseWarped
int Input_MouseWarped();        // 1 when the last Input_MouseSet actually moved the pointer
int Input_LeftDown();
int Input_LeftPressed();
int Input_LeftReleased();
int Input_RightDown();

// ---- One view of several (the split view runs each half's handlers in turn) ----
// The cursor is read relative to this drawing-area pixel (the half's top-left) until set again;
// Input_MouseSet takes its point relative to it as well. (0, 0) after Input_Init.
void Input_MouseOriginSet(int x, int y);
// While muted every key, both buttons and the wheel read as untouched (the snapshot is kept, so
// unmuting shows it again as it is): the half the pointer is not over is drawn without acting.
void Input_MuteSet(int muted);
int Input_MutedGet();

// ---- Tracking (the window layer calls these on activation, menus and modal dialogs) ----
void Input_MouseTrackingStart();
void Input_MouseTrackingStop();  // position (0, 0), both live buttons released
int Input_MouseTrackingActiveGet();

// ---- The live state, written by the devices or by a test ----
void Input_LiveKeySet(int key, int down);   // a key went down (1) or up (0); keys outside 0 .. 255 ignored
void Input_LiveKeysClear();                 // every live and physical key up, presses not yet shown dropped (focus lost, modal dialog)
// The table may have missed key events (a menu had the keyboard): cleared, then every key the
// window layer finds down now is held again, as no fresh press (Window_KeyHeldGet).
void Input_LiveKeysReread();
void Input_LiveCursorSet(int x, int y);     // cursor in drawing-area pixels
// Left (0) or right (1) button; a press released before the next sample still shows in it.
void Input_LiveButtonSet(int right, int down);
void Input_LiveWheelAdd(int notches);       // the wheel turned over the drawing area (away from the user > 0)

// ---- Key events of the devices ----
// A physical key (device: the toolkit's hardware code) went down; key is its key-table
// number, or -1 for a key the tables do not use. A press made while Ctrl or Alt is held
// (chorded) is not recorded as a press of the key, so Ctrl+S is not also S; Shift, Control
// and Alt themselves always are. The release finds what was recorded here, whatever the
// modifiers or the layout say by then; key (its key-table number as the release says it, or
// -1) releases a key found down by Input_LiveKeysReread, whose physical key is not known.
void Input_DeviceKeyDown(unsigned int device, int key, int chorded);
void Input_DeviceKeyUp(unsigned int device, int key);
int Input_DeviceKeyHeld(unsigned int device);   // 1 while the physical key is down (auto-repeat)
