// The split view: the 2D edit view and the 3D view side by side in the drawing area, the plan on
// the left and the 3D view on the right, a divider between them that the pointer drags. The
// keys and the pointer act in the half under the pointer; while a button is held, in the half
// it went down in; over the divider (or outside the area), in the half last under the pointer.
// The divider's place is kept in morvane-extra.cfg as thousandths of the area's width.
#pragma once

#include "morvane/types.h"

constexpr int SPLIT_HALF_PLAN = 0;  // the 2D edit view, on the left
constexpr int SPLIT_HALF_3D = 1;    // the 3D view, on the right
constexpr int SPLIT_DIVIDER_PIXELS = 6;      // the divider's width
constexpr int SPLIT_HALF_MIN_PIXELS = 80;    // the divider leaves each half at least this wide
constexpr int SPLIT_DIVIDER_DEFAULT = 500;   // thousandths of the width: the middle
constexpr int SPLIT_DIVIDER_MAX = 1000;

// The halves of a drawing area, in the library's viewport form (left, bottom = y from the
// bottom, right = width, top = height); both take the area's full height.
struct SplitLayout {
    SceneRect plan;
    SceneRect view3d;
    int dividerLeft;  // the divider's left edge, pixels from the area's left
    int width;        // the area's width
};

// ---- State ----
int Split_ShownGet();               // 1 while the split view is shown
void Split_ShownSet(int shown);     // shows it or goes back to one view (the half is kept)
int Split_HalfGet();                // SPLIT_HALF_PLAN or SPLIT_HALF_3D: where keys and the pointer act
void Split_HalfSet(int half);       // as if the pointer had last been over that half
int Split_DividerGet();             // the divider's place, thousandths of the width (morvane-extra.cfg)
void Split_DividerSet(int thousandths);  // stored there, cut to 0 .. SPLIT_DIVIDER_MAX
int Split_DividerDraggingGet();     // 1 while the divider follows the pointer

// ---- Layout and routing ----
// The halves of a width x height area with the divider at its stored place, each half at least
// SPLIT_HALF_MIN_PIXELS wide where the area allows.
SplitLayout Split_LayoutGet(int width, int height);
// What lies at x (area pixels): SPLIT_HALF_PLAN, SPLIT_HALF_3D, or -1 for the divider.
int Split_HalfAt(const SplitLayout& layout, int x);
// One frame's pointer (area pixels) and buttons: a left press on the divider starts dragging it,
// which follows the pointer until the release stores its place; otherwise, while no button was
// held in the previous frame, the half under the pointer becomes the one keys act in. Returns
// 1 when the keys moved from the plan to the 3D half in this frame.
int Split_PointerStep(const SplitLayout& layout, int x, int leftPressed, int leftDown, int rightDown);

// ---- What the pointer picks, marked in both halves ----
constexpr int SPLIT_PICK_NONE = 0;
constexpr int SPLIT_PICK_WALL = 1;     // index: a wall (picked in the 3D view)
constexpr int SPLIT_PICK_FLOOR = 2;    // index: a sector (its floor in the 3D view; the sector under the plan's pointer)
constexpr int SPLIT_PICK_CEILING = 3;  // index: a sector
constexpr int SPLIT_PICK_SPRITE = 4;   // index: a sprite
constexpr int SPLIT_PICK_POINT = 5;    // index: the wall whose point lies under the plan's pointer
constexpr int SPLIT_MARK_POINTS_MAX = 2 * MAX_WALLS;  // the longest mark: a sector of every wall
constexpr int SPLIT_MARK_HALF_PIXELS = 6;  // half the side of the plan's square around a sprite or a point
constexpr unsigned char SPLIT_MARK_RED = 255;  // the marks' colour: orange, beside the edit view's
constexpr unsigned char SPLIT_MARK_GREEN = 160;  // blue highlight, yellow target and cyan sprites
constexpr unsigned char SPLIT_MARK_BLUE = 0;

struct SplitPick {
    int kind;   // SPLIT_PICK_...
    int index;  // the record, -1 with SPLIT_PICK_NONE
};

// What the status bar names under the plan's pointer at world point (x, z): a sprite, a wall's
// point, else the sector holding the point; SPLIT_PICK_NONE outside every sector.
SplitPick Split_PickFromPlan(double x, double z);
SplitPick Split_PickFrom3D();  // what the 3D view's picking found under its pointer
// The mark of the pick in the half's view as pairs of world points (the ends of each line):
// in the plan the wall's line, the sector's loops or a square around the point or sprite; in the
// 3D view the wall's outline, the floor's or ceiling's loops at their heights, the point's
// upright from floor to ceiling or the sprite's quad as drawn. Returns the points written (whole
// pairs, at most capacity); 0 for a pick that names no record of the level as it is.
int Split_MarkLinesGet(const SplitPick& pick, int half, Vector* ends, int capacity);

// ---- The selection in the 3D view ----
// The selection's colour, the pink the plan draws selected items in.
constexpr unsigned char SPLIT_SELECTED_RED = 255;
constexpr unsigned char SPLIT_SELECTED_GREEN = 128;
constexpr unsigned char SPLIT_SELECTED_BLUE = 204;
// The longest selection's lines: every wall as a line (4 lines), in a selected sector (floor and
// ceiling) and as a point (its upright), and every sprite's quad.
constexpr int SPLIT_SELECTION_POINTS_MAX = (8 + 4 + 2) * MAX_WALLS + 8 * MAX_SPRITES;
// The selection as pairs of world points in the 3D view, marked as the pick is: a selected wall's
// outline, a selected sector's floor and ceiling loops, a selected point's upright from floor to
// ceiling and a selected sprite's quad as drawn. Items naming no record of the level as it is are
// left out. Returns the points written (whole pairs, at most capacity).
int Split_SelectionLinesGet(Vector* ends, int capacity);
