// Application state, the pauses, the frame, start-up and shut-down.
#include "shell/app.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>  // mkstemp
#include <cstring>
#include <unistd.h>  // close, unlink

#include "common/palette_remaps.h"
#include "model/infowindows.h"
#include "editmode/paste.h"
#include "editmode/editmode.h"
#include "find/tilebrowser.h"
#include "morvane/edit.h"
#include "morvane/morvane.h"
#include "shell/command.h"
#include "shell/config.h"
#include "shell/configextra.h"
#include "shell/file.h"
#include "model/step.h"
#include "model/input.h"
#include "shell/mainwindow.h"
#include "shell/overlay.h"
#include "shell/pacing.h"
#include "shell/recovery.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "shell/status.h"
#include "shell/timer.h"
#include "shell/recent.h"
#include "shell/split.h"
#include "view3d/placement.h"
#include "model/window.h"
#include "view3d/navigation.h"
#include "view3d/picking.h"
#include "view3d/propertykeys.h"
#include "model/model.h"
#include "model/session.h"

namespace {

// A file made and removed again to learn whether the working folder takes files.
constexpr char WORKING_FOLDER_PROBE[] = ".morvane-probe-XXXXXX";
constexpr const char* FAILURE_NO_ARCHIVE = "Could not load valid GRP file, Morvane will now exit.";
constexpr const char* FAILURE_NO_CONTEXT =
    "Could not create an OpenGL context (double-buffered RGBA with a depth buffer) for the drawing area, "
    "Morvane will now exit.";

// A wait between two frames longer than this is no part of a frame: the paced loop was idling
// (a few frames a second while nothing happens) or something held the program. It lies between
// the longest period of the full rate and the period of the idle frames.
constexpr double FRAME_RESUME_GAP_SECONDS = 0.1;
constexpr int SHOT_NONE = -2;    // no screenshot asked for in this frame
constexpr int SHOT_FAILED = -1;  // what Scene_DebugScreenshot returns when nothing was written
constexpr unsigned char DIVIDER_SHADE = 96;           // grey of the split view's divider
constexpr unsigned char DIVIDER_SHADE_DRAGGED = 160;  // and while it is dragged
static_assert(FRAME_RESUME_GAP_SECONDS > 1.0 / PACING_MIN_HZ && FRAME_RESUME_GAP_SECONDS < 1.0 / PACING_IDLE_HZ,
              "the gap must tell idle frames from frames at any full rate");

struct AppState {
    int renderPaused;       // explicit pause of App_RenderPausedSet
    double lastTiming;      // timer reading of the previous frame (or of the last resume)
    int timed;              // a frame has been timed since the view state was reset
    int programActive;      // one of the program's top-level windows is active
    int mainActive;         // the main window is the active one
    int menuOpen;           // menus of the menu bar open (counted)
    int modalDepth;         // modal dialogs running (nested)
    int tracking;           // tracking as last applied to the input layer
    int contextOk;          // the GL context was created
    int areaCursor;         // the drawing area's pointer shape as last set (AREA_CURSOR_...)
    int running;            // between start-up and shut-down
};

AppState app;
Vector markEnds[SPLIT_MARK_POINTS_MAX];  // the split view's mark of the pick, line ends (world units)
Vector selectionEnds[SPLIT_SELECTION_POINTS_MAX];  // the selection's lines in the 3D view (world units)

// Tracking runs while the main window is active and neither a menu nor a modal dialog runs.
void App_TrackingUpdate() {
    int want = app.mainActive && app.menuOpen == 0 && app.modalDepth == 0 ? 1 : 0;
    if (want != app.tracking) {
        if (want) {
            Input_MouseTrackingStart();
        } else {
            Input_MouseTrackingStop();
        }
        app.tracking = want;
    }
}

int App_ContextCreate(void*) {
    app.contextOk = Window_GLContextCreate();
    return app.contextOk;
}

void App_BuffersSwap(void*) { Window_GLSwap(); }

void App_ContextDestroy(void*) {
    Window_GLContextDestroy();
    app.contextOk = 0;
}

// The working folder (the current one, morvane.cfg's) takes the settings, the recovery copies
// and the screenshots: one that cannot take a file is said once at start-up, with the reason.
void App_WorkingFolderCheck() {
    char probe[sizeof WORKING_FOLDER_PROBE];
    std::memcpy(probe, WORKING_FOLDER_PROBE, sizeof probe);
    const int fd = mkstemp(probe);
    if (fd >= 0) {
        close(fd);
        unlink(probe);
        return;
    }
    const std::string reason = std::strerror(errno);
    const std::string folder = Config_CurrentDirectory();
    const std::string text = "The working folder " + (folder.empty() ? std::string("(removed)") : folder) +
                             " cannot be written (" + reason +
                             "): this run keeps no settings, recovery copies or screenshots.";
    std::fprintf(stderr, "morvane: %s\n", text.c_str());
    if (!Session_UnattendedGet()) Window_MessageBox(text, "Morvane", MESSAGE_WARNING);
}

// The failure path: the message, then the common end without the library.
void App_StartUpFail(const char* text) {
    std::fprintf(stderr, "morvane: %s\n", text);
    if (!Session_UnattendedGet()) Window_MessageBox(text, "Error", MESSAGE_ERROR);
    Window_MainDestroy();
    GRPFile_Close();
    GRPFile_DeInit();
    Input_MouseTrackingStop();
    app.tracking = 0;
}

// The archive for this run: the one named on the command line, else the configured one, else
// the one the user confirms in "Load GRP"; 1 when one is open. A run nobody watches takes
// neither of the last two in place of an archive named on the command line that is refused.
int App_ArchiveStart(const AppOptions& options) {
    int opened = 0;
    if (!options.grpPath.empty()) opened = File_ArchiveOpen(options.grpPath);
    const int fallBack = !(Session_UnattendedGet() && !options.grpPath.empty());
    if (!opened && fallBack) {
        std::string configured = Config_StringGet(CONFIG_GRP_PATH);
        opened = !configured.empty() && GRPFile_Open(configured.c_str());
        // Said in the window before Load GRP asks for another.
        if (!configured.empty() && !opened) {
            File_Report(File_FailureText("Could not open", "the configured GRP file", configured, GRPFile_ErrorGet()));
        }
    }
    if (!opened && !Session_UnattendedGet()) opened = LoadGrpDialog_Show();
    return opened;
}

// The message after a screenshot: the name of the file written in the working folder.
std::string App_ScreenshotText(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "grab%04d.bmp", number);
    return std::string("Screenshot written: ") + name;
}

