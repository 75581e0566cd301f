// The renderers Scene_Render calls by render mode, and the visible-sector search the 3D view
// runs before it draws.
#pragma once

#include "morvane/types.h"

void Draw_View3D();    // the 3D view: camera, visible-sector search, sky, sectors, sorted sprites and masked walls
void Draw_Overhead();  // textured floors of every sector seen from above, and the camera arrow
void Draw_EditView();  // the 2D edit view: grid, highlights, walls, sprites, start and camera arrows
// Lines between the pairs of world points (x and z; y ignored) as the edit view draws its walls,
// in the current colour. NOTE: texturing is the caller's.
void Draw_EditMarkLines(const Vector* ends, int count);

// The 3D view's two passes are drawn batched (1, the default) or each surface, wall and sprite
// by itself in immediate mode (0); both give the same picture. For tests and benchmarks.
void Draw_BatchedSet(int on);
int Draw_BatchedGet();
// 1 when the last batched 3D frame recorded and laid out its items pass on a second thread while
// its surface pass was drawn; 0 when it did so after the surface pass (no thread, or a texture
// only the GL could make). For tests.
int Draw_ItemsPreparedAsideGet();
// 1 when the last batched 3D frame recorded the later part of its surface pass on that thread.
int Draw_SurfaceRestPreparedAsideGet();
// The second thread is used only after a batched frame that recorded at least this many
// primitives (8192 unless set; 0: always). For tests.
void Draw_AsideMinPrimitivesSet(int primitives);

// ---- Visible-sector search (rebuilt every 3D frame) ----
constexpr int DRAW_LIST_WALL_FLAG = 16384;  // added to a wall index in the draw list
constexpr int DRAW_LIST_CAPACITY = 8192;    // entries of the draw list; appends stop here

// Walks from the camera's sector through the openings of red walls, narrowing the frustum of
// the current projection and modelview at each one; marks the sectors reached, lists their
// sprites and the masked walls passed, notes the sky, then sorts the list far to near.
// NOTE: the modelview must hold the camera transform.
void Visibility_Search();
// The search in two steps: the walk, which leaves the draw list in the order it was filled, and
// the sort far to near, done once per walk (a second call changes nothing), so the 3D view can
// sort on the thread that draws the list.
void Visibility_Walk();
void Visibility_DrawListSort();
int Visibility_SectorVisibleGet(int sector);  // 1 when the last search reached the sector
int Visibility_PortalDoneGet(int wall);       // 1 when the last search passed through the wall
int Visibility_DrawListCountGet();            // entries in the draw list
int Visibility_DrawListEntryGet(int index);   // sprite index, or wall index + DRAW_LIST_WALL_FLAG; -1 outside
