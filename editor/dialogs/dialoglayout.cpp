// Stretches a dialog's control table until its controls fit their best sizes.
#include "dialogs/dialoglayout.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

namespace {

// Together these limit the extra growth to about 2.7 times (1.005 to the power 200), so the loop
// ends even when a size cannot be met.
constexpr int STRETCH_STEPS = 200;       // bound on the rounding corrections below
constexpr double STRETCH_STEP = 1.005;   // growth per correction

// A list's and a path's best sizes follow what they hold, which changes after the layout.
bool WidthBound(int kind) {
    return kind != PROPERTY_VALUE_BOX && kind != PROPERTY_READONLY_BOX && kind != PROPERTY_ENTER_BOX &&
           kind != PROPERTY_CHOICE &&
           kind != PROPERTY_CUSTOM && kind != PROPERTY_LIST && kind != PROPERTY_PATH_LABEL &&
           kind != PROPERTY_TEXT_LINES && kind != PROPERTY_AREA;
}

bool HeightBound(int kind) {
    return kind != PROPERTY_CUSTOM && kind != PROPERTY_CHOICE && kind != PROPERTY_LIST && kind != PROPERTY_TEXT_LINES &&
           kind != PROPERTY_AREA && kind != PROPERTY_SCROLL_BAR;
}

int FollowOf(const PropertyDialog* dialog, int id) {
    int follow = 0;
    for (int i = 0; i < dialog->followCount; i++) {
        if (dialog->follows[i].id == id && id != PROPERTY_ID_NONE) follow = dialog->follows[i].follow;
    }
    return follow;
}

// Pixel of a dialog-unit coordinate: edges are rounded, sizes follow from the edges, so
// neighbouring controls never gain a shared pixel by rounding.
int Edge(int units, double scale) { return static_cast<int>(std::lround(units * scale)); }

// Custom controls keep their template numbers as pixels, unscaled. For the rest, at scale 1.5 a
// control at x 3 with width 3 runs from 5 to 9, and a neighbour at x 6 starts at 9.
void Place(const PropertyDialog* dialog, double scaleX, double scaleY, const LayoutSize* best, LayoutRect* out) {
    for (int i = 0; i < dialog->count; i++) {
        const PropertyControl& c = dialog->controls[i];
        if (c.kind == PROPERTY_CUSTOM) {
            out[i] = LayoutRect{c.x, c.y, c.width, c.height};
        } else {
            int left = Edge(c.x, scaleX);
            int top = Edge(c.y, scaleY);
            int height = c.kind == PROPERTY_CHOICE ? best[i].height : Edge(c.y + c.height, scaleY) - top;
            out[i] = LayoutRect{left, top, Edge(c.x + c.width, scaleX) - left, height};
        }
    }
}

}  // namespace

// One scale per axis serves the whole dialog, so the most demanding control sets it and the
// proportions hold. It starts at the given unit and only grows. Both best and out need an entry
// for each control.
void DialogLayout_Place(const PropertyDialog* dialog, double unitX, double unitY, const LayoutSize* best,
                        LayoutRect* out, LayoutSize* client) {
    double scaleX = unitX;
    double scaleY = unitY;
    for (int i = 0; i < dialog->count; i++) {
        const PropertyControl& c = dialog->controls[i];
        // A control 40 units wide that needs 90 pixels raises a scale of 2.0 to 2.25. The width
        // test avoids dividing by zero.
        if (WidthBound(c.kind) && c.width > 0) scaleX = std::max(scaleX, best[i].width / static_cast<double>(c.width));
        if (HeightBound(c.kind) && c.height > 0) {
            scaleY = std::max(scaleY, best[i].height / static_cast<double>(c.height));
        }
    }
    // Rounded edges can still leave a control a pixel short: stretch a little more until none is.
    Place(dialog, scaleX, scaleY, best, out);
    for (int step = 0; step < STRETCH_STEPS; step++) {
        bool narrow = false;
        bool low = false;
        for (int i = 0; i < dialog->count; i++) {
            int kind = dialog->controls[i].kind;
            narrow = narrow || (WidthBound(kind) && out[i].width < best[i].width);
            low = low || (HeightBound(kind) && out[i].height < best[i].height);
        }
        if (!narrow && !low) break;
        // The axes grow separately, so a control short in width does not make the dialog taller.
        if (narrow) scaleX *= STRETCH_STEP;
        if (low) scaleY *= STRETCH_STEP;
        Place(dialog, scaleX, scaleY, best, out);
    }
    client->width = Edge(dialog->width, scaleX);
    client->height = Edge(dialog->height, scaleY);
    // Choices with their own height and unscaled custom controls can reach past the scaled dialog,
    // so the client area grows to hold them.
    for (int i = 0; i < dialog->count; i++) {
        client->width = std::max(client->width, out[i].x + out[i].width);
        client->height = std::max(client->height, out[i].y + out[i].height);
    }
}

void DialogLayout_Follow(const PropertyDialog* dialog, const LayoutRect* placed, LayoutSize placedClient,
                         LayoutSize client, LayoutRect* out) {
    const int dx = std::max(client.width - placedClient.width, 0);
    const int dy = std::max(client.height - placedClient.height, 0);
    for (int i = 0; i < dialog->count; i++) {
        const int follow = FollowOf(dialog, dialog->controls[i].id);
        LayoutRect r = placed[i];
        if (follow & PROPERTY_FOLLOW_WIDTH) r.width += dx;
        if (follow & PROPERTY_FOLLOW_HEIGHT) r.height += dy;
        if (follow & PROPERTY_FOLLOW_RIGHT) r.x += dx;
        if (follow & PROPERTY_FOLLOW_BOTTOM) r.y += dy;
        out[i] = r;
    }
}

// Rectangles that merely touch do not overlap: one spanning 0 .. 10 and one starting at 10 are
// apart. An empty rectangle overlaps nothing.
int DialogLayout_Overlap(const LayoutRect& a, const LayoutRect& b) {
    bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    return apart || a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0 ? 0 : 1;
}

// Positions come from the settings files, any int: the sums are taken in 64 bits, where they
// cannot overflow, and the result lies on the area, so it fits an int again.
void DialogLayout_PositionClamp(int* x, int* y, int width, int height, const LayoutRect* areas, int count) {
    const int64_t px = static_cast<int64_t>(*x) + std::min(20, std::max(width / 2, 0));
    const int64_t py = static_cast<int64_t>(*y) + std::min(10, std::max(height / 2, 0));
    bool visible = false;
    for (int i = 0; i < count; i++) {
        const LayoutRect& a = areas[i];
        visible = visible || (px >= a.x && px < static_cast<int64_t>(a.x) + a.width && py >= a.y &&
                              py < static_cast<int64_t>(a.y) + a.height);
    }
    if (!visible && count > 0) {
        const LayoutRect& a = areas[0];
        const int64_t right = static_cast<int64_t>(a.x) + a.width - width;
        const int64_t bottom = static_cast<int64_t>(a.y) + a.height - height;
        *x = static_cast<int>(std::max<int64_t>(a.x, std::min<int64_t>(*x, right)));
        *y = static_cast<int>(std::max<int64_t>(a.y, std::min<int64_t>(*y, bottom)));
    }
}
