// Scene state read and written by the drawing code of the render modes.
#pragma once

int Scene_ContextActiveGet();               // 1 while a context exists (between Scene_Init and Scene_DeInit)
int Scene_InFrameGet();                     // 1 between Scene_Begin and Scene_End
int Scene_SkySeenGet();                     // a visible sector has a parallaxed surface this frame
void Scene_SkySeenSet(int seen);            // set by the visible-sector search
int Scene_SkyBaseTileGet();                 // tile of the parallaxed surface that set sky seen, -1 for none
void Scene_SkyBaseTileSet(int tile);        // set by the visible-sector search
int Scene_SkyPanelCountGet();               // number of sky panels
int Scene_SkyPanelOffsetGet(int panel);     // tile offset of a panel (0 .. count-1; 0 outside)
const double* Scene_SavedProjectionGet();   // 16 doubles, column-major, read back after each projection change
void Scene_FogRuleApply();                  // fog on only in mode 0 with lighting on, else off
void Scene_ScreenshotNumberSet(int number); // number of the next screenshot file (a run starts at 0)
