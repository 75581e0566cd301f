// Tile directories, tile pixels, the palette, remap tables and tile animation.
// The OpenGL side of tiles lives in texture.cpp.
#include "morvane/artfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "morvane/grpfile.h"
#include "resources/reader.h"
#include "resources/resources.h"
#include "resources/texture.h"
#include "world/clock.h"

namespace {

constexpr int ART_HEADER_SIZE = 16;        // version, tile count, first tile, last tile
constexpr int ART_DIRECTORY_ENTRY = 8;     // width (2), height (2) and animation word (4) per tile
constexpr int ART_MAX_FILES = 1000;        // TILES000.ART .. TILES999.ART: names fit the 12-byte field
constexpr int ART_NAME_SIZE = 16;          // "TILES%03d.ART" with its terminator
constexpr int PALETTE_SIZE = 256;          // palette entries
constexpr int PALETTE_FILE_BYTES = 768;    // red, green, blue per entry
constexpr int ANIM_TICKS_PER_SECOND = 120; // animation clock ticks

struct ARTState {
    Tile* tiles[MAX_TILES];                       // tile table; null for a tile without a record
    PaletteEntry palette[PALETTE_SIZE];           // 8 bits per channel
    const unsigned char* remaps[MAX_PALETTES];    // caller-owned remap tables (256 bytes), kept by pointer
    unsigned char identity[PALETTE_SIZE];         // the default remap table: entry i holds i
};

ARTState artState;

void ARTFile_NameFormat(char* name, int artFile) { std::snprintf(name, ART_NAME_SIZE, "TILES%03d.ART", artFile); }

// Destroys the tile's textures, frees its pixels and its record.
void ARTFile_TileFree(int tile) {
    Tile* record = artState.tiles[tile];
    if (record != nullptr) {
        for (int remap = 0; remap < MAX_PALETTES; ++remap) ARTFile_TextureDestroy(tile, remap);
        std::free(record->pixels);
        std::free(record);
        artState.tiles[tile] = nullptr;
    }
}

// Reads one tile file's header and directory into fresh records. A file whose header is not
// sound (tiles out of order or outside the table, directory or pixels beyond the file) is
// skipped whole, so no tile points at bytes the file does not have.
void ARTFile_DirectoryRead(int slot, int artFile) {
    int64_t fileSize = GRPFile_FileSizeGet(slot);
    unsigned char header[ART_HEADER_SIZE] = {};
    GRPFile_FileRead(slot, header, ART_HEADER_SIZE);
    Reader reader = Reader_Make(header, fileSize >= ART_HEADER_SIZE ? ART_HEADER_SIZE : 0);
    uint32_t version = 0;
    int32_t first = 0;
    int32_t last = -1;
    Reader_U32(&reader, &version);
    Reader_Skip(&reader, 4);
    Reader_I32(&reader, &first);
    Reader_I32(&reader, &last);
    int sound = Reader_Ok(&reader) && first >= 0 && first <= last && last < MAX_TILES;
    int count = sound ? last - first + 1 : 0;
    int64_t directoryEnd = ART_HEADER_SIZE + static_cast<int64_t>(count) * ART_DIRECTORY_ENTRY;
    sound = sound && directoryEnd <= fileSize;
    unsigned char* directory = sound ? static_cast<unsigned char*>(std::malloc(count * ART_DIRECTORY_ENTRY)) : nullptr;
    if (directory != nullptr) {
        GRPFile_FileRead(slot, directory, count * ART_DIRECTORY_ENTRY);
        // Three readers walk the widths, heights and animation words side by side.
        Reader entries = Reader_Make(directory, static_cast<size_t>(count) * ART_DIRECTORY_ENTRY);
        Reader heights = entries;
        Reader_Seek(&heights, static_cast<size_t>(count) * 2);
        Reader animations = entries;
        Reader_Seek(&animations, static_cast<size_t>(count) * 4);
        const Reader widthsStart = entries;
        const Reader heightsStart = heights;
        int64_t pixelBytes = 0;
        for (int i = 0; i < count; ++i) {
            uint16_t width = 0;
            uint16_t height = 0;
            Reader_U16(&entries, &width);
            Reader_U16(&heights, &height);
            pixelBytes += static_cast<int64_t>(width) * height;
        }
        if (directoryEnd + pixelBytes <= fileSize) {
            entries = widthsStart;
            heights = heightsStart;
            int64_t offset = directoryEnd;
            for (int i = 0; i < count; ++i) {
                int tile = first + i;
                // Every entry is read and counted even when its record cannot be allocated,
                // so the tiles after it keep their own sizes and offsets.
                uint16_t width = 0;
                uint16_t height = 0;
                uint32_t animation = 0;
                Reader_U16(&entries, &width);
                Reader_U16(&heights, &height);
                Reader_U32(&animations, &animation);
                ARTFile_TileFree(tile);
                Tile* record = static_cast<Tile*>(std::calloc(1, sizeof(Tile)));
                if (record != nullptr) {
                    record->width = width;
                    record->height = height;
                    record->animation = animation;
                    record->artFile = artFile;
                    record->dataOffset = static_cast<int32_t>(offset);
                    artState.tiles[tile] = record;
                }
                offset += static_cast<int64_t>(width) * height;
            }
        }
        std::free(directory);
    }
}

void ARTFile_PaletteRead() {
    unsigned char bytes[PALETTE_FILE_BYTES];
    int size = 0;
    int slot = GRPFile_FileOpen("PALETTE.DAT");
    if (slot >= 0) {
        size = GRPFile_FileSizeGet(slot);
        if (size >= PALETTE_FILE_BYTES) GRPFile_FileRead(slot, bytes, PALETTE_FILE_BYTES);
        GRPFile_FileClose(slot);
    }
    // A palette shorter than 256 entries is refused whole and the previous palette stays.
    if (size >= PALETTE_FILE_BYTES) {
        Reader reader = Reader_Make(bytes, PALETTE_FILE_BYTES);
        for (int i = 0; i < PALETTE_SIZE; ++i) {
            uint8_t red = 0;
            uint8_t green = 0;
            uint8_t blue = 0;
            Reader_U8(&reader, &red);
            Reader_U8(&reader, &green);
            Reader_U8(&reader, &blue);
            artState.palette[i].red = static_cast<unsigned char>(red << 2);
            artState.palette[i].green = static_cast<unsigned char>(green << 2);
            artState.palette[i].blue = static_cast<unsigned char>(blue << 2);
            artState.palette[i].reserved = 0;
        }
    }
}

}  // namespace