void App_AreaCursorSet(int shape) {
    if (shape != app.areaCursor) {
        app.areaCursor = shape;
        Window_AreaCursorSet(shape);
    }
}

// The 3D view's frame: the navigation steps, the picture, picking and the property keys.
void App_View3DRun() {
    if (Session_DialogInputActiveGet() == 0) {
        Navigation_WalkStep();
        Navigation_TurnStep();
        Navigation_VerticalStep();
        Navigation_TiltStep();
    }
    Scene_Render();
    // Beside the plan that has the pointer, the pick stays what it was when the pointer left.
    if (!Input_MutedGet()) {
        Pick_Step();
        PropertyKeys_Step();
        TileBrowser_EyedropperStep();
    }
}

// The edit view's frame. The edit keys act at the cursor: typed into another window (a value
// box's Delete) they must not edit the level. Backspace keeps acting from there.
void App_EditViewRun() {
    if (!Session_LevelKeysActiveGet()) {
        for (int key = 0; key < KEY_COUNT; ++key) {
            if (EditMode_KeyAtCursor(key)) Input_KeySuppress(key);
        }
    }
    EditMode_Frame();
}

// One half of the split view becomes the view of the frame: its render mode and viewport, the
// cursor read from its top-left, and its input muted unless it is the half the keys act in.
void App_HalfEnter(const SceneRect& rect, int half, int muted) {
    const int editView = half == SPLIT_HALF_PLAN ? 1 : 0;
    if (Scene_RenderModeGet() != (editView ? RENDER_MODE_EDIT : RENDER_MODE_3D)) {
        Scene_RenderModeSet(editView ? RENDER_MODE_EDIT : RENDER_MODE_3D);
        // The fog belongs to the 3D view alone.
        Scene_EnableLightingSet(Scene_EnableLightingGet());
    }
    Scene_EditModeSet(editView);
    SceneRect viewport = rect;
    Scene_ViewportSet(&viewport);
    Input_MouseOriginSet(rect.left, 0);
    Input_MuteSet(muted);
}

