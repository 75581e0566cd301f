// The surface picked last, with the counts of the level it was picked in.
#include "model/surfacepick.h"

#include "morvane/sector.h"
#include "morvane/wall.h"

namespace {

struct SurfacePickState {
    SurfacePick pick;
    int sectors, walls;  // the level's counts at the pick
};

SurfacePickState picked = {{SURFACE_NONE, -1}, 0, 0};

}  // namespace

void SurfacePick_Set(int kind, int index) {
    picked.pick = index < 0 ? SurfacePick{SURFACE_NONE, -1} : SurfacePick{kind, index};
    picked.sectors = Sector_NumSectorsGet();
    picked.walls = Wall_NumWallsGet();
}

SurfacePick SurfacePick_Get() {
    int same = picked.sectors == Sector_NumSectorsGet() && picked.walls == Wall_NumWallsGet();
    return same ? picked.pick : SurfacePick{SURFACE_NONE, -1};
}
