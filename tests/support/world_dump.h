// The whole world read back through the accessors (and, for the derived geometry, through the
// record pointers), as a flat list of values that two states can be compared by. Independent of
// the snapshot code, so a snapshot that misses a field cannot hide it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "morvane/morvane.h"
#include "world/world.h"

// Reduces the world to one ordered list of tagged 64-bit values and finds the first position at
// which two such lists disagree. WorldDump_Take writes the counts, start and list heads, then runs
// the sector, wall and sprite walkers, which append through the small typed helpers. Nothing but
// the order of the appends gives the list its structure, so two dumps compare meaningfully only
// when taken by the same code with the same geometry setting. WorldDump_Difference relies on that
// order both to pair up values and to tell which part of a vector, plane or quad differs.
struct DumpValue {
    const char* field;  // what was read (a string literal)
    int index;          // record index, -1 for the world itself
    uint64_t bits;      // the value: integers sign-extended, doubles and floats by their bits
};

// The walkers read geometry while they append, so it must be set before the first of them runs.
// WorldDump_Difference does not look at it: a dump with derived values set against one without
// shows up as a mismatch of field names or of length.
struct WorldDump {
    std::vector<DumpValue> values;
    bool geometry;  // derived geometry included
};

// The cast keeps negative values intact: a shade of -5 is stored as 0xFFFFFFFFFFFFFFFB and comes
// back as -5 when the message casts it to int64_t.
inline void WorldDump_Int(WorldDump* d, const char* field, int index, int64_t value) {
    d->values.push_back(DumpValue{field, index, static_cast<uint64_t>(value)});
}

// Copying the bits makes the later comparison exact, with no tolerance: 0.0 and -0.0 count as
// different, while two NaNs with the same bits agree. A float argument is widened to double first,
// which loses nothing.
inline void WorldDump_Double(WorldDump* d, const char* field, int index, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(value));
    d->values.push_back(DumpValue{field, index, bits});
}

// All three components share one field name and index, so a message tells them apart by part
// number: [0] is x, [1] is y, [2] is z.
inline void WorldDump_Vector(WorldDump* d, const char* field, int index, const Vector& v) {
    WorldDump_Double(d, field, index, v.x);
    WorldDump_Double(d, field, index, v.y);
    WorldDump_Double(d, field, index, v.z);
}

// Four values in a row: parts 0 to 2 are the normal and part 3 is the distance. The pointer is
// read unchecked, so it must not be null.
inline void WorldDump_Plane(WorldDump* d, const char* field, int index, const Plane* p) {
    WorldDump_Vector(d, field, index, p->normal);
    WorldDump_Double(d, field, index, p->distance);
}

// Each corner takes five values (x, y, z, u, v), 20 for the quad. Part [13] in a message is
// therefore corner 2 (13 / 5) and its u (remainder 3).
inline void WorldDump_Quad(WorldDump* d, const char* field, int index, const WallQuad& q) {
    for (int k = 0; k < 4; k++) {
        WorldDump_Vector(d, field, index, q.corners[k]);
        WorldDump_Double(d, field, index, q.texCoords[k].u);
        WorldDump_Double(d, field, index, q.texCoords[k].v);
    }
}

