// Writes the fuzzers' seed corpora with the fixture writers: for each harness a folder of
// small, valid inputs that reach deep into its reader.
//   morvane-fuzzseeds DIR    writes DIR/grp/, DIR/art/, DIR/map/ and DIR/fragment/
//   morvane-fuzzseeds --help | --version
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/demo_archive.h"
#include "common/fixture_art.h"
#include "common/fixture_bytes.h"
#include "common/fixture_fragment.h"
#include "common/fixture_grp.h"
#include "common/fixture_map.h"
#include "common/fixture_oddlevels.h"
#include "common/fixture_palette.h"

namespace {

// Creates the folder on demand, so callers need no set-up step. The error code from that step is
// not examined: if the folder can't be made, the write that follows fails and is reported with its
// path. Hands back the writer's result, where 1 means written.
int Seeds_Write(const std::string& dir, const std::string& name, const Bytes& bytes) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    int written = Fixture_FileWrite(dir + "/" + name, bytes);
    if (written != 1) std::fprintf(stderr, "morvane-fuzzseeds: cannot write %s/%s\n", dir.c_str(), name.c_str());
    return written;
}

std::vector<ArtTile> Seeds_Tiles() {
    std::vector<ArtTile> tiles;
    // The sizes grow unevenly: 3x2, 8x9, 13x16 and 18x23, so width and height differ in each tile.
    // The last argument runs 0, 40, 80, 120 and so stays within a byte.
    for (int i = 0; i < 4; ++i) tiles.push_back(ArtFixture_Tile(3 + 5 * i, 2 + 7 * i, static_cast<uint8_t>(40 * i)));
    // Only tiles 1 and 3 get an animation word; tiles 0 and 2 keep the default, so one file holds
    // both cases.
    tiles[1].animation = ArtFixture_AnimationWord(3, 1, 2);
    tiles[3].animation = ArtFixture_AnimationWord(1, 3, 0);
    return tiles;
}

// Two square rooms side by side, joined by a red wall, one sprite in each.
MapLevel Seeds_TwoRooms() {
    MapLevel level;
    MapSector room;
    MapWall wall;
    MapFixture_SectorAdd(&level, room, {{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}}, {}, wall);
    // The same sector value serves as template for both rooms; changing it here gives the second a
    // different floor height from the first.
    room.floorZ = -1024;
    MapFixture_SectorAdd(&level, room, {{1024, 0}, {2048, 0}, {2048, 1024}, {1024, 1024}}, {}, wall);
    // Must follow both additions: the edge at x = 1024 has its two sides, one in each room and
    // running in opposite directions, only once both rooms are in the level.
    MapFixture_RedWallsLink(&level);
    for (int i = 0; i < 2; ++i) {
        MapSprite sprite;
        // Gives x = 512 and 1536, the middle of each room. The sector number i relies on the rooms
        // having been added in that order.
        sprite.x = 512 + 1024 * i;
        sprite.y = 512;
        sprite.sector = static_cast<int16_t>(i);
        sprite.stat = static_cast<int16_t>(i == 0 ? 0x0001 : 0x0010);
        level.sprites.push_back(sprite);
    }
    level.startX = 512;
    level.startY = 512;
    return level;
}

// The two rooms with a third stacked over the second and a fourth whose loop crosses itself
// (a bow-tie), and two faults the loader repairs: half a link and a start sector past the level.
MapLevel Seeds_ShapesAndRepairs() {
    MapLevel level = Seeds_TwoRooms();
    MapSector room;
    MapWall wall;
    MapFixture_SectorAdd(&level, room, {{1024, 256}, {1792, 256}, {1792, 768}, {1024, 768}}, {}, wall);
    MapFixture_SectorAdd(&level, room, {{3072, 0}, {4096, 1024}, {4096, 0}, {3072, 1024}}, {}, wall);
    level.walls[0].nextSector = 1;  // next wall -1: half set
    level.startSector = 40;
    return level;
}

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: morvane-fuzzseeds DIR\n"
                 "       morvane-fuzzseeds --help | --version\n"
                 "Writes the fuzzers' seed inputs into DIR/grp/, DIR/art/, DIR/map/ and DIR/fragment/ (made when missing).\n"
                 "Exit status: 0 written, 1 could not write, 2 bad arguments.\n");
}

