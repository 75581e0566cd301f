// Placing the controls of a dialog's table in pixels. Dialog units are converted with the dialog
// font's units, then both axes are stretched (each by one factor) until every control is at
// least its best size, so a toolkit whose controls are taller or wider than the layout's
// font assumed neither overlaps nor clips them. Positions scale with sizes, so controls that
// do not overlap in dialog units do not overlap in pixels.
#pragma once

#include "dialogs/propertydialogs.h"

struct LayoutSize {
    int width;
    int height;
};

struct LayoutRect {
    int x;
    int y;
    int width;
    int height;
};

// unitX, unitY: pixels per dialog unit of the dialog's font (> 0). best: one entry per control,
// the toolkit's best size. Edit boxes and drop-down lists are held to their best height only
// (their best width is a default, not a need), path labels likewise, list boxes to neither
// (their best sizes follow their entries); a drop-down list is as tall as its best height;
// custom controls keep their own pixel rectangle. out: one rectangle per control; client: the
// client size holding the template's area and every control.
void DialogLayout_Place(const PropertyDialog* dialog, double unitX, double unitY, const LayoutSize* best,
                        LayoutRect* out, LayoutSize* client);

// A resizable window's controls at a new client size: placed and placedClient are what
// DialogLayout_Place gave; each control the table's follows name grows or moves by the amount the
// client grew past placedClient (never less than it), the others stay. out: one rectangle per control.
void DialogLayout_Follow(const PropertyDialog* dialog, const LayoutRect* placed, LayoutSize placedClient,
                         LayoutSize client, LayoutRect* out);

// 1 when the two rectangles share at least one pixel.
int DialogLayout_Overlap(const LayoutRect& a, const LayoutRect& b);

// A restored window position kept on screen: x, y stay when a point of the window's caption
// (10 pixels down, 20 in) lies on one of the displays' areas; otherwise the window is moved into
// the first area (the primary display), as far inside as its size allows.
void DialogLayout_PositionClamp(int* x, int* y, int width, int height, const LayoutRect* areas, int count);