// The caller keeps s below the sector count, since the record is read directly as well as through
// the accessors. Stored fields come first and derived ones last, so within one sector a changed
// property is reported before the geometry that follows from it.
inline void WorldDump_Sector(WorldDump* d, int s) {
    const Sector* r = Sector_PointerGet(s);
    WorldDump_Int(d, "sector numWalls", s, Sector_NumWallsGet(s));
    WorldDump_Int(d, "sector firstWall", s, Sector_FirstWallGet(s));
    // The order is floor height, floor slope, ceiling height, ceiling slope. Both sides use the
    // same field names, and the slope between the heights makes the part number start again at 0
    // for the ceiling.
    for (SECTOR_TYPE side : {SECTOR_FLOOR, SECTOR_CEILING}) {
        WorldDump_Int(d, "sector height", s, Sector_HeightGet(s, side));
        WorldDump_Int(d, "sector slope", s, Sector_SlopeGet(s, side));
    }
    WorldDump_Int(d, "sector floor texture", s, Sector_FloorTextureGet(s));
    WorldDump_Int(d, "sector ceiling texture", s, Sector_CeilingTextureGet(s));
    WorldDump_Int(d, "sector floor palette", s, Sector_FloorPaletteGet(s));
    WorldDump_Int(d, "sector ceiling palette", s, Sector_CeilingPaletteGet(s));
    WorldDump_Int(d, "sector floor shade", s, Sector_FloorShadeGet(s));
    WorldDump_Int(d, "sector ceiling shade", s, Sector_CeilingShadeGet(s));
    WorldDump_Int(d, "sector floor panning x", s, Sector_FloorPanningXGet(s));
    WorldDump_Int(d, "sector floor panning z", s, Sector_FloorPanningZGet(s));
    WorldDump_Int(d, "sector ceiling panning x", s, Sector_CeilingPanningXGet(s));
    WorldDump_Int(d, "sector ceiling panning z", s, Sector_CeilingPanningZGet(s));
    // The whole flag words come from the record, so a change in any bit shows, even one that no
    // accessor called here reads.
    WorldDump_Int(d, "sector floor flags", s, r->floor.flags);
    WorldDump_Int(d, "sector ceiling flags", s, r->ceiling.flags);
    WorldDump_Int(d, "sector floor parallax", s, Sector_FloorParallaxGet(s));
    WorldDump_Int(d, "sector ceiling align", s, Sector_CeilingAlignGet(s));
    WorldDump_Double(d, "sector floor fog start", s, r->floor.fogStart);
    WorldDump_Double(d, "sector floor fog end", s, r->floor.fogEnd);
    WorldDump_Double(d, "sector ceiling fog start", s, r->ceiling.fogStart);
    WorldDump_Double(d, "sector ceiling fog end", s, r->ceiling.fogEnd);
    WorldDump_Int(d, "sector visibility", s, Sector_VisibilityGet(s));
    WorldDump_Int(d, "sector lo tag", s, Sector_LoTagGet(s));
    WorldDump_Int(d, "sector hi tag", s, Sector_HiTagGet(s));
    WorldDump_Int(d, "sector extra", s, Sector_ExtraGet(s));
    if (d->geometry) {
        WorldDump_Plane(d, "sector first wall plane", s, &r->firstWallPlane);
        WorldDump_Plane(d, "sector floor plane", s, &r->floorPlane);
        WorldDump_Plane(d, "sector ceiling plane", s, &r->ceilingPlane);
        // The count goes in ahead of the prims, so a different triangulation size is reported as
        // such and not as a confusing mismatch further on. The vertex count of each prim does the
        // same for its vertices.
        WorldDump_Int(d, "sector prim count", s, r->primCount);
        for (int p = 0; p < r->primCount; p++) {
            const Prim* prim = &r->prims[p];
            WorldDump_Int(d, "sector prim type", s, prim->type);
            WorldDump_Int(d, "sector prim vertices", s, prim->vertexCount);
            for (int v = 0; v < prim->vertexCount; v++) {
                WorldDump_Vector(d, "sector prim floor vertex", s, prim->floorVertices[v]);
                WorldDump_Vector(d, "sector prim ceiling vertex", s, prim->ceilingVertices[v]);
                WorldDump_Double(d, "sector prim floor u", s, prim->floorTexCoords[v].u);
                WorldDump_Double(d, "sector prim floor v", s, prim->floorTexCoords[v].v);
                WorldDump_Double(d, "sector prim ceiling u", s, prim->ceilingTexCoords[v].u);
                WorldDump_Double(d, "sector prim ceiling v", s, prim->ceilingTexCoords[v].v);
            }
        }
        const int first = Sector_FirstWallGet(s);
        // A sector without walls may hold a first wall of -1 or one past the wall count, so the
        // sample point is taken only when that wall exists.
        if (first >= 0 && first < Wall_NumWallsGet()) {
            // Sampling away from the corner tests the height calculation itself and not just the
            // stored planes: a first point at (16, 0) is sampled at (19, 5).
            const double x = Wall_PointXGet(first) + 3.0;
            const double z = Wall_PointZGet(first) + 5.0;
            WorldDump_Double(d, "sector floor y at a point", s, Sector_FloorYPosGet(s, x, z));
            WorldDump_Double(d, "sector ceiling y at a point", s, Sector_CeilingYPosGet(s, x, z));
        }
    }
}

