// State and helpers shared by the files of the 2D editor (frame and point edits, drawing,
// joining). Nothing outside editor/editmode/ includes this.
#pragma once

#include <utility>
#include <vector>

#include "morvane/types.h"

// The drawing and the picking of the edit mode. A drawing keeps its pending walls in the free
// wall slots above numWalls: the placed points are n .. drawingEnd - 1 (n = numWalls), each
// linked to the next index, and slot drawingEnd is the moving end under the cursor.
struct EditModeState {
    int pickedItem;        // what the last left press took hold of: wall, sprite + SPRITE_PICK_FLAG, -1
    int savedWallCount;    // numWalls while the render shows the pending walls, -1 otherwise
    int drawingEnd;        // moving end of the drawing, -1 when none
    double drawStartX;     // the drawing's first point (world units)
    double drawStartZ;
    int touchedWall;       // committed wall on the most recent placed point that had one, -1
    int splitMode;         // the drawing started on a point of splitSector and runs into it
    int splitSector;       // sector to split, -1
    int splitStartWall;    // wall of splitSector at the path's first point
    int splitEndWall;      // wall of splitSector at the path's last point
    int joinFirst;         // first sector of a pending join, -1
    int joinSecond;        // second sector of a join, -1
    int panActive;         // the right button was held in the previous frame
    int panWarpRefused;    // a cursor warp was refused: pan by the mouse's motion from now on
    int panLastX;          // cursor of the previous panning frame (drawing-area pixels)
    int panLastY;
    int dragAreaRefused;   // the drag under way has been told that its point left the editable area
    int selectPress;       // the left press under way selects (Shift was down): it picks and drags nothing
    int groupPress;        // the left press under way grabbed a point or sprite that moves with the selection
    char violation[256];   // storage violation the last edit introduced, "" for none
};

EditModeState* EditMode_State();

// ---- Selecting (selecting.cpp) ----
// A left press with Shift down: a point or sprite under the pointer is added to the selection or
// taken out of it, else a box opens there. 1 when the press selects (Shift was down).
int EditMode_SelectPress(double x, double z);
void EditMode_SelectHold(double x, double z);     // the button held: the box runs to the pointer
// The release: a box barely dragged is a click on the wall line within reach, else on the sector
// holding the pointer; a box adds what lies in it.
void EditMode_SelectRelease(double x, double z);
void EditMode_SelectAbandon();                    // no box; the marks are set again at the next frame
void EditMode_MarksUpdate();                      // the view's marks show the selection as it is now

// ---- Operations on the selection (grouping.cpp) ----
// A left press grabbed `item` (Edit_GetPointHighlight): when it moves with the selection, a drag
// of the whole selection starts (or is refused while a drawing is open) and 1 is returned.
int EditMode_GroupDragPress(int item);
void EditMode_GroupDragHold(double x, double z);  // the group follows the pointer, snapped by the grabbed point
void EditMode_GroupDragDrop();                    // forget the drag without touching the level (a new level)
// Delete with a selection: it is deleted as one operation (or refused) and 1 is returned; 0 with
// nothing selected, for Delete's single item.
int EditMode_GroupDelete();
// Said and 1 while the selection is being dragged: the other edits wait for its release.
int EditMode_GroupDragRefuse();
// Where the selected points and wall lines lie, to find them again after an edit that numbers the
// walls of a sector anew in place (a mirror stores loops in reverse, F turns a sector's walls round):
// the walls found at those places (mirrored about x = mirrorX and z = mirrorZ, NO_MIRROR for an
// axis kept) are selected instead. Sectors and sprites keep their numbers.
struct SelectionPlaces {
    struct Line {
        int sector;             // the sector whose range held the wall, -1 for none
        double ax, az, bx, bz;  // its point and the next one
    };
    std::vector<std::pair<double, double>> points;
    std::vector<Line> lines;
    std::vector<int> pointWalls, lineWalls;  // the items as they were
};
constexpr double NO_MIRROR = 1e300;
void EditMode_SelectionPlacesTake(SelectionPlaces* places);
void EditMode_SelectionPlacesFind(const SelectionPlaces& places, double mirrorX, double mirrorZ);

// ---- Shared helpers ----
// The wall under the cursor for the point edits and selecting: the picked wall line, if the
// cursor is within a few pixels of it; -1 otherwise.
int EditMode_WallNearGet(double x, double z);
bool EditMode_PointIs(int wall, double x, double z);  // the wall's point is exactly (x, z)
bool EditMode_SamePoint(int a, int b);                 // two walls' points are exactly equal
int EditMode_Drawing();                                // 1 while a drawing is in progress
void EditMode_DrawingAbandon();                        // end a drawing without committing anything
// Every index the edit mode holds into the stores is dropped after an edit that renumbers or
// deletes records: a drag ends (without clean-up), a pending join is cleared. When a sector was
// deleted (deletedSector >= 0) the camera's current sector and the highlighted sector follow
// the renumbering; when sectors may have been deleted elsewhere (deletedSector -2) both are
// found again from their positions.
void EditMode_IndicesForget(int deletedSector);
constexpr int EDITMODE_SECTORS_UNKNOWN = -2;

// 1 when the stores have wallSlots free wall slots above numWalls and sectorSlots free sector
// slots above numSectors (working space included); otherwise the refusal message and 0.
int EditMode_RoomCheck(int wallSlots, int sectorSlots);

// The storage check around a structural edit: a violation that was not there before is kept
// (EditMode_ViolationGet) and shown.
// The level before the edit is kept as well: an edit that leaves a loop of fewer than three walls
// or of no area that was not there before is taken back whole and refused with a reason that
// names `edit` ("deleting a point"); CheckAfter then returns 0, else 1.
int EditMode_CheckBefore();  // 1 when the level passes the check now
int EditMode_CheckAfter(int soundBefore, const char* edit);
// Loops of the level's sectors of fewer than three walls or of less than EDITMODE_LOOP_AREA_MIN.
int EditMode_WeakLoopsCount();
// MAX_WALLS wall records beside the stores, where a join or a split builds its result before the
// sectors it replaces go, so that it needs free slots only for what its result adds.
Wall* EditMode_WallScratch();
// Deletes sector `sector` and appends `parts` new sectors in its place at the end of the sector
// list, made of the `total` walls in the scratch (nextPoint counted from its first wall; a
// nextWall of a wall of another sector as it is numbered now, -1 for none), part k from scratch
// wall partFirst[k] on, each with the deleted sector's record. The deleted sector's sprites go to
// part spritePart[i] (spriteIds[i], spriteCount of them) instead of being deleted. Returns the
// index of the first new wall; the new sectors are the last `parts`. NOTE: the caller links walls
// within the scratch afterwards and runs Sector_Update on the new sectors.
int EditMode_SectorReplace(int sector, int total, const int* partFirst, int parts, const int* spriteIds,
                           const int* spritePart, int spriteCount);

// Smallest area a loop may enclose, square world units: below one MAP unit squared a file
// cannot tell it from none.
constexpr double EDITMODE_LOOP_AREA_MIN = 1.0 / 256.0;
