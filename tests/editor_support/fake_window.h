// A scripted window layer for tests of the program's logic: message boxes answer from a queue,
// the info windows record what they were asked to show, the cursor warp succeeds or is refused
// as the test says. Reset before each use.
#pragma once

#include <deque>
#include <string>
#include <vector>

struct FakeWindow {
    std::vector<std::string> messages;  // "caption|text" of every message box, in order
    std::deque<int> answers;            // answers to give, front first
    int defaultAnswer;                  // answer once the queue is empty (ANSWER_OK by default)
    int warpAllowed;                    // Window_CursorWarp succeeds (1) or is refused (0)
    int warpCount;                      // warps asked for
    int lastWarpX, lastWarpY;           // where the last one went
    int sectorInfoOpen, wallInfoOpen;   // open flags
    int sectorShown, wallShown;         // last index shown (-1 at reset)
    int sectorShowCount, wallShowCount; // Show calls
    int sectorRefreshCount, wallRefreshCount;  // Refresh calls
};

FakeWindow* FakeWindow_Get();  // the one instance
void FakeWindow_Reset();       // empty queues and records, default answer OK, warps allowed
