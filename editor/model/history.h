// Undo and redo of the level. One user action is one step: the program opens a step before the
// first change an action makes and ends it after the last, and the step keeps the difference
// between the level before and after. A step whose kind and id are those of the open step
// continues it, so a held key, a drag or the typing in one value box becomes one step however
// many frames or edits it spans. The camera and the edit view's zoom stay as they are.
#pragma once

#include <cstddef>

constexpr int HISTORY_MAX_STEPS = 100;  // steps kept; the oldest goes when one more is recorded

// Kinds of action (with an id of the program's choice, for coalescing).
constexpr int STEP_KIND_ACTION = 0;     // a one-shot edit: a command, a point insert or delete, a drawing result
constexpr int STEP_KIND_KEY = 1;        // a held property key (id: the key), from press to release
constexpr int STEP_KIND_DRAG = 2;       // a drag with the mouse, from press to release
constexpr int STEP_KIND_VALUE_BOX = 3;  // typing in one value box (id: the control), until it loses the focus

// ---- Start-up and shut-down ----
int History_Init();     // the two world images the history works with (about 3.4 MB); 1 on success
void History_DeInit();  // releases them and every step

// ---- Recording ----
// NOTE: the history needs the library started (it reads and restores the world).
void History_Clear();  // New and every load: no steps, no open step; the level as it is counts as saved
// Opens a step before the action's first change. With a step open under the same kind and id,
// nothing happens (the action goes on); a step open under another kind or id is ended first.
void History_StepBegin(int kind, int id);
// Ends the open step after the action's last change: when the level differs from the one at
// History_StepBegin, that difference becomes the newest step (the redo steps go, and the oldest
// step when HISTORY_MAX_STEPS are held) and the map is marked modified. Nothing without an open step.
// 1 when a step was recorded.
int History_StepEnd();
int History_StepOpenGet();  // 1 while a step is open

// ---- Undo and redo ----
// Each ends an open step first. The level is put back record for record; the camera stays where
// it is, its current sector becomes the one holding it when the restored one does not, and edit
// highlights beyond the restored counts are cleared. 1 when a step was crossed.
// NOTE: Step_Undo and Step_Redo call these and announce the restored records.
int History_Undo();
int History_Redo();
// For greying the menu items. While a step is open each compares the level with the one at its
// start (a copy of the world, well under a millisecond on the largest level); otherwise they only
// look at the history.
int History_CanUndoGet();  // 1 when History_Undo would change the level
int History_CanRedoGet();  // 1 when History_Redo would

// ---- The modified flag ----
// The level as it is was just saved: the flag clears, and it follows the history from here on
// (set away from this step, cleared back at it). Ends an open step first. An edit made outside
// any step (the flag set while the history stands at the saved level) leaves no way back to it,
// so the flag then stays set.
void History_SavedMark();
// The level as it is was never saved (a copy restored after a crash): no step of the history
// leads back to a saved level, so the flag stays set. Ends an open step first.
void History_SavedForget();

// ---- Queries ----
int History_StepCountGet();     // steps held
int History_PositionGet();      // steps that can be undone (the rest can be redone)
size_t History_BytesGet();      // heap held by the history: the steps and the world images
