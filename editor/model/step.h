// The program's side of the undo history (undo.h): the steps its actions open and end, and the
// Undo and Redo commands with what they bring up to date. Every action that changes the level
// calls App_StepBegin before its first change and App_StepEnd after its last; a held key, a drag
// and the typing in one value box leave their step open across frames or events and end it when
// they end (the key or the button up, the box losing the keyboard).
#pragma once

// ---- Steps ----
// Undo_StepBegin. A step under another kind or id that is still open is ended first.
void App_StepBegin(int kind, int id);
// Undo_StepEnd. The actions mark the map modified as they go; a step that changed nothing puts
// the modified flag back as it was when the step began.
void App_StepEnd();
int App_StepKindGet();      // kind of the open step (UNDO_KIND_...), -1 when none is open
int App_StepIdGet();        // its id
// Once per frame, after the handlers: a held-key step whose key is up ends, and so does a drag
// whose button is up (a drag the edit mode no longer sees, after a switch of mode).
void App_FrameStepsEnd();

// ---- The history as a whole ----
int App_HistoryInit();      // the history's buffers, once the library runs; 1 on success
void App_HistoryDeInit();
void App_HistoryClear();    // New and every load: no steps; the level as it is counts as saved
void App_HistorySavedMark();   // the level as it is was just saved
void App_HistorySavedForget(); // the level as it is was never saved (restored from a crash copy)

// ---- Commands ----
// Each first ends a join or drag in progress (EditMode_Reset: their indices need not survive),
// then crosses one step and shows the restored state: the info windows show the same records
// where they still exist (else none), the menu's Undo and Redo are greyed as they now apply.
// Nothing happens when there is nothing to undo or redo. While a drawing is open, Undo takes
// back its last point and nothing else, and Redo is refused.
void App_Undo();
void App_Redo();
void App_HistoryMenuUpdate();  // Undo and Redo greyed when there is nothing to undo or redo
