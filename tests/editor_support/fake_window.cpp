/*
 * Stands in for the message box, cursor warp and info windows with one shared record and no real
 * window. A test resets the record, scripts answers through the pointer, runs the logic, then
 * reads back what was asked.
 */
#include "editor_support/fake_window.h"

#include "dialogs/infowindows.h"
#include "shell/input.h"
#include "shell/window.h"

namespace {
FakeWindow fake;
}

FakeWindow* FakeWindow_Get() { return &fake; }

void FakeWindow_Reset() {
    // Zeroes the counters and flags and empties both queues, so only fields with a nonzero resting
    // value follow.
    fake = FakeWindow{};
    fake.defaultAnswer = ANSWER_OK;
    fake.warpAllowed = 1;
    fake.sectorShown = -1;
    fake.wallShown = -1;
}

int Window_MessageBox(const std::string& text, const std::string& caption, int) {
    fake.messages.push_back(caption + "|" + text);
    int answer = fake.defaultAnswer;
    // With 7 queued and a default of 1, two boxes return 7, then 1.
    if (!fake.answers.empty()) {
        answer = fake.answers.front();
        fake.answers.pop_front();
    }
    return answer;
}

int Window_CursorWarp(int x, int y) {
    fake.warpCount += 1;
    fake.lastWarpX = x;
    fake.lastWarpY = y;
    // A refused warp is still counted and recorded, but the live cursor stays put.
    if (fake.warpAllowed) Input_LiveCursorSet(x, y);
    return fake.warpAllowed;
}

void SectorInfo_Open() { fake.sectorInfoOpen = 1; }
void SectorInfo_Close() { fake.sectorInfoOpen = 0; }
int SectorInfo_IsOpen() { return fake.sectorInfoOpen; }
void SectorInfo_Show(int sector) {
    fake.sectorShown = sector;
    fake.sectorShowCount += 1;
}
void SectorInfo_Refresh() { fake.sectorRefreshCount += 1; }

void WallInfo_Open() { fake.wallInfoOpen = 1; }
void WallInfo_Close() { fake.wallInfoOpen = 0; }
int WallInfo_IsOpen() { return fake.wallInfoOpen; }
// Works whether or not the window is open, and leaves the open flag alone.
void WallInfo_Show(int wall) {
    fake.wallShown = wall;
    fake.wallShowCount += 1;
}
void WallInfo_Refresh() { fake.wallRefreshCount += 1; }
