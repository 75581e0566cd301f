// The inner steps the benchmarks measure, each forwarded to the family that owns it.
#include "morvane/measure.h"

#include "geometry/geometry.h"
#include "resources/texture.h"
#include "scene/batch.h"
#include "scene/draw.h"

// Measure_PassBatchCountGet and Measure_PassPrimCountGet cast the caller's number straight to
// BatchPassKind, which works only while both sets of constants agree. Renumbering either one stops
// the build here instead of making a benchmark read the wrong pass.
static_assert(MEASURE_PASS_SURFACES == BATCH_PASS_SURFACES && MEASURE_PASS_ITEMS == BATCH_PASS_ITEMS,
              "the pass numbers are the batch's own");

void Measure_SectorPrimsBuild(int sector) { Sector_InitPrims(sector); }

void Measure_SectorOwnGeometryBuild(int sector) { Sector_OwnGeometryBuild(sector); }

void Measure_WallBuild(int wall) { Wall_Build(wall); }

void Measure_SpriteBuild(int sprite) { Sprite_Build(sprite); }

void Measure_SpriteTexCoordsBuild(int sprite) { Sprite_TexCoordsBuild(sprite); }

unsigned int Measure_TextureIdGet(int tile, int remap) { return ARTFile_TextureIdGet(tile, remap); }

void Measure_BindCacheReset() { ARTFile_BindCacheReset(); }

void Measure_VisibilitySearch() { Visibility_Search(); }

int Measure_SectorVisibleGet(int sector) { return Visibility_SectorVisibleGet(sector); }

int Measure_DrawListCountGet() { return Visibility_DrawListCountGet(); }

void Measure_BatchedSet(int on) { Draw_BatchedSet(on); }

// The cast does not check the range, so pass has to be MEASURE_PASS_SURFACES, MEASURE_PASS_ITEMS
// or another value that BatchPassKind defines.
int Measure_PassBatchCountGet(int pass) { return Batch_LastPassBatchCountGet(static_cast<BatchPassKind>(pass)); }

int Measure_PassPrimCountGet(int pass) { return Batch_LastPassPrimCountGet(static_cast<BatchPassKind>(pass)); }
