// The 2D editor: the frame of the edit mode, its mouse and key handling, the sector drawing and
// the structural edits, and its reset.
#pragma once

// ---- Frame ----
void EditMode_Frame();  // cursor to world point, drawing end, zoom keys, render, mouse, keys, walk and turn
void EditMode_Reset();  // end any drawing, join or drag in progress and forget the picked item
// The edit mode is entered again from the 3D view: a drawing in progress is taken up again, a
// pending join, a drag and the picked item are forgotten.
void EditMode_Resume();

// ---- A drawing in progress ----
// While a drawing is open its pending walls hold the free wall slots, so no other edit may run:
// every edit of any view or window asks first, and is not carried out when this says 1 (it has
// then said why through the refusal routine). 0 when no drawing is open.
int Model_DrawingRefuse();
int EditMode_DrawingOpenGet();  // 1 while a drawing is open
// Points outside the editable area (Edit_AreaGet) are refused: 1 (and the reason said) when
// (x, z) lies outside it, else 0.
int EditMode_AreaRefuse(double x, double z);

// ---- Handlers of one frame, given the frame's (unsnapped) mouse world point ----
void EditMode_MouseHandle(double x, double z);  // pick, drag, select, release clean-up, pan
// Insert, Delete (of a sprite within picking reach, else of a point), S, Space, Backspace, Escape
// (abandons a drawing), J, F, in that order.
void EditMode_KeysHandle(double x, double z);
// Row `row` of the edit keys' table: its key and what it does; 0 past the last row.
int EditMode_KeyHelpGet(int row, int* key, const char** what);
// 1 for a key of the edit mode's table that acts on the level where the cursor points (Insert,
// Delete, S, Space, Escape, J, F): typed into another window it must not act (the shell
// suppresses these while the main window does not have the keyboard).
int EditMode_KeyAtCursor(int key);

// ---- Structural edits (the keys call these) ----
void EditMode_DrawPoint(double x, double z);        // Space: start, extend, close or split with a drawing
void EditMode_DrawBack();                           // Backspace: take back the last placed point
void EditMode_WhiteWallSector(double x, double z);  // S outside every sector: a sector inside a ring of white walls
void EditMode_JoinSectors(double x, double z);      // J: the first press picks a sector, the second joins

// ---- Operations on the selection, each one step (refused with the reason, level unchanged) ----
void EditMode_GroupRotate(int quarterTurns);  // about the selection's centre; +1 is 90 degrees counter-clockwise on screen
void EditMode_GroupMirror(int axis);          // GROUP_MIRROR_X or GROUP_MIRROR_Z, about the selection's centre
// A drag of the selection is made (checked, or refused whole) at the release; a command, or a
// frame whose button is up or that shows no 2D view, makes it first.
void EditMode_GroupDragSettle();
void EditMode_GroupDragFrameEnd();
// 1 while a drag of the selection is under way: the level holds the group where the pointer has
// it, unchecked, until the release settles it.
int EditMode_GroupDragOpenGet();
// Escape during the drag: the level as it was at the press, nothing moved (no-op when none).
void EditMode_GroupDragCancel();

// ---- State, for the shell and tests ----
int EditMode_DrawingEndGet();     // the drawing's moving end (a free wall slot), -1 when not drawing
int EditMode_TouchedWallGet();    // committed wall touched by the drawing, -1 for none
int EditMode_SplitModeGet();      // 1 while the drawing splits a sector
int EditMode_SplitSectorGet();    // the sector being split, -1 for none
int EditMode_PickedItemGet();     // wall, sprite + SPRITE_PICK_FLAG, or -1
int EditMode_JoinFirstGet();      // first sector of a pending join, -1 for none
// Storage violation the last edit introduced (the level checked sound before it and not after),
// "" when none; the program also reports it in a message box.
const char* EditMode_ViolationGet();
