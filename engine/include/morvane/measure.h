// Measure_ family: the library's inner steps that the benchmarks time or count on their own (the
// builders a load runs, the visible-sector search, the batched draw's counters, the texture
// cache), so that a benchmark needs nothing from the library but its public headers.
// NOTE: linked from the static archive only; libmorvane.so does not export them. Each forwards to
// the step it names and behaves exactly like it.
#pragma once

constexpr int MEASURE_PASS_SURFACES = 0;  // floors, ceilings and solid walls
constexpr int MEASURE_PASS_ITEMS = 1;     // sprites and masked walls

// ---- Geometry builders ----
// Tessellates the sector's loops into a fresh prim list.
// NOTE: the earlier list is not released; the caller keeps it and puts it back.
void Measure_SectorPrimsBuild(int sector);
void Measure_SectorOwnGeometryBuild(int sector);  // Sector_Update without the rebuild of its walls
void Measure_WallBuild(int wall);                 // the wall's quads and planes
void Measure_SpriteBuild(int sprite);             // the sprite's quad corners and plane
void Measure_SpriteTexCoordsBuild(int sprite);    // its corner texture coordinates from the flip bits

// ---- Textures ----
unsigned int Measure_TextureIdGet(int tile, int remap);  // GL texture name of the pair, 0 when none
void Measure_BindCacheReset();                           // forget the texture last bound (after foreign GL calls)

// ---- The 3D frame ----
void Measure_VisibilitySearch();           // the visible-sector search from the camera
int Measure_SectorVisibleGet(int sector);  // 1 when the last search reached the sector
int Measure_DrawListCountGet();            // entries in the last search's draw list
void Measure_BatchedSet(int on);           // 1: draw through the batches (the default); 0: call by call
int Measure_PassBatchCountGet(int pass);   // draw calls the last drawn pass (MEASURE_PASS_*) made
int Measure_PassPrimCountGet(int pass);    // primitives it recorded
