// morvane-render --fit: in the overhead and edit modes the picture is centred on the bounds of
// the level's walls at the zoom that shows them all, even when the start lies in a small room far
// from the rest. The tool draws headless; its BMP is read back and its pixels checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "support/draw_world.h"
#include "support/tempdir.h"
#include "support/tool_run.h"

namespace {

constexpr int W = 640;
constexpr int H = 480;
constexpr DrawColour WHITE = {255, 255, 255};

// A BMP the tool wrote (24-bit, bottom row first), read as rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    Bytes bytes;
    size_t offset = 0;
    size_t rowBytes = 0;

    bool Load(const std::string& path) {
        bytes = Fixture_FileRead(path);
        bool ok = bytes.size() >= 54 && bytes[0] == 'B' && bytes[1] == 'M' && Fixture_U16At(bytes, 28) == 24;
        if (ok) {
            offset = Fixture_U32At(bytes, 10);
            width = Fixture_I32At(bytes, 18);
            height = Fixture_I32At(bytes, 22);
            rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
            ok = width > 0 && height > 0 && bytes.size() >= offset + rowBytes * static_cast<size_t>(height);
        }
        return ok;
    }

    // Pixel at column x, row y from the top.
    DrawColour At(int x, int y) const {
        size_t at = offset + rowBytes * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
        return {bytes[at + 2], bytes[at + 1], bytes[at]};
    }

    bool Is(int x, int y, DrawColour c) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        DrawColour p = At(x, y);
        return std::abs(p.red - c.red) <= 3 && std::abs(p.green - c.green) <= 3 && std::abs(p.blue - c.blue) <= 3;
    }

    bool FoundNear(int x, int y, int radius, DrawColour c) const {
        bool found = false;
        for (int dy = -radius; dy <= radius && !found; ++dy) {
            for (int dx = -radius; dx <= radius && !found; ++dx) found = Is(x + dx, y + dy, c);
        }
        return found;
    }
};

// Bounding box of the pixels of one colour; empty (count 0) when there are none.
struct Box {
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
    int count = 0;
};

Box ColourBox(const Picture& picture, DrawColour c) {
    Box box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.Is(x, y, c)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
    }
    return box;
}

struct Room {
    double x0, z0, x1, z1;  // world units
    int floorTile;
};

// The start room, 64 units across, with the start in it; three rooms of 512 units far from it
// (thousands of units away). Bounds of the walls: x 0 .. 6000, z 0 .. 4000.
const std::vector<Room> FAR_ROOMS = {
    {0, 0, 64, 64, TILE_YELLOW},
    {2000, 0, 2512, 512, TILE_RED},
    {5488, 0, 6000, 512, TILE_GREEN},
    {2000, 3488, 2512, 4000, TILE_BLUE},
};

class RenderFit : public ::testing::Test {
protected:
    ScopedTempDir temp_;
    MapLevel level_;

    // Writes an archive of the rooms (walls white) with the start in the middle of the first.
    void ArchiveWrite(const std::vector<Room>& rooms) {
        for (const Room& r : rooms) DrawSquareAdd(&level_, r.x0, r.z0, r.x1, r.z1, r.floorTile, TILE_WHITE);
        level_.startX = static_cast<int32_t>((rooms[0].x0 + rooms[0].x1) / 2 * 16);
        level_.startY = static_cast<int32_t>((rooms[0].z0 + rooms[0].z1) / 2 * 16);
        level_.startSector = 0;
        std::vector<ArtTile> tiles;
        for (int t = 0; t < DRAW_TILE_COUNT; ++t) {
            tiles.push_back(ArtFixture_Tile(DRAW_TILE_SIDE, DRAW_TILE_SIDE, static_cast<uint8_t>(t + 1)));
        }
        PaletteColour colours[PALETTE_COLOURS];
        DrawPaletteFill(colours);
        Bytes archive = GrpFixture_Build({{"PALETTE.DAT", PaletteFixture_Build(colours)},
                                          {"TILES000.ART", ArtFixture_Build(0, tiles)},
                                          {"FIT.MAP", MapFixture_Build(level_)}});
        ASSERT_EQ(Fixture_FileWrite(temp_.File("fit.grp"), archive), 1);
    }

