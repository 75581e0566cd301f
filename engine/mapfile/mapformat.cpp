// Level file layout: decoding with the checks that keep the loader inside its stores, and encoding.
#include "mapfile/mapformat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "resources/reader.h"

namespace {

// Bounded little-endian writer; once out of room it writes nothing more.
struct MapWriter {
    unsigned char* data;
    size_t capacity;
    // Stays at or below capacity, so capacity - position is the room left and cannot wrap around.
    size_t position;
    // Sticky: once set, later writes are skipped, so a caller can issue a whole run of writes and
    // test it once at the end.
    int failed;
};

// Stores the low count bytes of value, least significant first: 0x1234 with count 2 becomes 34 12.
// A value that does not fit in full is not started, so no field is ever left half written.
void MapWriter_Bytes(MapWriter* writer, uint32_t value, int count) {
    // Comparing with the remaining room, rather than adding count to position, keeps the test free
    // of overflow.
    if (writer->failed || static_cast<size_t>(count) > writer->capacity - writer->position) {
        writer->failed = 1;
    } else {
        for (int i = 0; i < count; ++i) {
            writer->data[writer->position++] = static_cast<unsigned char>(value >> (8 * i));
        }
    }
}

// The signed helpers cast to the unsigned type of the same width first, which keeps the bit
// pattern: an int16_t of -2 becomes 0xFFFE and is stored as FE FF.
void MapWriter_I8(MapWriter* writer, int8_t value) { MapWriter_Bytes(writer, static_cast<uint8_t>(value), 1); }
void MapWriter_U8(MapWriter* writer, uint8_t value) { MapWriter_Bytes(writer, value, 1); }
void MapWriter_I16(MapWriter* writer, int16_t value) { MapWriter_Bytes(writer, static_cast<uint16_t>(value), 2); }
void MapWriter_I32(MapWriter* writer, int32_t value) { MapWriter_Bytes(writer, static_cast<uint32_t>(value), 4); }

// Formats a refusal text for the caller. A null buffer or a size of 0 means the text is not
// wanted; otherwise vsnprintf cuts it to fit and terminates it.
void MapFormat_Reason(char* reason, size_t reasonSize, const char* format, ...) {
    if (reason != nullptr && reasonSize > 0) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(reason, reasonSize, format, args);
        va_end(args);
    }
}

// The order of these reads is the file layout, and the widths add up to the 40 bytes of
// MAPFILE_SECTOR_BYTES. A field added or moved here must change in MAPFile_LevelEncode and in that
// constant too, or the records after it are read from the wrong offset. Read results are not
// tested here, because MapFormat_CountRead has already made sure the bytes are there.
void MapFormat_SectorRead(Reader* r, MapFileSector* s) {
    Reader_I16(r, &s->firstWall);
    Reader_I16(r, &s->numWalls);
    Reader_I32(r, &s->ceilingZ);
    Reader_I32(r, &s->floorZ);
    Reader_I16(r, &s->ceilingStat);
    Reader_I16(r, &s->floorStat);
    Reader_I16(r, &s->ceilingTile);
    Reader_I16(r, &s->ceilingSlope);
    Reader_I8(r, &s->ceilingShade);
    Reader_I8(r, &s->ceilingPalette);
    Reader_U8(r, &s->ceilingPanningX);
    Reader_U8(r, &s->ceilingPanningY);
    Reader_I16(r, &s->floorTile);
    Reader_I16(r, &s->floorSlope);
    Reader_I8(r, &s->floorShade);
    Reader_I8(r, &s->floorPalette);
    Reader_U8(r, &s->floorPanningX);
    Reader_U8(r, &s->floorPanningY);
    Reader_I8(r, &s->visibility);
    Reader_U8(r, &s->filler);
    Reader_I16(r, &s->loTag);
    Reader_I16(r, &s->hiTag);
    Reader_I16(r, &s->extra);
}

