// The window layer: what the program's logic asks of the toolkit. The *_wx.cpp files implement
// it on wxWidgets; tests and the soak driver link a scripted implementation instead, so the
// logic runs without a display.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Answers of Window_MessageBox.
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

// Kinds of Window_MessageBox.
constexpr int MESSAGE_ERROR = 0;           // error icon, OK
constexpr int MESSAGE_WARNING = 1;         // warning icon, OK
constexpr int MESSAGE_INFO = 2;            // information icon, OK
constexpr int MESSAGE_QUESTION_YNC = 3;    // warning icon, Yes, No, Cancel
constexpr int MESSAGE_QUESTION_YN = 4;     // question icon, Yes, No

// Kinds of file the file dialogs filter for.
constexpr int FILE_KIND_MAP = 0;  // "Level files (*.MAP)"
constexpr int FILE_KIND_GRP = 1;  // "Group archives (*.GRP)"

// Screen, work area and the main frame's size beyond its drawing area, in screen pixels.
struct WindowMetrics {
    int screenWidth, screenHeight;
    int workLeft, workTop, workWidth, workHeight;
    int extraWidth, extraHeight;  // outer size of the main window minus its drawing area (frame, menu bar)
};

// Fields of the status bar under the drawing area, left to right.
constexpr int STATUS_FIELD_MESSAGE = 0;    // the last message: a save, a refusal, a screenshot
constexpr int STATUS_FIELD_POINTER = 1;    // the point under the pointer, world and MAP units
constexpr int STATUS_FIELD_GRID = 2;       // the 2D grid's spacing
constexpr int STATUS_FIELD_UNDER = 3;      // what lies under the pointer
constexpr int STATUS_FIELD_SELECTION = 4;  // what is selected
constexpr int STATUS_FIELD_COUNT = 5;
// A message longer than its field takes the whole bar this long, and a refusal's reason leaves the
// message field after it: by then it no longer describes what the user is doing.
constexpr int STATUS_MESSAGE_HOLD_MS = 8000;

// Message box owned by the main window (or the dialog that runs); the answer.
int Window_MessageBox(const std::string& text, const std::string& caption, int kind);
// The text of one field of the main window's status bar (kept for it until it is created).
void Window_StatusSet(int field, const std::string& text);
// Empties the message field if it still shows `text` (a message said since stays).
void Window_StatusMessageClear(const std::string& text);
// A notice in a window of its own that does not block: the caption, the text, and below it a
// list (lines separated by '\n') the user can scroll and copy. It stays until the user closes
// it; frames go on meanwhile. A new notice replaces one still shown.
void Window_NoticeShow(const std::string& caption, const std::string& text, const std::string& list);
// Cursor warp in drawing-area pixels; 1 when the pointer really moved there (it may be refused).
int Window_CursorWarp(int x, int y);
// The pointer's shape over the drawing area.
constexpr int AREA_CURSOR_ARROW = 0;       // the toolkit's usual pointer
constexpr int AREA_CURSOR_SIZE_SIDES = 1;  // a left-right resizing arrow (the split view's divider)
void Window_AreaCursorSet(int shape);
// 1 while the physical key of this key-table number is down now, asked of the keyboard itself.
int Window_KeyHeldGet(int key);

// ---- The system clipboard ----
// Puts bytes of the program's own clipboard format (FRAGMENT_MIME_TYPE, "application/x-morvane-fragment")
// on the system clipboard together with their text form for other programs; 1 when it took them.
int Window_ClipboardPut(const std::vector<unsigned char>& bytes, const std::string& text);
// The bytes of the program's own format on the clipboard, at most `limit` of them (a larger
// offer is cut there, so the reader finds it too long): 1 with *bytes filled; 0 with *bytes
// empty when the clipboard holds nothing in that format (empty, text only, or not reachable).
int Window_ClipboardTake(std::vector<unsigned char>* bytes, size_t limit);

// ---- Main window ----
int Window_MainCreate();          // the frame "Morvane" with its menu and drawing area, not yet shown; 1 on success
void Window_MainShow();           // show it, raise it and give it the keyboard focus
void Window_MainDestroy();        // destroy it (start-up failure; a normal exit destroys it after its close handler)
void Window_MainClose();
void Window_TitleSet(const std::string& title);
// File > Recent Files: one entry per label (command COMMAND_RECENT_FIRST + its place), greyed where
// found[i] is 0; none while the list is empty.
void Window_RecentMenuSet(const std::vector<std::string>& labels, const std::vector<int>& found);
std::string Window_ToolkitVersionGet();  // the window toolkit's name and version, for About  // the main window's title (kept for it until it is created)          // ask it to close: the close handler asks the save question and shuts down
void Window_MetricsGet(WindowMetrics* out);
// Outer rectangle x, y, width, height on the screen; the drawing area inside is areaWidth x
// areaHeight (cut by the outer size when that is smaller).
void Window_MainPlace(int x, int y, int width, int height, int areaWidth, int areaHeight);
void Window_AreaSizeGet(int* width, int* height);  // the drawing area's size now, pixels
void Window_MenuCheck(int command, int checked);  // check mark of a menu item
void Window_MenuEnable(int command, int enabled); // a menu item greyed (0) or not

// ---- The drawing area's GL context (the library's SceneSurface callbacks) ----
int Window_GLContextCreate();   // create the context on the shown drawing area and make it current; 1 on success
int Window_GLMakeCurrent();     // make it current again (before every frame and the shut-down); 1 on success
void Window_GLSwap();           // present the frame
void Window_GLContextDestroy(); // release and delete the context

// ---- Modal dialogs (no frames are drawn while they run) ----
// Open-file dialog for the kind, pre-filled with initial; the chosen path, "" when cancelled.
std::string Window_FileOpen(int kind, const std::string& initial);
// Save-file dialog for levels, pre-filled with initial; the path as given, "" when cancelled.
std::string Window_FileSave(const std::string& initial);
// "Load MAP" with the names listed in order, the first selected; the index chosen with OK,
// -1 for Cancel (and for OK with nothing selected).
int Window_LoadMapDialog(const std::vector<std::string>& names);
// "Load GRP" showing *path, which "Select..." may change; ANSWER_OK or ANSWER_CANCEL.
int Window_LoadGrpDialog(std::string* path);
