/*
 * Stands in for the window layer without a display: the calls the program makes are recorded in
 * one shared FakeWindow, and whatever they must return is read from it. A test fills the answer
 * queues and switches first, runs the program, then reads the records back. Questions and file
 * dialogs take one queued answer per call, in order, and fall back to a fixed reply once their
 * queue is empty. Since the state is global, it has to be reset between tests, or answers and
 * counts leak from one into the next.
 */
#include "support/fake_window.h"

#include <algorithm>

#include "dialogs/checkmap.h"
#include "find/findlist.h"
#include "model/infowindows.h"
#include "shell/app.h"
#include "model/input.h"
#include "model/window.h"
#include "common/headless_gl.h"

namespace {
FakeWindow fake;
}

// The address survives FakeWindow_Reset, which assigns into the same object, so a held pointer
// stays valid while its contents start over.
FakeWindow* FakeWindow_Get() { return &fake; }

void FakeWindow_Reset() {
    // The context has to go before the assignment below, which overwrites the pointer to it.
    HeadlessGL_Destroy(fake.gl);
    fake = FakeWindow{};
    fake.defaultAnswer = ANSWER_OK;
    fake.warpAllowed = 1;
    // -1 stands for no record shown; 0 would name the first one.
    fake.sectorShown = -1;
    fake.wallShown = -1;
    fake.spriteShown = -1;
    fake.metrics = WindowMetrics{1280, 1024, 0, 0, 1280, 1024, 0, 0};
    fake.glWidth = 1024;
    fake.glHeight = 768;
}

int Window_MessageBox(const std::string& text, const std::string& caption, int) {
    fake.messages.push_back(caption + "|" + text);
    int answer = fake.defaultAnswer;
    // A queued answer is used once, then the default applies again: with ANSWER_CANCEL queued and
    // the default at ANSWER_OK, the first box gets cancel and the second OK.
    if (!fake.answers.empty()) {
        answer = fake.answers.front();
        fake.answers.pop_front();
    }
    return answer;
}

// Recorded among the message boxes, in the order the program said them.
void Window_StatusSet(int field, const std::string& text) {
    if (field >= 0 && field < STATUS_FIELD_COUNT) fake.status[field] = text;
    // The field holds just the latest text, while this list keeps the earlier messages too.
    if (field == STATUS_FIELD_MESSAGE) fake.statusMessages.push_back(text);
}

void Window_StatusMessageClear(const std::string& text) {
    // A newer message is left standing. A clear goes through Window_StatusSet, so it also adds an
    // empty entry to statusMessages.
    if (fake.status[STATUS_FIELD_MESSAGE] == text) Window_StatusSet(STATUS_FIELD_MESSAGE, "");
}

void Window_RecentMenuSet(const std::vector<std::string>& labels, const std::vector<int>& found) {
    fake.recentLabels = labels;
    fake.recentFound = found;
}

void Window_NoticeShow(const std::string& caption, const std::string& text, const std::string& list) {
    fake.notices.push_back(caption + "|" + text + "|" + list);
}

int Window_CursorWarp(int x, int y) {
    fake.warpCount += 1;
    fake.lastWarpX = x;
    fake.lastWarpY = y;
    // An allowed warp moves the live cursor at once, so the input code sees the new position; a
    // refused one is still counted and leaves the cursor alone.
    if (fake.warpAllowed) Input_LiveCursorSet(x, y);
    return fake.warpAllowed;
}

void Window_AreaCursorSet(int shape) { fake.areaCursor = shape; }

int Window_ClipboardPut(const std::vector<unsigned char>& bytes, const std::string& text) {
    fake.clipboardPutCount += 1;
    // A refused put is counted but keeps the earlier clipboard contents.
    if (!fake.clipboardRefuses) {
        fake.clipboardHolds = 1;
        fake.clipboardBytes = bytes;
        fake.clipboardText = text;
    }
    return fake.clipboardRefuses ? 0 : 1;
}