void ARTFile_Init() {
    // Records left by an earlier Init are released first, so a second Init leaks nothing.
    ARTFile_DeInit();
    int open = 1;
    for (int k = 0; open && k < ART_MAX_FILES; ++k) {
        char name[ART_NAME_SIZE];
        ARTFile_NameFormat(name, k);
        int slot = GRPFile_FileOpen(name);
        open = slot >= 0;
        if (open) {
            ARTFile_DirectoryRead(slot, k);
            GRPFile_FileClose(slot);
        }
    }
    ARTFile_PaletteRead();
    for (int i = 0; i < PALETTE_SIZE; ++i) artState.identity[i] = static_cast<unsigned char>(i);
    for (int i = 0; i < MAX_PALETTES; ++i) artState.remaps[i] = artState.identity;
    ARTFile_BindCacheReset();
}

void ARTFile_DeInit() {
    for (int tile = 0; tile < MAX_TILES; ++tile) ARTFile_TileFree(tile);
    ARTFile_BindCacheReset();
}

unsigned char* ARTFile_TileLoad(int tile) {
    Tile* record = ARTFile_TileRecordGet(tile);
    unsigned char* pixels = nullptr;
    if (record != nullptr) {
        int64_t bytes = static_cast<int64_t>(record->width) * record->height;
        if (record->pixels == nullptr && bytes > 0) {
            char name[ART_NAME_SIZE];
            ARTFile_NameFormat(name, record->artFile);
            int slot = GRPFile_FileOpen(name);
            if (slot >= 0) {
                // The file may have changed since its directory was read (another archive):
                // only pixels the file holds in full are loaded.
                if (record->dataOffset + bytes <= GRPFile_FileSizeGet(slot)) {
                    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes)));
                    if (buffer != nullptr) {
                        GRPFile_FileSeek(slot, record->dataOffset);
                        GRPFile_FileRead(slot, buffer, static_cast<int>(bytes));
                        record->pixels = buffer;
                    }
                }
                GRPFile_FileClose(slot);
            }
        }
        pixels = record->pixels;
    }
    return pixels;
}

