// The renderers Scene_Render calls by render mode.
#pragma once

void Draw_View3D();    // the 3D view: camera, visible-sector search, sky, sectors, sorted sprites and masked walls
void Draw_Overhead();  // textured floors of every sector seen from above, and the camera arrow
void Draw_EditView();  // the 2D edit view: grid, highlights, walls, sprites, start and camera arrows