int Window_ClipboardTake(std::vector<unsigned char>* bytes, size_t limit) {
    bytes->clear();
    if (fake.clipboardHolds) {
        // Longer contents are cut without a sign in the result: 10 bytes held with a limit of 4
        // give the first 4, and the call still returns 1.
        bytes->assign(fake.clipboardBytes.begin(),
                      fake.clipboardBytes.begin() + static_cast<long>(std::min(limit, fake.clipboardBytes.size())));
    }
    return fake.clipboardHolds;
}

int Window_KeyHeldGet(int key) {
    return std::find(fake.keysHeld.begin(), fake.keysHeld.end(), key) != fake.keysHeld.end() ? 1 : 0;
}

int Window_MainCreate() {
    fake.mainCreated += 1;
    return fake.mainCreateFails ? 0 : 1;
}

void Window_MainShow() { fake.mainShown += 1; }

void Window_MainDestroy() { fake.mainDestroyed += 1; }

std::string Window_ToolkitVersionGet() { return "scripted window layer"; }

void Window_TitleSet(const std::string& title) {
    fake.title = title;
    fake.titles.push_back(title);
}

void Window_MainClose() {
    fake.closeCount += 1;
    // The program decides whether the window may close. mainDestroyed counts allowed closes
    // together with direct Window_MainDestroy calls.
    fake.closeAllowed = App_CloseRequest();
    if (fake.closeAllowed) fake.mainDestroyed += 1;
}

void Window_MetricsGet(WindowMetrics* out) { *out = fake.metrics; }

// Window_AreaSizeGet works from these values: an area width of 790 in an outer width of 800 with
// 16 extra comes out as min(790, 784) = 784.
void Window_MainPlace(int x, int y, int width, int height, int areaWidth, int areaHeight) {
    fake.placeX = x;
    fake.placeY = y;
    fake.placeWidth = width;
    fake.placeHeight = height;
    fake.areaWidth = areaWidth;
    fake.areaHeight = areaHeight;
}

// The drawing area as the toolkit would make it: the size asked for, cut by the outer size less
// the frame.
void Window_AreaSizeGet(int* width, int* height) {
    *width = std::min(fake.areaWidth, fake.placeWidth - fake.metrics.extraWidth);
    *height = std::min(fake.areaHeight, fake.placeHeight - fake.metrics.extraHeight);
}

void Window_MenuCheck(int command, int checked) { fake.menuChecks[command] = checked ? 1 : 0; }

void Window_MenuEnable(int command, int enabled) { fake.menuEnabled[command] = enabled ? 1 : 0; }

int Window_GLContextCreate() {
    // A context that already exists is kept, so a repeated call succeeds even with glFails set,
    // and later changes to glWidth or glHeight have no effect on it.
    if (!fake.glFails && fake.gl == nullptr) fake.gl = HeadlessGL_Create(fake.glWidth, fake.glHeight);
    return fake.gl != nullptr ? 1 : 0;
}

int Window_GLMakeCurrent() { return HeadlessGL_MakeCurrent(fake.gl); }

void Window_GLSwap() { fake.swapCount += 1; }

void Window_GLContextDestroy() {
    HeadlessGL_Destroy(fake.gl);
    // Cleared so that the next create makes a new context and FakeWindow_Reset does not destroy
    // this one again.
    fake.gl = nullptr;
}

std::string Window_FileOpen(int kind, const std::string& initial) {
    fake.openKinds.push_back(kind);
    fake.openInitials.push_back(initial);
    std::string answer;
    if (!fake.openAnswers.empty()) {
        answer = fake.openAnswers.front();
        fake.openAnswers.pop_front();
    }
    return answer;
}

std::string Window_FileSave(const std::string& initial) {
    fake.saveInitials.push_back(initial);
    std::string answer;
    if (!fake.saveAnswers.empty()) {
        answer = fake.saveAnswers.front();
        fake.saveAnswers.pop_front();
    }
    return answer;
}