void ARTFile_TileUnload(int tile) {
    Tile* record = ARTFile_TileRecordGet(tile);
    if (record != nullptr) {
        std::free(record->pixels);
        record->pixels = nullptr;
    }
}

double ARTFile_TileWidthGet(int tile) {
    const Tile* record = ARTFile_TileRecordGet(tile);
    return record != nullptr ? record->width : 0.0;
}

double ARTFile_TileHeightGet(int tile) {
    const Tile* record = ARTFile_TileRecordGet(tile);
    return record != nullptr ? record->height : 0.0;
}

ANIM_TYPE ARTFile_AnimationTypeGet(int tile) {
    const Tile* record = ARTFile_TileRecordGet(tile);
    return record != nullptr ? static_cast<ANIM_TYPE>((record->animation >> 6) & 3u) : ANIM_NONE;
}

int ARTFile_AnimationNumTilesGet(int tile) {
    const Tile* record = ARTFile_TileRecordGet(tile);
    return record != nullptr ? static_cast<int>(record->animation & 63u) : 0;
}

int ARTFile_AnimationSpeedGet(int tile) {
    const Tile* record = ARTFile_TileRecordGet(tile);
    return record != nullptr ? static_cast<int>((record->animation >> 24) & 15u) : 0;
}

int ARTFile_AnimationOffsetGet(int tile) { return ARTFile_AnimationOffsetAt(tile, Clock_SecondsGet()); }

void ARTFile_PaletteRemapTableSet(int index, unsigned char* table) {
    // A null table restores the identity table rather than leaving a pointer textures cannot read.
    if (index >= 0 && index < MAX_PALETTES) artState.remaps[index] = table != nullptr ? table : artState.identity;
}

PaletteEntry* ARTFile_PalettePointerGet() { return artState.palette; }

Tile* ARTFile_TileRecordGet(int tile) { return tile >= 0 && tile < MAX_TILES ? artState.tiles[tile] : nullptr; }

const unsigned char* ARTFile_RemapTableGet(int remap) {
    const unsigned char* table = artState.remaps[ARTFile_RemapIndexClamp(remap)];
    if (table == nullptr) {
        // Before the first Init no table is installed yet.
        for (int i = 0; i < PALETTE_SIZE; ++i) artState.identity[i] = static_cast<unsigned char>(i);
        table = artState.identity;
    }
    return table;
}

int ARTFile_RemapIndexClamp(int remap) { return remap >= 0 && remap < MAX_PALETTES ? remap : 0; }

int ARTFile_AnimationOffsetAt(int tile, double seconds) {
    int offset = 0;
    int speed = ARTFile_AnimationSpeedGet(tile);
    int frames = ARTFile_AnimationNumTilesGet(tile);
    double ticks = seconds * ANIM_TICKS_PER_SECOND;
    // Ticks outside the 64-bit range cannot be converted; such a clock is treated as 0.
    int64_t t = (ticks >= 0.0 && ticks < 9.0e18) ? static_cast<int64_t>(ticks) >> speed : 0;
    if (speed != 0 && frames > 0) {
        switch (ARTFile_AnimationTypeGet(tile)) {
            case ANIM_OSCILLATE: {
                int m = static_cast<int>(t % (2 * frames));
                offset = m < frames ? m : 2 * frames - m;
                break;
            }
            case ANIM_FORWARD:
                offset = static_cast<int>(t % (frames + 1));
                break;
            case ANIM_BACKWARD:
                offset = -static_cast<int>(t % (frames + 1));
                break;
            case ANIM_NONE:
                offset = 0;
                break;
        }
    }
    return offset;
}