// Takes 32 bytes, matching MAPFILE_WALL_BYTES: two 4-byte coordinates, six 2-byte fields, six
// single bytes and three more 2-byte fields. The wall loop of MAPFile_LevelEncode writes the same
// sequence.
void MapFormat_WallRead(Reader* r, MapFileWall* w) {
    Reader_I32(r, &w->x);
    Reader_I32(r, &w->y);
    Reader_I16(r, &w->nextPoint);
    Reader_I16(r, &w->nextWall);
    Reader_I16(r, &w->nextSector);
    Reader_I16(r, &w->stat);
    Reader_I16(r, &w->tile);
    Reader_I16(r, &w->maskTile);
    Reader_I8(r, &w->shade);
    Reader_I8(r, &w->palette);
    Reader_U8(r, &w->repeatX);
    Reader_U8(r, &w->repeatY);
    Reader_U8(r, &w->panningX);
    Reader_U8(r, &w->panningY);
    Reader_I16(r, &w->loTag);
    Reader_I16(r, &w->hiTag);
    Reader_I16(r, &w->extra);
}

// Takes 44 bytes, matching MAPFILE_SPRITE_BYTES, in the sequence the sprite loop of
// MAPFile_LevelEncode writes.
void MapFormat_SpriteRead(Reader* r, MapFileSprite* p) {
    Reader_I32(r, &p->x);
    Reader_I32(r, &p->y);
    Reader_I32(r, &p->z);
    Reader_I16(r, &p->stat);
    Reader_I16(r, &p->tile);
    Reader_I8(r, &p->shade);
    Reader_I8(r, &p->palette);
    Reader_I8(r, &p->clipDistance);
    Reader_U8(r, &p->filler);
    Reader_U8(r, &p->repeatX);
    Reader_U8(r, &p->repeatY);
    Reader_I8(r, &p->offsetX);
    Reader_I8(r, &p->offsetY);
    Reader_I16(r, &p->sector);
    Reader_I16(r, &p->status);
    Reader_I16(r, &p->angle);
    Reader_I16(r, &p->owner);
    Reader_I16(r, &p->velocityX);
    Reader_I16(r, &p->velocityY);
    Reader_I16(r, &p->velocityZ);
    Reader_I16(r, &p->loTag);
    Reader_I16(r, &p->hiTag);
    Reader_I16(r, &p->extra);
}

// Reads a record count and checks it against its store and against the bytes left for the
// records and everything that must follow them. 1 when the count is usable.
int MapFormat_CountRead(Reader* r, const char* what, int capacity, size_t recordBytes, size_t trailerBytes,
                        int32_t* count, char* reason, size_t reasonSize) {
    int ok = 0;
    int16_t value = 0;
    if (!Reader_I16(r, &value)) {
        MapFormat_Reason(reason, reasonSize, "the file ends after %zu bytes, before the count of %s",
                         r->size, what);
    } else if (value < 0) {
        // Negative counts must be turned away before the size computation below, where the cast to
        // size_t would make them huge.
        MapFormat_Reason(reason, reasonSize, "this level has %d %s; a count cannot be negative", value, what);
    } else if (value > capacity) {
        MapFormat_Reason(reason, reasonSize, "this level has %d %s; Morvane holds at most %d", value, what,
                         capacity);
    } else {
        // The position already includes the count itself. For one sector in a file that is 22 + 40
        // + 2 = 64 bytes: header and count, one record, and the wall count that follows.
        size_t need = Reader_PositionGet(r) + recordBytes * static_cast<size_t>(value) + trailerBytes;
        if (r->size < need) {
            MapFormat_Reason(reason, reasonSize, "the file ends after %zu bytes, but its %d %s need at least %zu",
                             r->size, value, what, need);
        } else {
            *count = value;
            // The caller's count is written only on success, so after a refusal it keeps the 0
            // that MAPFile_LevelDecode put there.
            ok = 1;
        }
    }
    return ok;
}