int Window_LoadMapDialog(const std::vector<std::string>& names) {
    fake.loadMapCount += 1;
    fake.loadMapNames = names;
    int answer = -1;
    if (!fake.loadMapAnswers.empty()) {
        answer = fake.loadMapAnswers.front();
        fake.loadMapAnswers.pop_front();
    }
    return answer;
}

int Window_LoadGrpDialog(std::string* path) {
    // Recorded before a scripted path can replace the one offered.
    fake.loadGrpShown.push_back(*path);
    int answer = ANSWER_CANCEL;
    if (!fake.loadGrpAnswers.empty()) {
        answer = fake.loadGrpAnswers.front().first;
        // An empty scripted path keeps the caller's, which lets a test accept the path as offered.
        if (!fake.loadGrpAnswers.front().second.empty()) *path = fake.loadGrpAnswers.front().second;
        fake.loadGrpAnswers.pop_front();
    }
    return answer;
}

void SectorInfo_Open() { fake.sectorInfoOpen = 1; }
void SectorInfo_Close() { fake.sectorInfoOpen = 0; }
int SectorInfo_IsOpen() { return fake.sectorInfoOpen; }
// Showing a record does not open the window, and closing does not forget the record, so tests
// check the two separately. The wall and sprite windows behave alike.
void SectorInfo_Show(int sector) {
    fake.sectorShown = sector;
    fake.sectorShowCount += 1;
}
void SectorInfo_Refresh() { fake.sectorRefreshCount += 1; }
int SectorInfo_ShownGet() { return fake.sectorShown; }

void WallInfo_Open() { fake.wallInfoOpen = 1; }
void WallInfo_Close() { fake.wallInfoOpen = 0; }
int WallInfo_IsOpen() { return fake.wallInfoOpen; }
void WallInfo_Show(int wall) {
    fake.wallShown = wall;
    fake.wallShowCount += 1;
}
void WallInfo_Refresh() { fake.wallRefreshCount += 1; }
int WallInfo_ShownGet() { return fake.wallShown; }

void SpriteInfo_Open() { fake.spriteInfoOpen = 1; }
void SpriteInfo_Close() { fake.spriteInfoOpen = 0; }
int SpriteInfo_IsOpen() { return fake.spriteInfoOpen; }
void SpriteInfo_Show(int sprite) {
    fake.spriteShown = sprite;
    fake.spriteShowCount += 1;
}
void SpriteInfo_Refresh() { fake.spriteRefreshCount += 1; }
int SpriteInfo_ShownGet() { return fake.spriteShown; }

void CheckMapWindow_Show() {
    fake.checkMapOpen = 1;
    // The count reveals a repeated show, which the open flag alone would hide.
    fake.checkMapShowCount += 1;
}
void CheckMapWindow_Close() { fake.checkMapOpen = 0; }
int CheckMapWindow_IsOpen() { return fake.checkMapOpen; }

// With nothing queued it returns 0 and leaves both outputs untouched.
int GoToDialog_Ask(int* kind, std::string* number) {
    int ok = fake.goToAnswers.empty() ? 0 : 1;
    if (ok) {
        *kind = fake.goToAnswers.front().first;
        *number = fake.goToAnswers.front().second;
        fake.goToAnswers.pop_front();
    }
    return ok;
}
void FindWindow_Show() { fake.findOpen = 1; }
void FindWindow_Close() { fake.findOpen = 0; }
int FindWindow_IsOpen() { return fake.findOpen; }
void TagsWindow_Show() { fake.tagsOpen = 1; }
void TagsWindow_Close() { fake.tagsOpen = 0; }
int TagsWindow_IsOpen() { return fake.tagsOpen; }
void TextureBrowser_Show() { fake.textureBrowserOpen = 1; }
void TextureBrowser_Close() { fake.textureBrowserOpen = 0; }
int TextureBrowser_IsOpen() { return fake.textureBrowserOpen; }
