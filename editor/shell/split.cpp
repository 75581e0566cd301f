// The split view's state, layout and pointer routing.
#include "shell/split.h"

#include "shell/configextra.h"

namespace {

struct SplitState {
    int shown;       // the split view is shown
    int half;        // SPLIT_HALF_PLAN or SPLIT_HALF_3D: where keys and the pointer act
    int captured;    // a button was held in the last frame: the half keeps the pointer
    int dragging;    // the divider follows the pointer
    int grabOffset;  // pointer x minus the divider's left edge when the drag began (pixels)
};

SplitState split = {0, SPLIT_HALF_3D, 0, 0, 0};

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

int Split_ShownGet() { return split.shown; }

void Split_ShownSet(int shown) {
    split.shown = shown ? 1 : 0;
    split.captured = 0;
    split.dragging = 0;
}

int Split_HalfGet() { return split.half; }

void Split_HalfSet(int half) { split.half = half == SPLIT_HALF_PLAN ? SPLIT_HALF_PLAN : SPLIT_HALF_3D; }

int Split_DividerGet() { return Clamp(ConfigExtra_IntGet(CONFIG_EXTRA_SPLIT_DIVIDER), 0, SPLIT_DIVIDER_MAX); }

void Split_DividerSet(int thousandths) {
    ConfigExtra_IntSet(CONFIG_EXTRA_SPLIT_DIVIDER, Clamp(thousandths, 0, SPLIT_DIVIDER_MAX));
}

int Split_DividerDraggingGet() { return split.dragging; }

SplitLayout Split_LayoutGet(int width, int height) {
    SplitLayout layout;
    layout.width = width > 0 ? width : 0;
    const int centre = static_cast<int>(static_cast<long long>(layout.width) * Split_DividerGet() / SPLIT_DIVIDER_MAX);
    int left = centre - SPLIT_DIVIDER_PIXELS / 2;
    // Each half keeps its least width; an area too narrow for both shares what it has.
    const int room = layout.width > SPLIT_DIVIDER_PIXELS ? layout.width - SPLIT_DIVIDER_PIXELS : 0;
    const int least = room >= 2 * SPLIT_HALF_MIN_PIXELS ? SPLIT_HALF_MIN_PIXELS : room / 2;
    left = Clamp(left, least, room - least);
    layout.dividerLeft = left;
    const int rightStart = left + SPLIT_DIVIDER_PIXELS < layout.width ? left + SPLIT_DIVIDER_PIXELS : layout.width;
    layout.plan = SceneRect{0, height, left, 0};
    layout.view3d = SceneRect{rightStart, height, layout.width - rightStart, 0};
    return layout;
}

int Split_HalfAt(const SplitLayout& layout, int x) {
    int half = -1;
    if (x < layout.dividerLeft) half = SPLIT_HALF_PLAN;
    if (x >= layout.dividerLeft + SPLIT_DIVIDER_PIXELS) half = SPLIT_HALF_3D;
    return half;
}

int Split_PointerStep(const SplitLayout& layout, int x, int leftPressed, int leftDown, int rightDown) {
    const int before = split.half;
    if (split.dragging) {
        if (leftDown && layout.width > 0) {
            const int centre = x - split.grabOffset + SPLIT_DIVIDER_PIXELS / 2;
            Split_DividerSet(static_cast<int>((static_cast<long long>(centre) * SPLIT_DIVIDER_MAX + layout.width / 2) /
                                              layout.width));
        } else {
            split.dragging = 0;
        }
    } else if (!split.captured) {
        const int at = Split_HalfAt(layout, x);
        if (at == -1 && leftPressed) {
            split.dragging = 1;
            split.grabOffset = x - layout.dividerLeft;
        } else if (at != -1) {
            split.half = at;
        }
    }
    split.captured = !split.dragging && (leftDown || rightDown) ? 1 : 0;
    return before == SPLIT_HALF_PLAN && split.half == SPLIT_HALF_3D ? 1 : 0;
}