inline void WorldDump_Wall(WorldDump* d, int w) {
    const Wall* r = Wall_PointerGet(w);
    WorldDump_Double(d, "wall point x", w, Wall_PointXGet(w));
    WorldDump_Double(d, "wall point z", w, Wall_PointZGet(w));
    WorldDump_Int(d, "wall next point", w, Wall_NextPointGet(w));
    WorldDump_Int(d, "wall next wall", w, Wall_NextWallGet(w));
    WorldDump_Int(d, "wall next sector", w, Wall_NextSectorGet(w));
    WorldDump_Int(d, "wall texture top", w, Wall_TextureTopGet(w));
    WorldDump_Int(d, "wall texture bottom", w, Wall_TextureBottomGet(w));
    WorldDump_Int(d, "wall texture mask", w, Wall_TextureMaskGet(w));
    WorldDump_Int(d, "wall palette top", w, Wall_PaletteTopGet(w));
    WorldDump_Int(d, "wall palette bottom", w, Wall_PaletteBottomGet(w));
    WorldDump_Int(d, "wall shade", w, Wall_ShadeGet(w));
    WorldDump_Double(d, "wall fog start", w, r->fogStart);
    WorldDump_Double(d, "wall fog end", w, r->fogEnd);
    WorldDump_Int(d, "wall panning x", w, Wall_PanningXGet(w));
    WorldDump_Int(d, "wall panning y", w, Wall_PanningYGet(w));
    WorldDump_Int(d, "wall repeat x", w, Wall_RepeatXGet(w));
    WorldDump_Int(d, "wall repeat y", w, Wall_RepeatYGet(w));
    WorldDump_Int(d, "wall flags", w, r->flags);
    WorldDump_Int(d, "wall translucence", w, Wall_TranslucenceGet(w));
    WorldDump_Int(d, "wall lo tag", w, Wall_LoTagGet(w));
    WorldDump_Int(d, "wall hi tag", w, Wall_HiTagGet(w));
    WorldDump_Int(d, "wall extra", w, Wall_ExtraGet(w));
    WorldDump_Int(d, "wall previous point", w, Wall_PrevPointGet(w));
    WorldDump_Int(d, "wall sector", w, Wall_SectorGet(w));
    // All three quads are compared whatever the wall's links are, so each must match bit for bit
    // even on a wall without a neighbour.
    if (d->geometry) {
        WorldDump_Vector(d, "wall floor point", w, r->floorPoint);
        WorldDump_Vector(d, "wall ceiling point", w, r->ceilingPoint);
        WorldDump_Quad(d, "wall upper quad", w, r->upperQuad);
        WorldDump_Quad(d, "wall middle quad", w, r->middleQuad);
        WorldDump_Quad(d, "wall lower quad", w, r->lowerQuad);
        WorldDump_Plane(d, "wall plane", w, Wall_PlaneGet(w));
    }
}

// Runs for free slots too, so what a deleted sprite leaves in its stored fields is part of the
// comparison.
inline void WorldDump_Sprite(WorldDump* d, int p) {
    const Sprite* r = Sprite_PointerGet(p);
    WorldDump_Vector(d, "sprite position", p, *Sprite_PosGet(p));
    WorldDump_Double(d, "sprite angle", p, Sprite_AngleGet(p));
    WorldDump_Int(d, "sprite rotate type", p, Sprite_RotateTypeGet(p));
    WorldDump_Int(d, "sprite repeat x", p, Sprite_RepeatXGet(p));
    WorldDump_Int(d, "sprite repeat y", p, Sprite_RepeatYGet(p));
    WorldDump_Int(d, "sprite offset x", p, Sprite_OffsetXGet(p));
    WorldDump_Int(d, "sprite offset y", p, Sprite_OffsetYGet(p));
    WorldDump_Int(d, "sprite texture", p, Sprite_TextureGet(p));
    WorldDump_Int(d, "sprite palette", p, Sprite_PaletteGet(p));
    WorldDump_Int(d, "sprite shade", p, Sprite_ShadeGet(p));
    WorldDump_Int(d, "sprite flags", p, r->flags);
    WorldDump_Int(d, "sprite centred", p, Sprite_CentredGet(p));
    WorldDump_Int(d, "sprite translucence", p, Sprite_TranslucenceGet(p));
    WorldDump_Int(d, "sprite clip distance", p, Sprite_ClipDistanceGet(p));
    WorldDump_Int(d, "sprite owner", p, Sprite_OwnerGet(p));
    WorldDump_Int(d, "sprite velocity x", p, Sprite_VelocityXGet(p));
    WorldDump_Int(d, "sprite velocity y", p, Sprite_VelocityYGet(p));
    WorldDump_Int(d, "sprite velocity z", p, Sprite_VelocityZGet(p));
    WorldDump_Int(d, "sprite lo tag", p, Sprite_LoTagGet(p));
    WorldDump_Int(d, "sprite hi tag", p, Sprite_HiTagGet(p));
    WorldDump_Int(d, "sprite extra", p, Sprite_ExtraGet(p));
    WorldDump_Int(d, "sprite sector", p, Sprite_SectorGet(p));
    WorldDump_Int(d, "sprite status", p, Sprite_StatusGet(p));
    // The links in both directions, together with the list heads from WorldDump_Take, pin down the
    // exact order of each list and not only which sprites are in it.
    WorldDump_Int(d, "sprite next in sector", p, Sprite_NextSpriteGet(p));
    WorldDump_Int(d, "sprite previous in sector", p, Sprite_PrevSpriteGet(p));
    SpriteListLinks links;
    Sprite_ListLinksGet(p, &links);
    WorldDump_Int(d, "sprite next in status", p, links.nextStatus);
    WorldDump_Int(d, "sprite previous in status", p, links.prevStatus);
    // The quad of a free slot is whatever its last use left; only sprites in use are drawn.
    if (d->geometry && Sprite_SectorGet(p) != MAX_SECTORS) {
        WorldDump_Plane(d, "sprite plane", p, Sprite_PlaneGet(p));
        for (int k = 0; k < 4; k++) {
            WorldDump_Vector(d, "sprite corner", p, r->corners[k]);
            WorldDump_Double(d, "sprite u", p, r->texCoords[k].u);
            WorldDump_Double(d, "sprite v", p, r->texCoords[k].v);
        }
    }
}