// Whether the file point x, y lies inside the sector, by the rule of the sector location (even
// and odd crossings of a ray towards +x, each edge over the half-open range of its y, a point on
// a boundary facing +x or +y inside). The sector's walls and next points are checked already.
int MapFormat_SectorHolds(const MapFileLevel* level, const MapFileSector* s, double x, double y) {
    int crossings = 0;
    for (int32_t j = s->firstWall; j < s->firstWall + s->numWalls; ++j) {
        const MapFileWall* a = &level->walls[j];
        const MapFileWall* b = &level->walls[a->nextPoint];
        // Coordinates go to double before any subtraction, since the difference of two int32_t
        // values can overflow.
        const double xa = a->x, ya = a->y, xb = b->x, yb = b->y;
        const double yLow = ya < yb ? ya : yb;
        const double yHigh = ya < yb ? yb : ya;
        const double xHigh = xa < xb ? xb : xa;
        // Leaving out the lower end and taking in the upper one makes a corner shared by two edges
        // count once. A horizontal edge has yLow equal to yHigh and never passes, so the division
        // below cannot be by zero. The test on xHigh drops edges wholly to the left of the point.
        if (yLow < y && y <= yHigh && x <= xHigh) {
            // For a vertical edge the xHigh test has already decided. Otherwise the edge's x at
            // height y is interpolated: from (0, 0) to (10, 20) at y = 5 it is 2.5, so a point
            // with x = 2 counts a crossing and one with x = 3 does not.
            if (xa == xb || xa + (xb - xa) * (y - ya) / (yb - ya) >= x) crossings++;
        }
    }
    // An odd count means inside. In a square from 0 to 10, the point (5, 5) crosses only the right
    // edge and gives 1; (0, 5) lies on the left edge, crosses both sides and gives 0.
    return crossings & 1;
}

// Index checks on a fully read level: everything the loader follows must stay in the stores.
// Half-set links and a start sector outside the level's sectors are repaired and warned about.
int MapFormat_LevelCheck(MapFileLevel* level, char* reason, size_t reasonSize, MapFileWarnings* warnings) {
    // Every loop below also tests ok, so checking stops at the first fault and reason keeps the
    // text of that one.
    int ok = 1;
    const int32_t S = level->numSectors;
    const int32_t W = level->numWalls;
    // Without sectors there is nothing to repair the start sector to, so a number outside the
    // store refuses the level here, whereas a level with sectors gets a replacement further down.
    if (S == 0 && (level->startSector < -1 || level->startSector >= MAX_SECTORS)) {
        MapFormat_Reason(reason, reasonSize, "start sector %d lies outside the sector store (0 .. %d)",
                         level->startSector, MAX_SECTORS - 1);
        ok = 0;
    }
    for (int32_t i = 0; ok && i < S; ++i) {
        const MapFileSector* s = &level->sectors[i];
        const int32_t first = s->firstWall;
        const int32_t count = s->numWalls;
        if (count < 0) {
            MapFormat_Reason(reason, reasonSize, "sector %d: wall count %d is negative", i, count);
            ok = 0;
        } else if (count == 0 && (first < -1 || first >= MAX_WALLS)) {
            // -1 is "no wall": a sector made empty by the editor saves that way and must load again.
            MapFormat_Reason(reason, reasonSize, "sector %d: first wall %d lies outside the wall store (0 .. %d)", i,
                             first, MAX_WALLS - 1);
            ok = 0;
        } else if (count > 0 && (first < 0 || first + count > W)) {
            MapFormat_Reason(reason, reasonSize, "sector %d: walls %d .. %d are not walls of this level (it has %d)",
                             i, first, first + count - 1, W);
            ok = 0;
        }
        // An empty sector is skipped, as its first wall may be -1 or lie beyond the walls that
        // were read.
        for (int32_t j = first; ok && count > 0 && j < first + count; ++j) {
            MapFileWall* w = &level->walls[j];
            // The next point must stay within the same sector's range, which is stricter than
            // being a wall of the level. MapFormat_SectorHolds relies on it when it fetches the
            // far end of an edge.
            if (w->nextPoint < first || w->nextPoint >= first + count) {
                MapFormat_Reason(reason, reasonSize, "wall %d: next point %d is not a wall of sector %d (walls %d .. %d)",
                                 j, w->nextPoint, i, first, first + count - 1);
                ok = 0;
            } else if (w->nextWall != -1 && (w->nextWall < 0 || w->nextWall >= W)) {
                MapFormat_Reason(reason, reasonSize, "wall %d: next wall %d is not a wall of this level (it has %d)", j,
                                 w->nextWall, W);
                ok = 0;
            } else if (w->nextSector != -1 && (w->nextSector < 0 || w->nextSector >= S)) {
                MapFormat_Reason(reason, reasonSize,
                                 "wall %d: next sector %d is not a sector of this level (it has %d)", j, w->nextSector,
                                 S);
                ok = 0;
            } else if ((w->nextWall == -1) != (w->nextSector == -1)) {
                // Both indices lie in the level, so nothing reads outside; the wall is made one-sided.
                MAPFile_WarningAdd(warnings,
                               "wall %d: next wall %d and next sector %d were not both set; the wall is one-sided now", j,
                               w->nextWall, w->nextSector);
                // Cleared only after the warning, which quotes the old values. Next wall 12 with
                // next sector -1, for instance, ends as -1 and -1.
                w->nextWall = -1;
                w->nextSector = -1;
            }
        }
    }
    // -1 is no start sector: a level whose start position lies in no sector saves that way.
    if (ok && S > 0 && (level->startSector < -1 || level->startSector >= S)) {
        // This search comes after the loop over all sectors because it follows wall ranges and
        // next points, which are known to be in range only once that loop has passed.
        int32_t holder = -1;
        // Ends at the first sector that holds the point, so the lowest index wins if several do.
        for (int32_t i = 0; holder < 0 && i < S; ++i) {
            // The wall count is tested first so that empty sectors are never taken as the holder.
            if (level->sectors[i].numWalls > 0 &&
                MapFormat_SectorHolds(level, &level->sectors[i], level->startX, level->startY)) {
                holder = i;
            }
        }
        MAPFile_WarningAdd(warnings,
                       "start sector %d is not a sector of this level (it has %d); the start sector is now %d, %s",
                       level->startSector, S, holder >= 0 ? holder : 0,
                       holder >= 0 ? "the sector holding the start position" : "as no sector holds the start position");
        // The cast loses nothing, because the sector count itself was read from a 16-bit field.
        level->startSector = static_cast<int16_t>(holder >= 0 ? holder : 0);
    }
    // With sectors, a sprite naming none of them is filed by the loader; without, it keeps a
    // sector of the store.
    for (int32_t j = 0; ok && S == 0 && j < level->numSprites; ++j) {
        // Reached only for a level without sectors, where a sprite's sector number is held against
        // the size of the store instead of the level's count.
        const int32_t sector = level->sprites[j].sector;
        if (sector < 0 || sector >= MAX_SECTORS) {
            MapFormat_Reason(reason, reasonSize, "sprite %d: sector %d lies outside the sector store (0 .. %d)", j,
                             sector, MAX_SECTORS - 1);
            ok = 0;
        }
    }
    return ok;
}

}  // namespace

