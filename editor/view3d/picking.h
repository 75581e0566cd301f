// The 3D view's picking under the cursor.
#pragma once

// What the cursor points at.
constexpr int PICK_NONE = 0;     // nothing picked yet
constexpr int PICK_FLOOR = 1;
constexpr int PICK_CEILING = 2;
constexpr int PICK_WALL = 3;

void Pick_Step();          // ray through the cursor, hit scan, selection while the left button is held
void Pick_Reset();         // picks -1, kind 0 (start-up and world replacement)

int Pick_SectorGet();    // sector under the cursor, -1 for none
int Pick_WallGet();      // wall under the cursor, -1 for none
int Pick_KindGet();        // PICK_NONE .. PICK_WALL
// Where the ray through the cursor met the level (world units); 0 when it met nothing.
int Pick_PointGet(double* x, double* y, double* z);
void Pick_Set(int sector, int wall, int kind);  // as if the picking step had found these (tests)
