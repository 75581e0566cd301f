// Scene_ family: the GL context on the host's surface, viewport and projection per render mode,
// the frame, the overlay text and bars, coordinate conversion and screenshots.
// NOTE: every drawing call does nothing until Scene_Init has created a context.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// ---- Context and frame ----
// The library calls the GL only from the thread that calls these functions. It sets no process-wide
// policy: a host that draws many frames through a software GL keeps its frames fast by keeping freed
// memory in the heap (the program and the tools do so at start-up, common/heap_policy.h). In the
// 3D view Scene_Render records part of the frame on a second thread it starts and joins before it
// returns; that thread reads the world and the tiles and calls no GL.
MORVANE_API void Scene_Init(SceneSurface* surface);   // create the context through the host, set fixed GL state, build the font
MORVANE_API void Scene_DeInit();                      // delete the font lists and let the host destroy the context
MORVANE_API void Scene_Begin();                       // start a frame: clear the viewport's colour and depth, reset sky state and modelview
MORVANE_API void Scene_Render();                      // draw the view of the render mode (inside a frame only)
MORVANE_API void Scene_End();                         // count the frame, flush and present it through the host
MORVANE_API unsigned int Scene_FrameCountGet();       // frames ended with a context

// ---- Viewport and modes ----
MORVANE_API void Scene_ViewportGet(SceneRect* rect);  // copy of the stored viewport (right = width, top = height)
MORVANE_API void Scene_ViewportSet(SceneRect* rect);  // store it, set the GL viewport and the mode's projection
MORVANE_API int Scene_RenderModeGet();                // RenderMode value
MORVANE_API void Scene_RenderModeSet(int mode);       // store, re-apply the viewport, fog on for mode 0 with lighting
MORVANE_API int Scene_EditModeGet();                  // the program's 2D edit-mode flag
MORVANE_API void Scene_EditModeSet(int editMode);     // store the flag only
MORVANE_API int Scene_EnableLightingGet();            // distance fog in the 3D view
MORVANE_API void Scene_EnableLightingSet(int enable); // store; fog on in mode 0 when set, else off
MORVANE_API int Scene_EnableSkyGet();                 // parallax sky drawn
MORVANE_API void Scene_EnableSkySet(int enable);      // store the flag
MORVANE_API void Scene_SkyTexturesSet(int count, const int* offsets);  // sky panel tile offsets, count 1 .. 256

// ---- Overlay (window pixels, origin top-left, y down) ----
MORVANE_API void Scene_DebugPrint(int x, int y, const char* text);  // text whose baseline starts at x, y
MORVANE_API void Scene_DebugDrawBar(float x, float y, float width, float height, unsigned char red,
                                    unsigned char green, unsigned char blue);  // filled rectangle
// The tile's texture as a quad at x, y; width or height -1 uses the tile's own size.
MORVANE_API void Scene_GraphicRender(int tile, int palette, int x, int y, int width, int height);

// ---- Marks over the view ----
// Lines between the pairs of world points ends[0]-ends[1], ends[2]-ends[3], ... (count points) over
// everything drawn in the view of the render mode, in the colour given: in the 3D view through
// the last frame's camera, without depth test (a mark behind a wall shows through it); in the 2D
// views at their points' x and z as the edit view draws its walls; SCENE_MARK_LINE_PIXELS wide. Inside a frame only, after Scene_Render; modes without a view draw nothing.
constexpr int SCENE_MARK_LINE_PIXELS = 2;
MORVANE_API void Scene_MarkLinesRender(const Vector* ends, int count, unsigned char red, unsigned char green,
                                       unsigned char blue);
// As Scene_MarkLinesRender, but in the 3D view only where nothing the view drew lies in front of
// the line: each end is drawn SCENE_MARK_NEARER of its distance nearer the camera along its own
// ray, so a line on a surface shows and one behind a wall does not. The 2D views as above.
constexpr double SCENE_MARK_NEARER = 1.0 / 512.0;
MORVANE_API void Scene_MarkLinesVisibleRender(const Vector* ends, int count, unsigned char red, unsigned char green,
                                              unsigned char blue);

// ---- Coordinates ----
MORVANE_API void Scene_WorldCoordsGet(int x, int y, Vector* out);  // near-plane world point under window pixel x, y (top-left origin)
MORVANE_API void Scene_ScreenCoordsGet(const Vector* point, int* outX, int* outY);  // window x, y (y up from the bottom)

// ---- Screenshot ----
// Write the viewport to grab<NNNN>.bmp in the current directory: inside a frame the frame drawn so
// far (the back buffer), after Scene_End the frame presented (the front buffer). The number is
// the first one from the last shot's on whose name is free: no file is ever replaced. Returns the
// number written, -1 when nothing was (the reason in Scene_ScreenshotErrorGet).
MORVANE_API int Scene_DebugScreenshot();
MORVANE_API const char* Scene_ScreenshotErrorGet();  // why the last screenshot wrote nothing; "" after one that did