    // Runs the tool on the archive and loads its picture; the tool's standard output is returned.
    std::string Render(const std::vector<std::string>& options, Picture* picture) {
        std::vector<std::string> args = {"--grp", "fit.grp", "--map", "FIT.MAP", "--out", "fit.bmp",
                                         "--size", std::to_string(W) + "x" + std::to_string(H)};
        args.insert(args.end(), options.begin(), options.end());
        std::remove(temp_.File("fit.bmp").c_str());
        ToolRun run = ToolRun_Run("morvane-render", args, temp_.dir.path);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(picture->Load(temp_.File("fit.bmp")));
        return run.out;
    }

    // Colour of a tile's palette entry at 8 bits (6-bit components scaled as the library does).
    static DrawColour TileColour(int tile) {
        PaletteColour colours[PALETTE_COLOURS];
        DrawPaletteFill(colours);
        const PaletteColour& c = colours[tile + 1];
        auto eight = [](int v) { return v * 255 / 63; };
        return {eight(c.red), eight(c.green), eight(c.blue)};
    }
};

// Walls' bounds in world units.
struct Bounds {
    double x0, z0, x1, z1;
};

Bounds WallBounds(const std::vector<Room>& rooms) {
    Bounds b = {rooms[0].x0, rooms[0].z0, rooms[0].x1, rooms[0].z1};
    for (const Room& r : rooms) {
        b.x0 = std::min(b.x0, r.x0);
        b.z0 = std::min(b.z0, r.z0);
        b.x1 = std::max(b.x1, r.x1);
        b.z1 = std::max(b.z1, r.z1);
    }
    return b;
}

// The drawn extent of the walls is centred in the picture and fills it along one side at least
// (all but a margin of at most 5 %), inside it along the other.
void ExpectCentredAndFilling(int left, int right, int top, int bottom, const Bounds& b) {
    EXPECT_NEAR((left + right) / 2.0, (W - 1) / 2.0, 2.0);
    EXPECT_NEAR((top + bottom) / 2.0, (H - 1) / 2.0, 2.0);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LT(right, W);
    EXPECT_LT(bottom, H);
    double across = (right - left + 1.0) / W;
    double down = (bottom - top + 1.0) / H;
    EXPECT_GE(std::max(across, down), 0.95) << across << " " << down;
    // One zoom for both directions: the extents keep the walls' proportions.
    double zoomAcross = (right - left) / (b.x1 - b.x0);
    double zoomDown = (bottom - top) / (b.z1 - b.z0);
    EXPECT_NEAR(zoomAcross, zoomDown, 0.02 * zoomAcross);
}

}  // namespace

TEST_F(RenderFit, FromTheStartTheFarRoomsAreOutOfThePicture) {
    ArchiveWrite(FAR_ROOMS);
    Picture picture;
    Render({"--mode", "overhead"}, &picture);
    EXPECT_GT(ColourBox(picture, TileColour(TILE_YELLOW)).count, 0);
    for (int tile : {TILE_RED, TILE_GREEN, TILE_BLUE}) EXPECT_EQ(ColourBox(picture, TileColour(tile)).count, 0) << tile;
}

