// The step API every edit goes through. An action opens a step before its first change and ends
// it after its last (a held key, a drag and the typing in one value box leave their step open
// across frames or events and end it when they end: the key or the button up, the box losing the
// keyboard); the history (history.h) keeps the difference as one step. Each change the action
// makes is announced here: Step_Changed marks the level modified and tells the listeners
// (listeners.h) which records changed, so no edit refreshes a window or sets the flag itself.
#pragma once

// ---- What changed ----
constexpr int CHANGE_SECTORS = 1;   // fields of sector records
constexpr int CHANGE_WALLS = 2;     // fields of wall records (points included)
constexpr int CHANGE_SPRITES = 4;   // fields of sprite records, or which slots are in use
constexpr int CHANGE_RECORDS = CHANGE_SECTORS | CHANGE_WALLS | CHANGE_SPRITES;
constexpr int CHANGE_HISTORY = 8;   // the history: a step recorded, undone or redone, the history cleared or saved
constexpr int CHANGE_SELECTION = 16;  // the selection (selection.h); announced with Step_Announce, never marks the level modified
constexpr int CHANGE_PICK = 32;       // the records picked (picks.h); announced the same way

// Which info window a change came from: that window shows it already and is not filled again.
constexpr int CHANGE_SOURCE_NONE = -1;

struct StepChange {
    int kinds;   // CHANGE_... bits; 0 for a key that marks the level modified and changes no record
    int record;  // the one record changed when the kinds name one kind, -1 for several or not known
    int source;  // the info window (INFO_WINDOW_...) the change was made in, CHANGE_SOURCE_NONE for none
};

// ---- Steps ----
// History_StepBegin. A step under another kind or id that is still open is ended first.
void Step_Begin(int kind, int id);
// History_StepEnd. A step that changed nothing puts the modified flag back as it was when the
// step began; a recorded step is announced (CHANGE_HISTORY).
void Step_End();
int Step_KindGet();      // kind of the open step (STEP_KIND_...), -1 when none is open
int Step_IdGet();        // its id

// ---- Announcing ----
// An edit changed these records (or, with kinds 0, a key the program counts as an edit changed
// none): the level is marked modified and the change announced.
void Step_Changed(int kinds, int record, int source);
// An edit that was taken back whole (refused after it ran): the modified flag goes back to what
// it was before it, and the records it touched are announced as changed again.
void Step_TakenBack(int kinds, int modifiedBefore);
// Records an edit already announced may have moved on since (an index upkeep, the end of a drag):
// announced again, nothing is marked modified.
void Step_Announce(int kinds, int record);

// The CHANGE_ bits announced since the last call; the union is cleared.
int Step_AnnouncedTake();

// ---- Watching the steps ----
// A check that compares the records each step left alone (the soak run) is told when a step
// opens (before its first change), of every announcement, and when the step ends.
constexpr int STEP_WATCH_OPEN = 0;    // a step opens: change is null
constexpr int STEP_WATCH_CHANGE = 1;  // an announcement, in a step or outside one
constexpr int STEP_WATCH_CLOSE = 2;   // the open step ended, recorded or not: change is null
typedef void (*StepWatch)(int event, const StepChange* change);
void Step_WatchSet(StepWatch watch);  // null for none

// Once per frame, after the handlers: a held-key step whose key is up ends, and so does a drag
// whose button is up (a drag the edit mode no longer sees, after a switch of mode).
void Step_FrameEnd();

// ---- The history as a whole ----
int Step_Init();      // the history's buffers, once the library runs; 1 on success
void Step_DeInit();
void Step_HistoryClear();    // New and every load: no steps; the level as it is counts as saved (records announced, selection cleared)
void Step_SavedMark();   // the level as it is was just saved
void Step_SavedForget(); // the level as it is was never saved (a crash copy, a repaired load): modified, announced
// Each ends an open step first, then crosses one step of the history (1 when one was crossed) and
// announces the restored records and the history's change; the selection is cleared. The caller ends what the edit mode
// holds first (its indices need not survive).
int Step_Undo();
int Step_Redo();
