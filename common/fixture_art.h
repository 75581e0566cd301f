// ART tile file bytes: version, tile count, first and last tile number, the widths, heights
// and animation words of tiles F .. L, then their pixels column by column without gaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "common/fixture_grp.h"

struct ArtTile {
    int width;           // pixels across (written as uint16)
    int height;          // pixels down (written as uint16)
    uint32_t animation;  // animation word
    Bytes pixels;        // width * height colour indices; pixel (x, y) at x * height + y
};

ArtTile ArtFixture_Tile(int width, int height, uint8_t fill);     // a tile of one colour, no animation
void ArtFixture_PixelSet(ArtTile* tile, int x, int y, uint8_t c);  // column-major store; ignores points outside
uint8_t ArtFixture_PixelGet(const ArtTile& tile, int x, int y);    // 0 outside the tile
// Animation word: frames in bits 0-5, type (0 none, 1 oscillate, 2 forward, 3 backward) in bits 6-7,
// speed in bits 24-27.
uint32_t ArtFixture_AnimationWord(int frames, int type, int speed);

// One ART file holding tiles firstTile .. firstTile + tiles.size() - 1 (version 1).
Bytes ArtFixture_Build(int firstTile, const std::vector<ArtTile>& tiles);
// Header fields written exactly as given, followed by the tables and pixels of the given tiles
// (for files whose range disagrees with their contents).
Bytes ArtFixture_BuildRaw(int32_t version, int32_t tileCount, int32_t firstTile, int32_t lastTile,
                          const std::vector<ArtTile>& tiles);
std::string ArtFixture_FileName(int fileNumber);  // "TILES%03d.ART"
// Tiles 0 .. tiles.size() - 1 split into consecutive files of at most tilesPerFile tiles each,
// named TILES000.ART, TILES001.ART, ... (ready to put into an archive or write as loose files).
std::vector<GrpMember> ArtFixture_BuildFiles(const std::vector<ArtTile>& tiles, int tilesPerFile);
// Offset of tile index's pixels inside a file built by ArtFixture_Build: 16 + 8N plus the sizes before it.
size_t ArtFixture_PixelOffset(const std::vector<ArtTile>& tiles, size_t index);