TEST_F(RenderFit, TheOverheadViewShowsEveryRoomOfTheLevelWhereItLies) {
    ArchiveWrite(FAR_ROOMS);
    Picture picture;
    std::string out = Render({"--mode", "overhead", "--fit"}, &picture);
    EXPECT_NE(out.find("fit:"), std::string::npos) << out;
    Bounds b = WallBounds(FAR_ROOMS);
    Box all;
    std::vector<Box> boxes;
    for (const Room& room : FAR_ROOMS) {
        Box box = ColourBox(picture, TileColour(room.floorTile));
        ASSERT_GT(box.count, 0) << "room with floor tile " << room.floorTile << " not drawn";
        all.left = std::min(all.left, box.left);
        all.right = std::max(all.right, box.right);
        all.top = std::min(all.top, box.top);
        all.bottom = std::max(all.bottom, box.bottom);
        boxes.push_back(box);
    }
    ExpectCentredAndFilling(all.left, all.right, all.top, all.bottom, b);
    // Each floor where the level puts it: world x to the right, z downward, one zoom.
    double zoom = (all.right - all.left) / (b.x1 - b.x0);
    for (size_t i = 0; i < FAR_ROOMS.size(); ++i) {
        const Room& r = FAR_ROOMS[i];
        EXPECT_NEAR(boxes[i].left, all.left + zoom * (r.x0 - b.x0), 2.0) << i;
        EXPECT_NEAR(boxes[i].right, all.left + zoom * (r.x1 - b.x0), 2.0) << i;
        EXPECT_NEAR(boxes[i].top, all.top + zoom * (r.z0 - b.z0), 2.0) << i;
        EXPECT_NEAR(boxes[i].bottom, all.top + zoom * (r.z1 - b.z0), 2.0) << i;
    }
}

TEST_F(RenderFit, TheEditViewShowsEveryWallOfTheLevel) {
    ArchiveWrite(FAR_ROOMS);
    Picture picture;
    Render({"--mode", "edit", "--fit"}, &picture);
    Bounds b = WallBounds(FAR_ROOMS);
    Box lines = ColourBox(picture, WHITE);  // the level's walls are all white (one-sided)
    ASSERT_GT(lines.count, 0);
    ExpectCentredAndFilling(lines.left, lines.right, lines.top, lines.bottom, b);
    double zoom = (lines.right - lines.left) / (b.x1 - b.x0);
    // Along every wall, white where the wall runs.
    for (size_t w = 0; w < level_.walls.size(); ++w) {
        const MapWall& from = level_.walls[w];
        const MapWall& to = level_.walls[static_cast<size_t>(from.nextPoint)];
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            double x = (from.x + t * (to.x - from.x)) / 16.0;
            double z = (from.y + t * (to.y - from.y)) / 16.0;
            int px = static_cast<int>(std::lround(lines.left + zoom * (x - b.x0)));
            int py = static_cast<int>(std::lround(lines.top + zoom * (z - b.z0)));
            EXPECT_TRUE(picture.FoundNear(px, py, 2, WHITE)) << "wall " << w << " at " << t;
        }
    }
}

TEST_F(RenderFit, TheZoomStaysWithinTheLibrarysRange) {
    // A room 4 units across would fill the picture at over 100 pixels a unit: the zoom stops at 25.
    ArchiveWrite({{100, 100, 104, 104, TILE_RED}});
    Picture picture;
    std::string out = Render({"--mode", "overhead", "--fit"}, &picture);
    EXPECT_NE(out.find("zoom 25\n"), std::string::npos) << out;
    Box box = ColourBox(picture, TileColour(TILE_RED));
    ASSERT_GT(box.count, 0);
    EXPECT_NEAR(box.right - box.left + 1, 100, 2);
    EXPECT_NEAR(box.bottom - box.top + 1, 100, 2);
    EXPECT_NEAR((box.left + box.right) / 2.0, (W - 1) / 2.0, 2.0);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, (H - 1) / 2.0, 2.0);
}

TEST_F(RenderFit, ALevelFarWiderThanTheOldAreaFitsWhole) {
    // 40,000 units across need 0.016 pixels a unit, below the zoom of 0.05 the view once stopped at.
    ArchiveWrite({{0, 0, 64, 64, TILE_RED}, {39936, 0, 40000, 64, TILE_GREEN}, {19968, 0, 20032, 64, TILE_BLUE}});
    Picture picture;
    std::string out = Render({"--mode", "overhead", "--fit"}, &picture);
    EXPECT_NE(out.find("zoom 0.015"), std::string::npos) << out;
    Box middle = ColourBox(picture, TileColour(TILE_BLUE));
    ASSERT_GT(middle.count, 0);
    EXPECT_NEAR((middle.left + middle.right) / 2.0, (W - 1) / 2.0, 2.0);
    EXPECT_GT(ColourBox(picture, TileColour(TILE_RED)).count, 0);
    EXPECT_GT(ColourBox(picture, TileColour(TILE_GREEN)).count, 0);
}
