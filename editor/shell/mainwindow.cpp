// Main window creation and the size table.
#include "shell/mainwindow.h"

#include "morvane/scene.h"
#include "shell/config.h"

namespace {

constexpr int SIZE_TABLE[WINDOW_SIZE_COUNT][2] = {{640, 480}, {800, 600}, {1024, 768}};
constexpr int WORK_AREA_MARGIN = 2;  // gap kept between the window and the work area's edges

// Zero until the first MainWindow_SizeSet, so MainWindow_SizeGet answers 0 before then.
int currentSize;  // index of the size applied last

}  // namespace

int MainWindow_Create(int sizeIndex) {
    int ok = Window_MainCreate();
    if (ok) {
        // Sizing needs the frame that Window_MainCreate made, because the metrics are read from
        // it; done before the show, the window first appears at its final size and place.
        MainWindow_SizeSet(sizeIndex);
        Window_MainShow();
    }
    return ok;
}

void MainWindow_SizeSet(int sizeIndex) {
    int index = sizeIndex >= 0 && sizeIndex < WINDOW_SIZE_COUNT ? sizeIndex : 0;
    int width = SIZE_TABLE[index][0];
    int height = SIZE_TABLE[index][1];
    WindowMetrics metrics;
    Window_MetricsGet(&metrics);
    WindowPlacement placement = MainWindow_Placement(metrics, width, height);
    Window_MainPlace(placement.x, placement.y, placement.width, placement.height, width, height);
    // The viewport is the drawing area as it came out, which a clamped window makes smaller than
    // the table's size: the pointer's pixels and the view's are then the same ones.
    int areaWidth = 0;
    int areaHeight = 0;
    Window_AreaSizeGet(&areaWidth, &areaHeight);
    if (areaWidth <= 0 || areaHeight <= 0) {
        areaWidth = width;
        areaHeight = height;
    }
    SceneRect viewport = {0, areaHeight, areaWidth, 0};
    Scene_ViewportSet(&viewport);
    Config_IntSet(CONFIG_WINDOW_SIZE, index);
    currentSize = index;
}

int MainWindow_SizeGet() { return currentSize; }

WindowPlacement MainWindow_Placement(const WindowMetrics& metrics, int width, int height) {
    WindowPlacement p;
    p.width = width + metrics.extraWidth;
    p.height = height + metrics.extraHeight;
    // Centred with the full outer size, before any clamp. On a 1024 x 768 screen that is all work
    // area, a 1024 x 768 drawing area with extras of 10 and 50 gives 1034 x 818 at (-5, -25); the
    // clamps below turn that into 1020 x 764 at (2, 2).
    p.x = metrics.screenWidth / 2 - p.width / 2;
    p.y = metrics.screenHeight / 2 - p.height / 2;
    if (p.x < metrics.workLeft + WORK_AREA_MARGIN) p.x = metrics.workLeft + WORK_AREA_MARGIN;
    if (p.y < metrics.workTop + WORK_AREA_MARGIN) p.y = metrics.workTop + WORK_AREA_MARGIN;
    if (p.width > metrics.workWidth - 2 * WORK_AREA_MARGIN) p.width = metrics.workWidth - 2 * WORK_AREA_MARGIN;
    if (p.height > metrics.workHeight - 2 * WORK_AREA_MARGIN) p.height = metrics.workHeight - 2 * WORK_AREA_MARGIN;
    return p;
}
