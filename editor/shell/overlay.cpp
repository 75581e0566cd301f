// The text overlay of both views.
#include "shell/overlay.h"

#include <cstdio>
#include <cstring>

#include "model/session.h"
#include "morvane/morvane.h"

namespace {

constexpr int FPS_FIELD_OFFSET = 230;  // the frame-rate text starts this far left of the right edge

// A number as the overlay writes it: 4 decimals, and a value that rounds to zero without a sign.
struct OverlayNumberText {
    char text[48];
};

OverlayNumberText OverlayNumber(double value) {
    OverlayNumberText out;
    std::snprintf(out.text, sizeof out.text, "%.4f", value);
    if (std::strcmp(out.text, "-0.0000") == 0) std::snprintf(out.text, sizeof out.text, "0.0000");
    return out;
}

}  // namespace

void Overlay_TextsGet(int idle, OverlayTexts* out) {
    Vector p;
    Position_PosGet(&p);
    std::snprintf(out->position, sizeof out->position, "Pos: %s %s %s", OverlayNumber(p.x).text, OverlayNumber(p.y).text,
                  OverlayNumber(p.z).text);
    std::snprintf(out->heading, sizeof out->heading, "Angle: %s Tilt: %s", OverlayNumber(Position_AngleGet()).text,
                  OverlayNumber(Position_TiltGet()).text);
    std::snprintf(out->sector, sizeof out->sector, "Current sector: %d", Sector_CurrentSectorGet());
    // The first frame has no previous one: 1 / 0 prints as "inf".
    if (idle) {
        std::snprintf(out->rate, sizeof out->rate, "idle");
    } else {
        std::snprintf(out->rate, sizeof out->rate, "FPS: %s", OverlayNumber(1.0 / Session_FrameTimeGet()).text);
    }
}

void Overlay_Draw(int idle) {
    OverlayTexts texts;
    Overlay_TextsGet(idle, &texts);
    Scene_DebugPrint(5, 12, texts.position);
    Scene_DebugPrint(5, 24, texts.heading);
    Scene_DebugPrint(5, 36, texts.sector);
    char text[256];
    std::snprintf(text, sizeof text, "%32s", texts.rate);
    SceneRect viewport;
    Scene_ViewportGet(&viewport);
    Scene_DebugPrint(viewport.left + viewport.right - FPS_FIELD_OFFSET, 12, text);
}
