// The selection: the points, walls, sectors and sprites the user gathered (Shift+click, a box,
// Ctrl+A) for an operation on all of them at once. It lives in the core so that every view and
// window sees the same one; each change is announced once through the step API's listeners as
// CHANGE_SELECTION, which never marks the level modified.
// Items name records by index, so an edit that renumbers records (a change of the sector or wall
// count), a load, New, undo and redo clear the selection; a sprite that leaves the store leaves it.
// An edit that sets the new selection itself (a paste, a group move) does so after its records
// changed.
#pragma once

// ---- Items: (kind, index) ----
constexpr int SELECT_POINT = 0;   // index: a wall; the point at the wall's start (all walls starting there move with it)
constexpr int SELECT_WALL = 1;    // index: a wall (its line)
constexpr int SELECT_SECTOR = 2;  // index: a sector
constexpr int SELECT_SPRITE = 3;  // index: a sprite
constexpr int SELECT_KINDS = 4;

// ---- Changes ----
// Each ignores an unknown kind and an index that names no record of the level as it is now (a wall
// or sector past the count, a sprite slot not in use); each change is announced once.
void Selection_Clear();
void Selection_Add(int kind, int index);      // no-op when present
void Selection_Remove(int kind, int index);
void Selection_Toggle(int kind, int index);   // Shift+click
void Selection_AllSet();                      // Ctrl+A: every sector and every in-use sprite, nothing else
// Changes made between the two are announced once, at the end, when any was made (a box adding
// many items). Pairs nest.
void Selection_BatchBegin();
void Selection_BatchEnd();

// ---- Queries ----
int Selection_Has(int kind, int index);       // 1 / 0
int Selection_CountGet(int kind);             // items of the kind, 0 for an unknown kind
int Selection_ItemGet(int kind, int i);       // the i-th item of the kind, ascending index order; -1 outside 0 .. count-1
int Selection_EmptyGet();                     // 1 when nothing of any kind is selected
int Selection_RevisionGet();                  // moves at every change of the selection

// ---- Upkeep by the step API ----
// Records changed: when the level's sector or wall count is no longer the one the selection was
// made at, the selection is cleared; selected sprites no longer in use leave it. Announces a change.
void Selection_RecordsCheck();
