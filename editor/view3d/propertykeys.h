// The 3D view's property keys: they change the floor, ceiling, wall or sprite under the cursor;
// C copies the look of what is under it and V pastes it.
#pragma once

void PropertyKeys_Step();  // the property keys on what the picking step found (run after it)
// Forgets what C copied (it is kept across levels: tile numbers belong to the archive).
void PropertyKeys_CopiedForget();
// Row `row` of the key table: its key and what it does; 0 past the last row.
int PropertyKeys_HelpGet(int row, int* key, const char** what);

// The orientation cycle of floor and ceiling textures: entry (i + 1) mod 8 follows entry i.
constexpr int ORIENTATION_COUNT = 8;
struct Orientation {
    int flipZ;
    int flipX;
    int swapXZ;
};
Orientation PropertyKeys_OrientationGet(int index);                   // entry 0 .. 7
int PropertyKeys_OrientationIndex(int flipZ, int flipX, int swapXZ);  // its entry, ORIENTATION_COUNT when none
