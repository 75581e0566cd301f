// The steps of the program's actions and the Undo and Redo commands.
#include "model/step.h"

#include "model/infowindows.h"
#include "editmode/editmode.h"
#include "shell/tables.h"
#include "shell/app.h"
#include "model/input.h"
#include "model/history.h"
#include "model/window.h"

namespace {

struct HistoryState {
    int kind;             // kind of the open step, -1 for none
    int id;               // its id
    int modifiedAtBegin;  // the modified flag when it began
};

HistoryState history = {-1, 0, 0};

// The info windows show the restored records under the same indices, or none where those went.
void WindowsRefresh() {
    SectorInfo_Refresh();
    WallInfo_Refresh();
    SpriteInfo_Refresh();
}

}  // namespace

void App_StepBegin(int kind, int id) {
    if (!(history.kind == kind && history.id == id)) {
        App_StepEnd();
        history = HistoryState{kind, id, App_ModifiedGet()};
    }
    Undo_StepBegin(kind, id);
}

void App_StepEnd() {
    if (history.kind != -1) {
        // Without a history (its buffers could not be had) the actions' own marks stand.
        int open = Undo_StepOpenGet();
        int recorded = Undo_StepEnd();
        history.kind = -1;
        if (recorded) App_HistoryMenuUpdate();
        if (!recorded && open) App_ModifiedSet(history.modifiedAtBegin);
    }
}

int App_StepKindGet() { return history.kind; }
int App_StepIdGet() { return history.id; }

void App_FrameStepsEnd() {
    if (history.kind == UNDO_KIND_KEY && !Input_KeyDown(history.id)) App_StepEnd();
    if (history.kind == UNDO_KIND_DRAG && !Input_LeftDown()) App_StepEnd();
}

int App_HistoryInit() {
    history.kind = -1;
    return Undo_Init();
}

void App_HistoryDeInit() {
    history.kind = -1;
    Undo_DeInit();
}

void App_HistoryClear() {
    history.kind = -1;
    Undo_Clear();
    App_HistoryMenuUpdate();
}

void App_HistorySavedMark() {
    App_StepEnd();
    Undo_SavedMark();
    App_HistoryMenuUpdate();
}

void App_HistorySavedForget() {
    App_StepEnd();
    Undo_SavedForget();
}

void App_Undo() {
    App_StepEnd();
    if (EditMode_DrawingOpenGet()) {
        // A drawing's points are not steps of the history: Undo takes back its last point.
        EditMode_DrawBack();
    } else if (Undo_CanUndoGet()) {
        EditMode_Reset();
        if (Undo_Undo()) WindowsRefresh();
    }
    App_HistoryMenuUpdate();
}

void App_Redo() {
    App_StepEnd();
    if (EditMode_DrawingRefuse()) {
        // Refused.
    } else if (Undo_CanRedoGet()) {
        EditMode_Reset();
        if (Undo_Redo()) WindowsRefresh();
    }
    App_HistoryMenuUpdate();
}

void App_HistoryMenuUpdate() {
    Window_MenuEnable(COMMAND_UNDO, Undo_CanUndoGet() || EditMode_DrawingOpenGet());
    Window_MenuEnable(COMMAND_REDO, Undo_CanRedoGet());
}
