// A scripted window layer for tests of the program's logic: message boxes and dialogs answer
// from queues, the info windows and the Check Map window record what they were asked to show,
// the cursor warp succeeds or is refused as the test says, and the drawing area's GL context is
// a headless one.
// Reset before each use.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/window.h"

struct HeadlessGL;

struct FakeWindow {
    std::vector<std::string> messages;  // "caption|text" of every message box, in order
    std::string status[STATUS_FIELD_COUNT];   // the status bar's fields as last set
    std::vector<std::string> statusMessages;  // every text of its message field (refusals, saves, shots), in order
    std::deque<int> answers;            // answers to give, front first
    std::vector<std::string> notices;   // "caption|text|list" of every notice window, in order
    int defaultAnswer;                  // answer once the queue is empty (ANSWER_OK by default)
    int warpAllowed;                    // Window_CursorWarp succeeds (1) or is refused (0)
    int warpCount;                      // warps asked for
    int lastWarpX, lastWarpY;           // where the last one went
    std::vector<int> keysHeld;          // key-table numbers Window_KeyHeldGet finds down
    int sectorInfoOpen, wallInfoOpen;   // open flags
    int sectorShown, wallShown;         // last index shown (-1 at reset)
    int sectorShowCount, wallShowCount; // Show calls
    int sectorRefreshCount, wallRefreshCount;  // Refresh calls
    int spriteInfoOpen, spriteShown;    // Sprite Info: open flag, last sprite shown (-1 at reset)
    int spriteShowCount, spriteRefreshCount;
    int checkMapOpen;                   // the Check Map window is open
    int checkMapShowCount;              // CheckMapWindow_Show calls
    int findOpen, tagsOpen;             // the Find and Tags windows are open
    int textureBrowserOpen;             // the Texture Browser is open
    std::deque<std::pair<int, std::string>> goToAnswers;  // Go To: kind and number typed, front first; empty cancels

    // Main window
    int mainCreated, mainShown, mainDestroyed;  // calls of Window_MainCreate, Show, Destroy
    int mainCreateFails;                // Window_MainCreate returns 0
    int closeCount;                     // Window_MainClose calls (each runs App_CloseRequest)
    int closeAllowed;                   // what the last of them returned
    WindowMetrics metrics;              // what Window_MetricsGet reports (1280 x 1024, no frame, by default)
    int placeX, placeY, placeWidth, placeHeight, areaWidth, areaHeight;  // last Window_MainPlace
    std::string title;                  // the main window's title, as last set
    std::vector<std::string> titles;    // every title set, in order
    std::vector<std::string> recentLabels;  // File > Recent Files as last set
    std::vector<int> recentFound;           // 0 where that entry is greyed
    std::map<int, int> menuChecks;      // command -> check mark
    std::map<int, int> menuEnabled;     // command -> not greyed (1) or greyed (0), as last set

    // GL context
    int glWidth, glHeight;              // size of the headless context (1024 x 768 by default)
    int glFails;                        // Window_GLContextCreate returns 0
    HeadlessGL* gl;                     // the live context, null while none
    int swapCount;
    int areaCursor;                     // the drawing area's pointer shape as last set (AREA_CURSOR_...)

    // Dialogs: answers front first; an empty queue cancels.
    std::deque<std::string> openAnswers;        // Window_FileOpen
    std::deque<std::string> saveAnswers;        // Window_FileSave
    std::deque<int> loadMapAnswers;             // Window_LoadMapDialog
    std::deque<std::pair<int, std::string>> loadGrpAnswers;  // Window_LoadGrpDialog: answer, path after Select
    std::vector<std::string> openInitials;      // initial names the file dialogs were given
    std::vector<std::string> saveInitials;
    std::vector<int> openKinds;
    std::vector<std::string> loadMapNames;      // names the last Load MAP listed
    int loadMapCount;                           // Load MAP dialogs run
    std::vector<std::string> loadGrpShown;      // paths the Load GRP dialogs showed at first
    // The system clipboard, shared by every "running program" of a test.
    int clipboardHolds;                         // it holds bytes of the program's own format
    std::vector<unsigned char> clipboardBytes;  // those bytes
    std::string clipboardText;                  // the text form put beside them
    int clipboardPutCount;                      // Window_ClipboardPut calls
    int clipboardRefuses;                       // Window_ClipboardPut fails (the clipboard cannot be opened)
};

FakeWindow* FakeWindow_Get();  // the one instance
void FakeWindow_Reset();       // empty queues and records, default answer OK, warps allowed
