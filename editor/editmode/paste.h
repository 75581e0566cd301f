// Copy, cut, paste and duplicate of the selection's sectors (with their walls and sprites) and
// sprites, through the system clipboard in the program's own format (Fragment_ bytes beside a
// text form). A paste or a duplicate puts the group into the level at once and lets it follow the
// pointer in the 2D view, snapped, until a left click places it as one undo step and as the new
// selection (a click where it would cross or overlap is refused, and the group keeps following);
// Escape, or any command, cancels it and leaves the level as it was. While the group follows, the
// level is not modified: no step is open, and every other edit is refused (Model_DrawingRefuse).
#pragma once

// ---- Commands ----
int Paste_Copy();       // Ctrl+C: the selected sectors and sprites to the clipboard; 1 when copied
void Paste_Cut();       // Shift+Delete: copy, then delete them as one step
void Paste_Begin();     // Ctrl+V: the clipboard's fragment follows the pointer (the 2D view only)
void Paste_Duplicate(); // Ctrl+D: the selection's copy follows the pointer, one selection-width to the right

// ---- The group following the pointer ----
int Paste_FollowingGet();            // 1 while a pasted group follows the pointer
// The edit mode's frame, before its render, with the frame's (unsnapped) pointer world point:
// the group moves to the pointer, a left press places it, Escape cancels it.
void Paste_Frame(double x, double z);
void Paste_Cancel();                 // the group goes, the level as it was before the paste (no-op when none)