// Sectors and walls up to their counts, every sprite slot, every list head and the start.
inline WorldDump WorldDump_Take(bool geometry) {
    WorldDump d;
    d.geometry = geometry;
    // Only a reservation to avoid repeated regrowth, not a limit. At 24 bytes a value on a 64-bit
    // platform, 1200000 values take about 29 MB.
    d.values.reserve(geometry ? 1200000 : 600000);
    // Counts come first, so an added or lost record is named directly before the shifted values
    // after it can mismatch.
    WorldDump_Int(&d, "sector count", -1, Sector_NumSectorsGet());
    WorldDump_Int(&d, "wall count", -1, Wall_NumWallsGet());
    WorldDump_Int(&d, "sprite count", -1, Sprite_NumSpritesGet());
    // The current sector is compared as well, so an edit that moves it makes two dumps differ even
    // if the level's records agree.
    WorldDump_Int(&d, "current sector", -1, Sector_CurrentSectorGet());
    WorldDump_Int(&d, "start sector", -1, Sector_StartSectorGet());
    Vector start;
    Position_StartPosGet(&start);
    WorldDump_Vector(&d, "start position", -1, start);
    WorldDump_Double(&d, "start angle", -1, Position_StartAngleGet());
    // The bound is inclusive because MAX_SECTORS is itself used as a sector number: it is the one
    // that free sprite slots carry.
    for (int i = 0; i <= MAX_SECTORS; i++) {
        WorldDump_Int(&d, "sector list head", i, Sprite_SectorHeadSpriteGet(i));
        WorldDump_Int(&d, "status list head", i, Sprite_StatusHeadSpriteGet(i));
    }
    for (int s = 0; s < Sector_NumSectorsGet(); s++) WorldDump_Sector(&d, s);
    for (int w = 0; w < Wall_NumWallsGet(); w++) WorldDump_Wall(&d, w);
    for (int p = 0; p < MAX_SPRITES; p++) WorldDump_Sprite(&d, p);
    return d;
}

// Empty when both dumps agree; otherwise the first difference.
inline std::string WorldDump_Difference(const WorldDump& expected, const WorldDump& actual) {
    std::string result;
    // Only the common length is walked; a difference in length alone is handled after the loop.
    const size_t n = expected.values.size() < actual.values.size() ? expected.values.size() : actual.values.size();
    for (size_t i = 0; i < n && result.empty(); i++) {
        const DumpValue& e = expected.values[i];
        const DumpValue& a = actual.values[i];
        // Names are compared by content because equal string literals need not share an address.
        // Checking name and index as well as bits catches lists that have slipped against each
        // other, such as after an extra prim.
        if (std::strcmp(e.field, a.field) != 0 || e.index != a.index || e.bits != a.bits) {
            // An entry does not record whether it was an integer or a double, so the message shows
            // both readings and the field name tells which one counts. The double 1.0 prints as
            // 4607182418800017408 (1.000000), the integer 5 as 5 (0.000000).
            double ed = 0.0;
            double ad = 0.0;
            std::memcpy(&ed, &e.bits, sizeof(ed));
            std::memcpy(&ad, &a.bits, sizeof(ad));
            // Which value of the field this is, for fields of several values (vectors, quads, prims).
            size_t part = 0;
            // Counts back over the unbroken run of entries with the same name and index. If the z
            // of the start position differs, x and y precede it, so part becomes 2.
            while (part < i && std::strcmp(expected.values[i - part - 1].field, e.field) == 0 &&
                   expected.values[i - part - 1].index == e.index) {
                part++;
            }
            // The actual side prints its own field and index, since these differ from the expected
            // ones when the lists have slipped.
            result = std::string(e.field) + " " + std::to_string(e.index) + " [" + std::to_string(part) + "]: expected " +
                     std::to_string(static_cast<int64_t>(e.bits)) + " (" + std::to_string(ed) + "), got " +
                     a.field + " " + std::to_string(a.index) + " = " + std::to_string(static_cast<int64_t>(a.bits)) +
                     " (" + std::to_string(ad) + ")";
        }
    }
    // Reached when one list is a prefix of the other, as when an empty dump is compared with a
    // taken one.
    if (result.empty() && expected.values.size() != actual.values.size()) {
        result = "dumps of " + std::to_string(expected.values.size()) + " and " +
                 std::to_string(actual.values.size()) + " values";
    }
    return result;
}
