// SpriteRule_ family: the sprite-sector rule over any level that answers SpriteRuleLevel.
#include "world/spriterule.h"

#include <cmath>

double SpriteRule_SegmentDistance(double ax, double az, double bx, double bz, double x, double z) {
    const double ex = bx - ax;
    const double ez = bz - az;
    const double length2 = ex * ex + ez * ez;
    double t = length2 > 0.0 ? ((x - ax) * ex + (z - az) * ez) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double dx = ax + t * ex - x;
    const double dz = az + t * ez - z;
    return std::sqrt(dx * dx + dz * dz);
}

int SpriteRule_Keeps(const SpriteRuleLevel* level, int sector, double x, double z) {
    const bool valid = sector >= 0 && sector < level->sectorCount(level->user);
    return valid && (level->inside(level->user, sector, x, z) != 0 ||
                     level->wallDistance(level->user, sector, x, z) <= SPRITE_RULE_TOLERANCE_WORLD)
               ? 1
               : 0;
}

int SpriteRule_Filed(const SpriteRuleLevel* level, int stored, double x, double z) {
    if (SpriteRule_Keeps(level, stored, x, z)) return stored;
    const int count = level->sectorCount(level->user);
    int result = level->find(level->user, x, z, stored >= 0 && stored < count ? stored : -1);
    // Outside every sector: the sector with the wall nearest the point, when that wall lies
    // within the tolerance (the lowest number on a tie).
    double nearest = SPRITE_RULE_TOLERANCE_WORLD;
    const bool searching = result < 0;
    for (int s = 0; searching && s < count; ++s) {
        const double distance = level->wallDistance(level->user, s, x, z);
        if (distance < nearest || (result < 0 && distance <= nearest)) {
            nearest = distance;
            result = s;
        }
    }
    return result;
}
