// Clipboard fragment bytes from the layout (see the header), independent of the library's codec.
#include "common/fixture_fragment.h"

#include <cstring>

namespace {

void PutF64(Bytes* out, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Fixture_PutU32(out, static_cast<uint32_t>(bits));
    Fixture_PutU32(out, static_cast<uint32_t>(bits >> 32));
}

// One side of a sector: height, slope, flags, panning x and z, file slope, shade, tile, palette, file height.
void SurfacePut(Bytes* out, int32_t height, int32_t tile) {
    Fixture_PutI32(out, height);
    Fixture_PutI32(out, 0);
    Fixture_PutU32(out, 0);
    Fixture_PutU8(out, 0);
    Fixture_PutU8(out, 0);
    Fixture_PutI16(out, 0);
    Fixture_PutI32(out, 0);
    Fixture_PutI32(out, tile);
    Fixture_PutI32(out, 0);
    Fixture_PutI32(out, -height * 256);
}

uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

}  // namespace

Bytes FragmentFixture_Build(const FragmentFixture& fragment) {
    Bytes records;
    for (const FragmentFixtureSector& s : fragment.sectors) {
        Fixture_PutI32(&records, s.numWalls);
        SurfacePut(&records, s.floorHeight, s.floorTile);
        SurfacePut(&records, s.ceilingHeight, 0);
        Fixture_PutI32(&records, 0);        // visibility
        Fixture_PutI32(&records, s.loTag);
        Fixture_PutI32(&records, 0);        // high tag
        Fixture_PutI32(&records, -1);       // extra
        Fixture_PutU8(&records, 0);         // filler
    }
    for (const FragmentFixtureWall& w : fragment.walls) {
        PutF64(&records, w.x);
        PutF64(&records, w.z);
        Fixture_PutI32(&records, w.nextPoint);
        Fixture_PutI32(&records, w.nextWall);
        Fixture_PutI32(&records, w.nextSector);
        Fixture_PutU32(&records, 0);        // flags
        for (uint8_t b : {8, 8, 0, 0}) Fixture_PutU8(&records, b);  // repeat x, y, panning x, y
        Fixture_PutI32(&records, 0);        // shade
        for (int32_t v : {w.tile, 0, w.tile, 0, 0, 0, 0, -1, 0}) Fixture_PutI32(&records, v);
        // top tile, palette, bottom tile, palette, mask tile, low tag, high tag, extra, file mask tile
    }
    for (const FragmentFixtureSprite& p : fragment.sprites) {
        PutF64(&records, p.x);
        PutF64(&records, p.y);
        PutF64(&records, p.z);
        PutF64(&records, 0.0);              // angle
        Fixture_PutI32(&records, 0);        // face sprite
        Fixture_PutI32(&records, p.sector);
        Fixture_PutI32(&records, 0);        // status
        Fixture_PutU32(&records, 0);        // flags
        for (uint8_t b : {64, 64, 0, 0}) Fixture_PutU8(&records, b);  // repeat x, y, offset x, y
        Fixture_PutI32(&records, 0);        // shade
        Fixture_PutI32(&records, p.tile);
        for (int32_t v : {0, 8, -1, 0, 0, 0, 0, 0, -1}) Fixture_PutI32(&records, v);
        // palette, clip distance, owner, velocity x, y, z, low tag, high tag, extra
        Fixture_PutI16(&records, 0);        // file stat
        Fixture_PutI16(&records, 0);        // file angle
        Fixture_PutU8(&records, 32);        // file clip distance
        Fixture_PutU8(&records, 0);         // filler
    }
    Bytes out;
    for (char c : {'M', 'V', 'F', 'R'}) Fixture_PutU8(&out, static_cast<uint8_t>(c));
    Fixture_PutU32(&out, fragment.version);
    Fixture_PutU32(&out, static_cast<uint32_t>(fragment.sectors.size()));
    Fixture_PutU32(&out, static_cast<uint32_t>(fragment.walls.size()));
    Fixture_PutU32(&out, static_cast<uint32_t>(fragment.sprites.size()));
    Fixture_PutU32(&out, Crc32(records.data(), records.size()));
    Fixture_PutBytes(&out, records);
    return out;
}

int FragmentFixture_RoomAdd(FragmentFixture* fragment, double x, double z, double size) {
    const int first = static_cast<int>(fragment->walls.size());
    const double xs[4] = {x, x + size, x + size, x};
    const double zs[4] = {z, z, z + size, z + size};
    for (int i = 0; i < 4; ++i) {
        FragmentFixtureWall w{xs[i], zs[i], first + (i + 1) % 4};
        fragment->walls.push_back(w);
    }
    FragmentFixtureSector s{4};
    fragment->sectors.push_back(s);
    return static_cast<int>(fragment->sectors.size()) - 1;
}

FragmentFixture FragmentFixture_TwoRooms() {
    FragmentFixture f;
    FragmentFixture_RoomAdd(&f, 0, 0, 64);
    FragmentFixture_RoomAdd(&f, 64, 0, 64);
    // Wall 1 runs (64, 0) -> (64, 64) in room 0; wall 7 runs (64, 64) -> (64, 0) in room 1.
    f.walls[1].nextWall = 7;
    f.walls[1].nextSector = 1;
    f.walls[7].nextWall = 1;
    f.walls[7].nextSector = 0;
    f.sectors[1].floorHeight = -8;
    f.sprites.push_back(FragmentFixtureSprite{32, 0, 32, 0, 1});
    f.sprites.push_back(FragmentFixtureSprite{96, -8, 32, 1, 2});
    f.sprites.push_back(FragmentFixtureSprite{100, 0, 10, -1, 3});
    return f;
}