// The pick's mark in the view of the half entered last.
void App_MarkDraw(const SplitPick& pick, int half) {
    const int count = Split_MarkLinesGet(pick, half, markEnds, SPLIT_MARK_POINTS_MAX);
    Scene_MarkLinesRender(markEnds, count, SPLIT_MARK_RED, SPLIT_MARK_GREEN, SPLIT_MARK_BLUE);
}

// The selection over the 3D view just drawn, as the plan shows it; nothing when none.
void App_SelectionMarkDraw() {
    if (Selection_EmptyGet()) return;
    const int count = Split_SelectionLinesGet(selectionEnds, SPLIT_SELECTION_POINTS_MAX);
    // Only where seen: a whole level selected would otherwise cover the view with the rooms behind its walls.
    if (count > 0) {
        Scene_MarkLinesVisibleRender(selectionEnds, count, SPLIT_SELECTED_RED, SPLIT_SELECTED_GREEN, SPLIT_SELECTED_BLUE);
    }
}

// Both halves, each through its own viewport: the plan, then the 3D view; the half the keys
// act in stays the frame's view for the rest of it (the step's end, the status bar).
void App_SplitHalvesRun(const SplitLayout& layout) {
    Input_MouseOriginSet(0, 0);
    Input_MuteSet(0);
    // The 3D view is entered from the plan as from the edit mode: the camera may stand on a
    // wall's line or at another room's height.
    if (Split_PointerStep(layout, Input_MouseXGet(), Input_LeftPressed(), Input_LeftDown(), Input_RightDown())) {
        Placement_ViewEnter();
    }
    const int half = Split_HalfGet();
    const int dragging = Split_DividerDraggingGet();
    const int pointerX = Input_MouseXGet();
    // Over the divider (or dragging it) the pointer says it can be dragged sideways.
    App_AreaCursorSet(dragging || Split_HalfAt(layout, pointerX) == -1 ? AREA_CURSOR_SIZE_SIDES : AREA_CURSOR_ARROW);
    const int pointerY = Input_MouseYGet();
    App_HalfEnter(layout.plan, SPLIT_HALF_PLAN, half != SPLIT_HALF_PLAN || dragging);
    App_EditViewRun();
    App_HalfEnter(layout.view3d, SPLIT_HALF_3D, half != SPLIT_HALF_3D || dragging);
    App_View3DRun();
    App_SelectionMarkDraw();
    // What the pointer picks in its half is marked in both, over what each drew.
    SplitPick pick = Split_PickFrom3D();
    if (half == SPLIT_HALF_PLAN) {
        double x = 0.0;
        double z = 0.0;
        Edit_GetPoint(pointerX - layout.plan.left - (layout.plan.right >> 1), pointerY - (layout.plan.top >> 1), &x, &z);
        pick = Split_PickFromPlan(x, z);
    }
    App_MarkDraw(pick, SPLIT_HALF_3D);
    App_HalfEnter(layout.plan, SPLIT_HALF_PLAN, 1);
    App_MarkDraw(pick, SPLIT_HALF_PLAN);
    App_HalfEnter(half == SPLIT_HALF_PLAN ? layout.plan : layout.view3d, half, 0);
}

// The divider between the halves, lighter while it is dragged.
void App_DividerDraw(const SplitLayout& layout) {
    const unsigned char shade = Split_DividerDraggingGet() ? DIVIDER_SHADE_DRAGGED : DIVIDER_SHADE;
    Scene_DebugDrawBar(static_cast<float>(layout.dividerLeft), 0.0f, static_cast<float>(SPLIT_DIVIDER_PIXELS),
                       static_cast<float>(layout.plan.top), shade, shade, shade);
}

}  // namespace

int App_RenderPausedGet() {
    return app.renderPaused || !app.programActive || app.menuOpen > 0 || app.modalDepth > 0 ? 1 : 0;
}
void App_RenderPausedSet(int paused) { app.renderPaused = paused; }
void App_ViewStateReset() {
    Navigation_Reset();
    Pick_Reset();
    Session_FrameTimeSet(0.0);
    app.lastTiming = 0.0;
    app.timed = 0;
    Scene_EditModeSet(0);
}

