// The text overlay the frame draws over both views: position, heading, sector and frame rate.
#pragma once

// The texts; idle: this frame followed a wait of the paced loop (nothing happening), so the
// corner says "idle" instead of a rate of a few frames a second.
struct OverlayTexts {
    char position[192];  // "Pos: X Y Z"
    char heading[128];   // "Angle: A Tilt: T"
    char sector[64];     // "Current sector: N"
    char rate[64];       // "FPS: R", or "idle"
};
// Numbers with 4 decimals; one that rounds to zero is written 0.0000, never -0.0000.
void Overlay_TextsGet(int idle, OverlayTexts* out);
void Overlay_Draw(int idle);  // the texts at the view's corners
