// The steps of the program's actions and their announcements.
#include "model/step.h"

#include "model/history.h"
#include "model/input.h"
#include "model/listeners.h"
#include "model/model.h"
#include "model/selection.h"

namespace {

struct HistoryState {
    int kind;             // kind of the open step, -1 for none
    int id;               // its id
    int modifiedAtBegin;  // the modified flag when it began
};

HistoryState history = {-1, 0, 0};
int announced = 0;          // union of the kinds announced since Step_AnnouncedTake
StepWatch watch = nullptr;  // the check told of steps and announcements, null for none

// A change of records may have renumbered what the selection names: it is put right first, so
// the listeners hear the records with the selection they now have.
void Announce(int kinds, int record, int source) {
    if (kinds & CHANGE_RECORDS) Selection_RecordsCheck();
    announced |= kinds;
    const StepChange change = {kinds, record, source};
    if (watch != nullptr) watch(STEP_WATCH_CHANGE, &change);
    Listeners_Hear(change);
}

}  // namespace

void Step_Begin(int kind, int id) {
    if (!(history.kind == kind && history.id == id)) {
        Step_End();
        history = HistoryState{kind, id, Model_ModifiedGet()};
        if (watch != nullptr) watch(STEP_WATCH_OPEN, nullptr);
    }
    History_StepBegin(kind, id);
}

void Step_End() {
    if (history.kind != -1) {
        // Without a history (its buffers could not be had) the actions' own marks stand.
        int open = History_StepOpenGet();
        int recorded = History_StepEnd();
        history.kind = -1;
        if (recorded) Announce(CHANGE_HISTORY, -1, CHANGE_SOURCE_NONE);
        if (!recorded && open && Model_ModifiedGet() != history.modifiedAtBegin) {
            // The title showed the level modified while the step was open: it hears the flag go back.
            Model_ModifiedSet(history.modifiedAtBegin);
            Announce(0, -1, CHANGE_SOURCE_NONE);
        }
        if (watch != nullptr) watch(STEP_WATCH_CLOSE, nullptr);
    }
}

int Step_KindGet() { return history.kind; }
int Step_IdGet() { return history.id; }

void Step_FrameEnd() {
    if (history.kind == STEP_KIND_KEY && !Input_KeyDown(history.id)) Step_End();
    if (history.kind == STEP_KIND_DRAG && !Input_LeftDown()) Step_End();
}

int Step_Init() {
    history.kind = -1;
    return History_Init();
}

void Step_DeInit() {
    history.kind = -1;
    History_DeInit();
}

void Step_Changed(int kinds, int record, int source) {
    Model_ModifiedSet(1);
    Announce(kinds, record, source);
}

void Step_TakenBack(int kinds, int modifiedBefore) {
    Model_ModifiedSet(modifiedBefore);
    Announce(kinds, -1, CHANGE_SOURCE_NONE);
}

void Step_Announce(int kinds, int record) { Announce(kinds, record, CHANGE_SOURCE_NONE); }

void Step_HistoryClear() {
    history.kind = -1;
    History_Clear();
    Selection_Clear();
    // New and the loads replace every record.
    Announce(CHANGE_RECORDS | CHANGE_HISTORY, -1, CHANGE_SOURCE_NONE);
}

int Step_AnnouncedTake() {
    int kinds = announced;
    announced = 0;
    return kinds;
}

void Step_WatchSet(StepWatch w) { watch = w; }

void Step_SavedMark() {
    Step_End();
    History_SavedMark();
    Announce(CHANGE_HISTORY, -1, CHANGE_SOURCE_NONE);
}

void Step_SavedForget() {
    Step_End();
    History_SavedForget();
    Announce(CHANGE_HISTORY, -1, CHANGE_SOURCE_NONE);
}

// The info windows show the restored records under the same indices, or none where those went.
int Step_Undo() {
    Step_End();
    int crossed = History_Undo();
    if (crossed) Selection_Clear();
    Announce(crossed ? CHANGE_RECORDS | CHANGE_HISTORY : CHANGE_HISTORY, -1, CHANGE_SOURCE_NONE);
    return crossed;
}

int Step_Redo() {
    Step_End();
    int crossed = History_Redo();
    if (crossed) Selection_Clear();
    Announce(crossed ? CHANGE_RECORDS | CHANGE_HISTORY : CHANGE_HISTORY, -1, CHANGE_SOURCE_NONE);
    return crossed;
}