// Formats the line into a local buffer first, so its length is known before deciding whether it is
// stored or merely counted. Lines longer than that buffer are cut, and a null warnings drops the
// repair silently.
void MAPFile_WarningAdd(MapFileWarnings* warnings, const char* format, ...) {
    // Room is kept for the line that counts the repairs left out.
    constexpr size_t TAIL_ROOM = 64;
    if (warnings != nullptr) {
        char line[MAPFILE_REASON_SIZE];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof(line), format, args);
        va_end(args);
        size_t needed = std::strlen(line) + (warnings->length > 0 ? 1 : 0);
        // Once one line has been left out, all later ones are only counted, even short ones that
        // would fit. The text is therefore an unbroken list of the first repairs, and the closing
        // count covers the rest.
        if (warnings->unlisted == 0 && warnings->length + needed + TAIL_ROOM < sizeof(warnings->text)) {
            if (warnings->length > 0) warnings->text[warnings->length++] = '\n';
            // The terminator is copied too but not added to length, so the next line overwrites
            // it. With length 100 and a line of 50 characters, the newline goes to 100, the line
            // to 101 .. 150, and length becomes 151.
            std::memcpy(warnings->text + warnings->length, line, std::strlen(line) + 1);
            warnings->length += std::strlen(line);
        } else {
            warnings->unlisted++;
        }
    }
}

// Call it once per load, after the last warning has been added: unlisted is not reset, so another
// call would append the closing line again.
void MAPFile_WarningsFinish(MapFileWarnings* warnings) {
    if (warnings != nullptr && warnings->unlisted > 0) {
        // Even with a ten-digit count this line takes under 30 bytes, well within the tail room
        // that MAPFile_WarningAdd keeps free.
        std::snprintf(warnings->text + warnings->length, sizeof(warnings->text) - warnings->length,
                      "%sand %d more repairs", warnings->length > 0 ? "\n" : "", warnings->unlisted);
        warnings->length = std::strlen(warnings->text);
    }
}

