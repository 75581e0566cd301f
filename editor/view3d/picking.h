// The 3D view's picking under the cursor and the in-view property keys.
#pragma once

// What the cursor points at.
constexpr int PICK_NONE = 0;     // nothing picked yet
constexpr int PICK_FLOOR = 1;
constexpr int PICK_CEILING = 2;
constexpr int PICK_WALL = 3;

void App_PickStep();          // ray through the cursor, hit scan, selection while the left button is held
void App_PropertyKeysStep();  // the property keys on what lies under the cursor
void App_PickReset();         // picks -1, kind 0 (start-up and world replacement)

int App_PickedSectorGet();    // sector under the cursor, -1 for none
int App_PickedWallGet();      // wall under the cursor, -1 for none
int App_PickKindGet();        // PICK_NONE .. PICK_WALL
// Where the ray through the cursor met the level (world units); 0 when it met nothing.
int App_PickPointGet(double* x, double* y, double* z);
void App_PickSet(int sector, int wall, int kind);  // as if the picking step had found these (tests)

// The orientation cycle of floor and ceiling textures: entry (i + 1) mod 8 follows entry i.
constexpr int ORIENTATION_COUNT = 8;
struct Orientation {
    int flipZ;
    int flipX;
    int swapXZ;
};
Orientation App_OrientationGet(int index);                   // entry 0 .. 7
int App_OrientationIndex(int flipZ, int flipX, int swapXZ);  // its entry, ORIENTATION_COUNT when none