void App_Frame() {
    double begin = Timer_SecondsGet();
    int resumed = app.timed && begin - app.lastTiming > FRAME_RESUME_GAP_SECONDS;
    Window_GLMakeCurrent();
    Input_KeyboardPoll();
    Input_MousePoll();
    Scene_Begin();
    SceneRect area;
    Scene_ViewportGet(&area);
    const SplitLayout layout = Split_LayoutGet(area.right, area.top);
    if (Split_ShownGet()) {
        App_SplitHalvesRun(layout);
    } else {
        App_AreaCursorSet(AREA_CURSOR_ARROW);
        if (Scene_EditModeGet() != 0) {
            App_EditViewRun();
        } else {
            App_View3DRun();
            App_SelectionMarkDraw();
        }
    }
    EditMode_GroupDragFrameEnd();
    Step_FrameEnd();
    Status_Frame();
    // The overlay, the divider and a screenshot take the whole drawing area.
    if (Split_ShownGet()) {
        Input_MouseOriginSet(0, 0);
        Scene_ViewportSet(&area);
        App_DividerDraw(layout);
    }
    Overlay_Draw(resumed);
    double t = Timer_SecondsGet();
    // After a wait the next frame comes a full-rate period after this one began, or as soon as
    // it ends: what the next frame's motion is scaled by, not the wait.
    Session_FrameTimeSet(resumed ? std::max(Pacing_PeriodGet(), t - begin) : t - app.lastTiming);
    app.lastTiming = t;
    app.timed = 1;
    // The shot is taken of the finished frame just before it is presented: the front buffer of a
    // window cannot be read back everywhere (software GLX on a virtual X server gives black).
    const int shot = Input_KeyPressed(KEY_F12) ? Scene_DebugScreenshot() : SHOT_NONE;
    Scene_End();
    if (shot == SHOT_FAILED) Refusal_Say(std::string("The screenshot was not written: ") + Scene_ScreenshotErrorGet() + ".");
    if (shot >= 0) Status_MessageSay(App_ScreenshotText(shot));
    Recovery_FrameTick(t);
}

void App_TimingRestart() { app.lastTiming = Timer_SecondsGet(); }

void App_DrawingAreaSized(int width, int height) {
    SceneRect viewport;
    Scene_ViewportGet(&viewport);
    if (width > 0 && height > 0 && (width != viewport.right || height != viewport.top)) {
        SceneRect sized = {0, height, width, 0};
        if (app.contextOk) Window_GLMakeCurrent();
        Scene_ViewportSet(&sized);
    }
}

void App_ActivationSet(int programActive, int mainActive) {
    programActive = programActive ? 1 : 0;
    if (!programActive && app.programActive) {
        // Keys held now would never see their release: every key counts as up.
        Input_LiveKeysClear();
    }
    if (programActive && !app.programActive) {
        app.menuOpen = 0;
        App_TimingRestart();
    }
    app.programActive = programActive;
    app.mainActive = programActive && mainActive ? 1 : 0;
    App_TrackingUpdate();
}

// A menu has the keyboard while it is open: key events go to it, not to the key table (a key
// released there would stay held). The table is cleared when a menu opens and read again from
// the keyboard when it closes.
void App_MenuOpened() {
    app.menuOpen += 1;
    Input_LiveKeysClear();
    Command_HistoryMenuUpdate();
    App_TrackingUpdate();
}

void App_MenuClosed() {
    if (app.menuOpen > 0) {
        app.menuOpen -= 1;
        if (app.menuOpen == 0) App_TimingRestart();
    }
    Input_LiveKeysReread();
    App_TrackingUpdate();
}

void App_MenuPauseClear() {
    if (app.menuOpen > 0) {
        App_TimingRestart();
        Input_LiveKeysReread();
    }
    app.menuOpen = 0;
    App_TrackingUpdate();
}

void App_ModalBegin() {
    app.modalDepth += 1;
    Input_LiveKeysClear();
    App_TrackingUpdate();
}

void App_ModalEnd() {
    if (app.modalDepth > 0) app.modalDepth -= 1;
    // Keys pressed in the dialog and released after it are not carried into the level.
    Input_LiveKeysClear();
    App_TimingRestart();
    App_TrackingUpdate();
}

