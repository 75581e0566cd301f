// The level being edited, as the program sees it beside the library's records: whether it has
// unsaved changes, and whether a drawing in progress holds the free wall slots.
#pragma once

// ---- The modified flag ----
// Edits set it through the step API (step.h), the history makes it follow the saved step, and the
// file workflow clears it on New, a load and a save.
int Model_ModifiedGet();               // the map has unsaved changes
void Model_ModifiedSet(int flag);
// Moves whenever the level may have changed (each mark of the modified flag: every edit, load,
// New, undo and redo): what is built from the level's records is built again when it differs.
int Model_LevelRevisionGet();

// ---- A drawing in progress ----
// While the 2D editor's drawing is open its pending walls hold the free wall slots, so no other
// edit may run. The edit mode hands its own test in once (it is the only one that draws); until
// then no drawing is open.
void Model_DrawingQuerySet(int (*drawingOpen)());
int Model_DrawingOpenGet();            // 1 while a drawing is open
// A pasted group that follows the pointer is in the level without being part of it yet (the level
// is not modified until a click places it); it holds the level like a drawing. The paste hands
// its test in once; until then no group follows.
void Model_PasteQuerySet(int (*pasteFollowing)());
// Every edit of any view or window asks first and is not carried out when this says 1, after it
// has said why through the refusal routine. 0 when no drawing is open and no pasted group follows.
int Model_DrawingRefuse();

// ---- Records ----
// The first sector whose wall range holds the wall, -1 for none. Found by the ranges, not by the
// links, so a level whose links are broken still answers (the checker's jumps and Go To).
int Model_WallRangeOwnerGet(int wall);
