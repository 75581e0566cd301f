// The 3D view's picking under the cursor.
#pragma once

#include "morvane/types.h"

// What the cursor points at.
constexpr int PICK_NONE = 0;     // nothing picked yet
constexpr int PICK_FLOOR = 1;
constexpr int PICK_CEILING = 2;
constexpr int PICK_WALL = 3;
constexpr int PICK_SPRITE = 4;  // a sprite, hit where its tile is not transparent

void Pick_Step();          // ray through the cursor, hit scan, selection while the left button is held
void Pick_Reset();         // picks -1, kind 0 (start-up and world replacement)

int Pick_SectorGet();    // sector under the cursor, -1 for none
int Pick_WallGet();      // wall under the cursor, -1 for none
int Pick_KindGet();        // PICK_NONE .. PICK_SPRITE
int Pick_SpriteGet();      // sprite under the cursor (kind PICK_SPRITE), -1 for none
// Where the ray through the cursor met the level (world units); 0 when it met nothing.
int Pick_PointGet(double* x, double* y, double* z);
void Pick_Set(int sector, int wall, int kind);  // as if the picking step had found these (tests)
void Pick_SpriteSet(int sprite);                // as if the picking step had found this sprite (tests)

// The sprite the ray from origin along the unit direction meets first within reach (world units),
// counting only the pixels of its tile that are not transparent; -1 for none. *distance is
// where along the ray it was met. Face sprites are taken as drawn, turned towards the camera.
int Pick_SpriteRayHit(const Vector* origin, const Vector* direction, double reach, double* distance);
// The sprite's quad as drawn (corners in the order of Sprite's): a face sprite turned towards
// the camera. NOTE: the sprite is one in use.
void Pick_SpriteQuadGet(int sprite, Vector corners[4]);
