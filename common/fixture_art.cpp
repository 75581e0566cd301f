/*
 * Makes art files in memory from a list of tiles. A tile starts as one flat colour and is painted
 * point by point; the builders then turn the list into a header, three tables and the pixel runs.
 * Splitting a long list passes each part down through the single-file builder to the raw writer.
 * The writers take the pixel vector as it is, so its length must stay equal to width times height
 * when a tile is changed.
 */
#include "common/fixture_art.h"

#include <cstdio>

ArtTile ArtFixture_Tile(int width, int height, uint8_t fill) {
    ArtTile tile;
    tile.width = width;
    tile.height = height;
    tile.animation = 0;
    // A zero or negative side gives no pixels, though width and height keep the values passed in.
    size_t count = (width > 0 && height > 0) ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    tile.pixels.assign(count, fill);
    return tile;
}

void ArtFixture_PixelSet(ArtTile* tile, int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < tile->width && y < tile->height) {
        // Columns are stored whole, so height is the stride: in a tile 64 high, point (2, 5) is at
        // 2 * 64 + 5 = 133.
        tile->pixels[static_cast<size_t>(x) * static_cast<size_t>(tile->height) + static_cast<size_t>(y)] = c;
    }
}

uint8_t ArtFixture_PixelGet(const ArtTile& tile, int x, int y) {
    uint8_t c = 0;
    if (x >= 0 && y >= 0 && x < tile.width && y < tile.height) {
        c = tile.pixels[static_cast<size_t>(x) * static_cast<size_t>(tile.height) + static_cast<size_t>(y)];
    }
    return c;
}

uint32_t ArtFixture_AnimationWord(int frames, int type, int speed) {
    // Values are masked, not clamped, so 64 frames would be stored as 0. Frames 3, type 2, speed 4
    // give 0x04000083.
    return (static_cast<uint32_t>(frames) & 0x3Fu) | ((static_cast<uint32_t>(type) & 0x3u) << 6) |
           ((static_cast<uint32_t>(speed) & 0xFu) << 24);
}

Bytes ArtFixture_BuildRaw(int32_t version, int32_t tileCount, int32_t firstTile, int32_t lastTile,
                          const std::vector<ArtTile>& tiles) {
    Bytes out;
    Fixture_PutI32(&out, version);
    Fixture_PutI32(&out, tileCount);
    Fixture_PutI32(&out, firstTile);
    Fixture_PutI32(&out, lastTile);
    // Each table covers the whole list before the next one starts, so these loops cannot be
    // merged.
    for (const ArtTile& tile : tiles) {
        Fixture_PutU16(&out, static_cast<uint16_t>(tile.width));
    }
    for (const ArtTile& tile : tiles) {
        Fixture_PutU16(&out, static_cast<uint16_t>(tile.height));
    }
    for (const ArtTile& tile : tiles) {
        Fixture_PutU32(&out, tile.animation);
    }
    for (const ArtTile& tile : tiles) {
        Fixture_PutBytes(&out, tile.pixels);
    }
    return out;
}

Bytes ArtFixture_Build(int firstTile, const std::vector<ArtTile>& tiles) {
    int32_t count = static_cast<int32_t>(tiles.size());
    // The last tile number is inclusive: 16 tiles from 16 give 16 .. 31, and an empty list gives a
    // last number one below the first.
    return ArtFixture_BuildRaw(1, count, firstTile, firstTile + count - 1, tiles);
}

std::string ArtFixture_FileName(int fileNumber) {
    char name[32];
    std::snprintf(name, sizeof(name), "TILES%03d.ART", fileNumber);
    return name;
}

std::vector<GrpMember> ArtFixture_BuildFiles(const std::vector<ArtTile>& tiles, int tilesPerFile) {
    std::vector<GrpMember> files;
    // A step of zero would keep the loop below from advancing.
    size_t perFile = tilesPerFile > 0 ? static_cast<size_t>(tilesPerFile) : 1;
    for (size_t first = 0; first < tiles.size(); first += perFile) {
        // The last part may be short: 20 tiles at 16 per file give 0 .. 15 and 16 .. 19.
        size_t end = first + perFile < tiles.size() ? first + perFile : tiles.size();
        std::vector<ArtTile> part(tiles.begin() + static_cast<std::ptrdiff_t>(first),
                                  tiles.begin() + static_cast<std::ptrdiff_t>(end));
        files.push_back(GrpMember{ArtFixture_FileName(static_cast<int>(files.size())),
                                  ArtFixture_Build(static_cast<int>(first), part)});
    }
    return files;
}

size_t ArtFixture_PixelOffset(const std::vector<ArtTile>& tiles, size_t index) {
    // 16 header bytes, then 2 + 2 + 4 table bytes per tile. An index past the end gives the file's
    // length.
    size_t offset = 16 + 8 * tiles.size();
    for (size_t i = 0; i < index && i < tiles.size(); i++) {
        offset += tiles[i].pixels.size();
    }
    return offset;
}