// The seed directory from the arguments; null with *status set when there is nothing to write
// (0 after --help or --version, 2 after bad arguments, the usage printed).
const char* ArgumentsParse(int argc, char** argv, int* status) {
    // The first option or bad argument ends the loop, so later ones are not looked at.
    const char* dir = nullptr;
    int done = 0;
    *status = 0;
    for (int i = 1; i < argc && !done; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            Usage(stdout);
            done = 1;
        } else if (std::strcmp(arg, "--version") == 0) {
            std::printf("morvane-fuzzseeds %s\n", MORVANE_VERSION);
            done = 1;
        } else if (arg[0] == '-') {
            std::fprintf(stderr, "morvane-fuzzseeds: unknown option '%s' (for a directory whose name starts with '-', write ./%s)\n",
                         arg, arg);
            *status = 2;
            done = 1;
        } else if (arg[0] == '\0' || dir) {
            std::fprintf(stderr, "morvane-fuzzseeds: %s\n", dir ? "one directory only" : "empty directory path");
            *status = 2;
            done = 1;
        } else {
            dir = arg;
        }
    }
    if (!done && !dir) {
        std::fprintf(stderr, "morvane-fuzzseeds: no directory given\n");
        *status = 2;
    }
    if (*status == 2) Usage(stderr);
    // A directory read before --help is dropped here: "DIR --help" returns null with status 0.
    return done || *status != 0 ? nullptr : dir;
}

// Writes every seed under root; 1 when all were written.
int Seeds_WriteAll(const std::string& root) {
    int ok = 1;
    PaletteColour colours[PALETTE_COLOURS];
    PaletteFixture_Ramps(colours);
    Bytes palette = PaletteFixture_Build(colours);
    std::vector<ArtTile> tiles = Seeds_Tiles();
    Bytes art = ArtFixture_Build(0, tiles);
    Bytes level = MapFixture_Build(Seeds_TwoRooms());

    ok &= Seeds_Write(root + "/grp", "small.grp",
                      GrpFixture_Build({{"PALETTE.DAT", palette}, {"TILES000.ART", art}, {"ROOMS.MAP", level}}));
    ok &= Seeds_Write(root + "/grp", "empty.grp", GrpFixture_Build({}));
    ok &= Seeds_Write(root + "/art", "tiles.art", art);
    ok &= Seeds_Write(root + "/art", "offset.art", ArtFixture_Build(100, tiles));
    ok &= Seeds_Write(root + "/map", "rooms.map", level);
    ok &= Seeds_Write(root + "/map", "demo1.map", MapFixture_Build(DemoArchive_Level1()));
    // Levels that load but leave the 3D view nothing to draw.
    ok &= Seeds_Write(root + "/map", "nowalls.map", MapFixture_Build(OddLevel_SectorWithoutWalls()));
    ok &= Seeds_Write(root + "/map", "origin.map", MapFixture_Build(OddLevel_PointsAtOrigin()));
    ok &= Seeds_Write(root + "/map", "farstart.map", MapFixture_Build(OddLevel_StartAtExtremes()));
    // Crossing loops, overlapping rooms and faults the loader repairs, for the level checks.
    ok &= Seeds_Write(root + "/map", "shapes.map", MapFixture_Build(Seeds_ShapesAndRepairs()));
    // Clipboard fragments: two linked rooms with sprites, and a lone room.
    ok &= Seeds_Write(root + "/fragment", "tworooms.frag", FragmentFixture_Build(FragmentFixture_TwoRooms()));
    FragmentFixture lone;
    FragmentFixture_RoomAdd(&lone, -32, -32, 16);
    ok &= Seeds_Write(root + "/fragment", "room.frag", FragmentFixture_Build(lone));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const char* dir = ArgumentsParse(argc, argv, &status);
    // Turns the 1-for-success result into an exit status; without a directory, the status set by
    // the parser stands.
    if (dir) status = Seeds_WriteAll(dir) == 1 ? 0 : 1;
    return status;
}
