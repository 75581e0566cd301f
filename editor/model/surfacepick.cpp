// The surface picked last.
#include "model/surfacepick.h"

namespace {

SurfacePick picked = {SURFACE_NONE, -1};

}  // namespace

void SurfacePick_Set(int kind, int index) { picked = index < 0 ? SurfacePick{SURFACE_NONE, -1} : SurfacePick{kind, index}; }

SurfacePick SurfacePick_Get() { return picked; }