// Works in file order: header, then each count followed by its records, and the index checks last.
// Any refusal turns ok to 0, which skips the steps after it. The level is filled in place, so
// after a refusal it may hold part of the new file and must not be used.
int MAPFile_LevelDecode(const unsigned char* data, size_t size, MapFileLevel* level, char* reason, size_t reasonSize,
                        MapFileWarnings* warnings) {
    int ok = 0;
    if (warnings != nullptr) {
        warnings->text[0] = '\0';
        warnings->length = 0;
        warnings->unlisted = 0;
    }
    Reader r = Reader_Make(data, size);
    // Zeroed before anything can fail, so a file refused early does not leave the counts of a
    // previously decoded level behind.
    level->numSectors = 0;
    level->numWalls = 0;
    level->numSprites = 0;
    if (size < MAPFILE_HEADER_BYTES) {
        MapFormat_Reason(reason, reasonSize, "the file ends after %zu bytes, inside the %zu-byte header", size,
                         MAPFILE_HEADER_BYTES);
    } else {
        // The version is stored without being compared with anything; the header comes to four
        // 4-byte and two 2-byte fields, 20 bytes in all.
        Reader_I32(&r, &level->version);
        Reader_I32(&r, &level->startX);
        Reader_I32(&r, &level->startY);
        Reader_I32(&r, &level->startZ);
        Reader_I16(&r, &level->startAngle);
        Reader_I16(&r, &level->startSector);
        // Each count is checked with the room its records and the later counts need.
        ok = MapFormat_CountRead(&r, "sectors", MAX_SECTORS, MAPFILE_SECTOR_BYTES, 2, &level->numSectors, reason,
                                 reasonSize);
        for (int32_t i = 0; ok && i < level->numSectors; ++i) MapFormat_SectorRead(&r, &level->sectors[i]);
        // The short circuit on ok keeps a later count from being read at the wrong place and from
        // overwriting the first reason.
        ok = ok && MapFormat_CountRead(&r, "walls", MAX_WALLS, MAPFILE_WALL_BYTES, 2, &level->numWalls, reason,
                                       reasonSize);
        for (int32_t i = 0; ok && i < level->numWalls; ++i) MapFormat_WallRead(&r, &level->walls[i]);
        ok = ok && MapFormat_CountRead(&r, "sprites", MAX_SPRITES, MAPFILE_SPRITE_BYTES, 0, &level->numSprites, reason,
                                       reasonSize);
        for (int32_t i = 0; ok && i < level->numSprites; ++i) MapFormat_SpriteRead(&r, &level->sprites[i]);
        // The counts were checked against the size, so no record read can fail here.
        ok = ok && Reader_Ok(&r);
        // Has to wait until everything is read, since walls name sectors and other walls by index
        // and the checks need the final counts.
        ok = ok && MapFormat_LevelCheck(level, reason, reasonSize, warnings);
    }
    if (ok && reason != nullptr && reasonSize > 0) reason[0] = '\0';
    // A refused level repairs nothing that anyone will see.
    if (warnings != nullptr && !ok) {
        warnings->text[0] = '\0';
        warnings->length = 0;
        warnings->unlisted = 0;
    }
    return ok;
}