int App_ModalActiveGet() { return app.modalDepth > 0 ? 1 : 0; }

int App_StartUp(const AppOptions& options) {
    int ok = 0;
    app.renderPaused = 0;
    Session_DialogInputActiveSet(0);
    Model_ModifiedSet(0);
    app.menuOpen = 0;
    app.modalDepth = 0;
    app.tracking = 0;
    app.areaCursor = AREA_CURSOR_ARROW;  // the toolkit's, as the window is created
    app.running = 0;
    Input_Init();
    Split_ShownSet(0);
    Timer_Init();
    App_ViewStateReset();
    Config_Load();
    ConfigExtra_Load();
    File_Init();
    Status_Reset();
    Session_UnattendedSet(options.frames > 0 ? 1 : 0);
    // The window was just shown and given the focus; activation events correct this later.
    app.programActive = 1;
    app.mainActive = 1;
    if (!MainWindow_Create(Config_IntGet(CONFIG_WINDOW_SIZE))) {
        std::fprintf(stderr, "morvane: the main window cannot be created\n");
    } else {
        App_TrackingUpdate();
        App_WorkingFolderCheck();
        GRPFile_Init();
        if (!App_ArchiveStart(options)) {
            App_StartUpFail(FAILURE_NO_ARCHIVE);
        } else {
            // The viewport the window's sizing set: the drawing area's own size.
            SceneRect rect;
            Scene_ViewportGet(&rect);
            SceneSurface surface = {nullptr, App_ContextCreate, App_BuffersSwap, App_ContextDestroy};
            Morvane_Init(&surface, &rect);
            if (!app.contextOk) {
                Morvane_DeInit();
                App_StartUpFail(FAILURE_NO_CONTEXT);
            } else {
                ARTFile_Init();
                PaletteRemaps_Install();
                Recent_MenuUpdate();
                // The library switches the 3D view's fog on only once something applies its rule
                // (a mode change, an overlay text), and a frame's text comes after its view: apply
                // it now, or the first frame would be drawn without the fog of every later one.
                Scene_EnableLightingSet(Scene_EnableLightingGet());
                // Without its buffers the program edits on, with nothing to undo.
                if (!Step_Init()) std::fprintf(stderr, "morvane: no memory for the undo history\n");
                if (Config_IntGet(CONFIG_SECTOR_INFO_OPEN) == 1) SectorInfo_Open();
                if (Config_IntGet(CONFIG_WALL_INFO_OPEN) == 1) WallInfo_Open();
                if (ConfigExtra_IntGet(CONFIG_EXTRA_SPRITE_INFO_OPEN) == 1) SpriteInfo_Open();
                app.running = 1;
                Command_MenuStateUpdate();
                ok = 1;
                if (!Recovery_StartUp() && !options.mapName.empty() && !File_CommandLineLoad(options.mapName) &&
                    Session_UnattendedGet()) {
                    // A run nobody watches ends when its level is refused (the reason is on stderr).
                    App_ShutDown();
                    Window_MainDestroy();
                    ok = 0;
                }
            }
        }
    }
    return ok;
}

void App_ShutDown() {
    if (app.running) {
        app.running = 0;
        Window_GLMakeCurrent();
        Step_DeInit();
        ARTFile_DeInit();
        Morvane_DeInit();
        if (!Config_Save()) std::fprintf(stderr, "morvane: cannot write %s\n", Config_PathGet().c_str());
        if (!ConfigExtra_Save()) std::fprintf(stderr, "morvane: cannot write %s\n", ConfigExtra_PathGet().c_str());
        GRPFile_Close();
        GRPFile_DeInit();
        Input_MouseTrackingStop();
        app.tracking = 0;
        app.mainActive = 0;
    }
}

int App_CloseRequest() {
    int allowed = 1;
    if (app.running) {
        // A pasted group still following the pointer is no part of the level to save.
        Paste_Cancel();
        allowed = File_SaveChangesPrompt() != ANSWER_CANCEL ? 1 : 0;
        if (allowed) {
            Recovery_Remove();
            App_ShutDown();
        }
    }
    return allowed;
}

int App_RunningGet() { return app.running; }
