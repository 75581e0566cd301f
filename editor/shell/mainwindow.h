// The main window's size: the drawing area is one entry of the size table, the window centred
// on the screen and kept inside the work area (which may leave the area smaller than the entry).
#pragma once

#include "model/window.h"

constexpr int WINDOW_SIZE_COUNT = 3;  // entries of the size table

struct WindowPlacement {
    int x, y;            // outer top-left on the screen
    int width, height;   // outer size
};

int MainWindow_Create(int sizeIndex);    // create, size and show the main window; 1 on success
// Applies an entry of the size table: places the window, sets the viewport to the drawing
// area's size (the table's, or less where the window had to be made smaller), stores the index
// in the configuration. An index outside the table is taken as 0.
void MainWindow_SizeSet(int sizeIndex);
int MainWindow_SizeGet();                // index of the current size
// Outer placement for a drawing area of width x height: centred on the screen, then each value
// clamped by itself (left and top at least 2 inside the work area, the outer size at most the
// work area less 4).
WindowPlacement MainWindow_Placement(const WindowMetrics& metrics, int width, int height);