// Mirrors the decoder field by field, so a decoded level comes out in the same layout, filler
// bytes included. The version written is the level's own field, so the caller sets it beforehand.
// When 0 is returned for lack of room, out may already hold the leading part of the level.
size_t MAPFile_LevelEncode(const MapFileLevel* level, unsigned char* out, size_t capacity) {
    MapWriter w = {out, capacity, 0, 0};
    const int countsOk = level->numSectors >= 0 && level->numSectors <= MAX_SECTORS && level->numWalls >= 0 &&
                          level->numWalls <= MAX_WALLS && level->numSprites >= 0 && level->numSprites <= MAX_SPRITES;
    // Failing the writer up front turns every write below into a no-op, so a level with bad counts
    // leaves out untouched.
    if (!countsOk) w.failed = 1;
    MapWriter_I32(&w, level->version);
    MapWriter_I32(&w, level->startX);
    MapWriter_I32(&w, level->startY);
    MapWriter_I32(&w, level->startZ);
    MapWriter_I16(&w, level->startAngle);
    MapWriter_I16(&w, level->startSector);
    MapWriter_I16(&w, static_cast<int16_t>(countsOk ? level->numSectors : 0));
    // Testing countsOk in the loop condition keeps a bad count from running past the end of the
    // array, which the failed writer alone would not prevent.
    for (int32_t i = 0; countsOk && i < level->numSectors; ++i) {
        const MapFileSector* s = &level->sectors[i];
        MapWriter_I16(&w, s->firstWall);
        MapWriter_I16(&w, s->numWalls);
        MapWriter_I32(&w, s->ceilingZ);
        MapWriter_I32(&w, s->floorZ);
        MapWriter_I16(&w, s->ceilingStat);
        MapWriter_I16(&w, s->floorStat);
        MapWriter_I16(&w, s->ceilingTile);
        MapWriter_I16(&w, s->ceilingSlope);
        MapWriter_I8(&w, s->ceilingShade);
        MapWriter_I8(&w, s->ceilingPalette);
        MapWriter_U8(&w, s->ceilingPanningX);
        MapWriter_U8(&w, s->ceilingPanningY);
        MapWriter_I16(&w, s->floorTile);
        MapWriter_I16(&w, s->floorSlope);
        MapWriter_I8(&w, s->floorShade);
        MapWriter_I8(&w, s->floorPalette);
        MapWriter_U8(&w, s->floorPanningX);
        MapWriter_U8(&w, s->floorPanningY);
        MapWriter_I8(&w, s->visibility);
        MapWriter_U8(&w, s->filler);
        MapWriter_I16(&w, s->loTag);
        MapWriter_I16(&w, s->hiTag);
        MapWriter_I16(&w, s->extra);
    }
    MapWriter_I16(&w, static_cast<int16_t>(countsOk ? level->numWalls : 0));
    for (int32_t i = 0; countsOk && i < level->numWalls; ++i) {
        const MapFileWall* l = &level->walls[i];
        MapWriter_I32(&w, l->x);
        MapWriter_I32(&w, l->y);
        MapWriter_I16(&w, l->nextPoint);
        MapWriter_I16(&w, l->nextWall);
        MapWriter_I16(&w, l->nextSector);
        MapWriter_I16(&w, l->stat);
        MapWriter_I16(&w, l->tile);
        MapWriter_I16(&w, l->maskTile);
        MapWriter_I8(&w, l->shade);
        MapWriter_I8(&w, l->palette);
        MapWriter_U8(&w, l->repeatX);
        MapWriter_U8(&w, l->repeatY);
        MapWriter_U8(&w, l->panningX);
        MapWriter_U8(&w, l->panningY);
        MapWriter_I16(&w, l->loTag);
        MapWriter_I16(&w, l->hiTag);
        MapWriter_I16(&w, l->extra);
    }
    MapWriter_I16(&w, static_cast<int16_t>(countsOk ? level->numSprites : 0));
    for (int32_t i = 0; countsOk && i < level->numSprites; ++i) {
        const MapFileSprite* p = &level->sprites[i];
        MapWriter_I32(&w, p->x);
        MapWriter_I32(&w, p->y);
        MapWriter_I32(&w, p->z);
        MapWriter_I16(&w, p->stat);
        MapWriter_I16(&w, p->tile);
        MapWriter_I8(&w, p->shade);
        MapWriter_I8(&w, p->palette);
        MapWriter_I8(&w, p->clipDistance);
        MapWriter_U8(&w, p->filler);
        MapWriter_U8(&w, p->repeatX);
        MapWriter_U8(&w, p->repeatY);
        MapWriter_I8(&w, p->offsetX);
        MapWriter_I8(&w, p->offsetY);
        MapWriter_I16(&w, p->sector);
        MapWriter_I16(&w, p->status);
        MapWriter_I16(&w, p->angle);
        MapWriter_I16(&w, p->owner);
        MapWriter_I16(&w, p->velocityX);
        MapWriter_I16(&w, p->velocityY);
        MapWriter_I16(&w, p->velocityZ);
        MapWriter_I16(&w, p->loTag);
        MapWriter_I16(&w, p->hiTag);
        MapWriter_I16(&w, p->extra);
    }
    // One sector, four walls and no sprites give 20 + 2 + 40 + 2 + 128 + 2 = 194. Even an empty
    // level takes 26 bytes, so 0 can only mean failure.
    return w.failed ? 0 : w.position;
}
