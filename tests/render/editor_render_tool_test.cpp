// morvane-render draws what the program draws: the same level from the same place gives the same
// picture in the program's frame (its F12 screenshot) and in the tool's BMP, rooms and sprites on
// remapped palettes included (the program installs its built-in remap tables; so must the tool).
// Only the program's overlay texts, at the top, are left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "morvane/morvane.h"
#include "model/input.h"
#include "support/tool_run.h"

namespace {

constexpr int VIEW_WIDTH = 640;        // the program's first window size (pixels)
constexpr int VIEW_HEIGHT = 480;
constexpr int OVERLAY_ROWS = 48;       // rows from the top that hold the program's texts (pixels)
// Largest difference of one colour channel still counted as the same colour: the software
// rasterizer rounds a few pixels differently from one process to the next.
constexpr int CHANNEL_TOLERANCE = 3;

// A 24-bit BMP as its pixel rows, bottom row first, each padded to four bytes.
struct Shot {
    int width = 0;
    int height = 0;
    Bytes bytes;
    size_t offset = 0;
    size_t rowBytes = 0;
};

bool ShotLoad(const std::string& path, Shot* shot) {
    shot->bytes = Fixture_FileRead(path);
    const Bytes& b = shot->bytes;
    bool ok = b.size() >= 54 && b[0] == 'B' && b[1] == 'M' && Fixture_U16At(b, 28) == 24;
    if (ok) {
        shot->offset = Fixture_U32At(b, 10);
        shot->width = Fixture_I32At(b, 18);
        shot->height = Fixture_I32At(b, 22);
        shot->rowBytes = (static_cast<size_t>(shot->width) * 3 + 3) & ~static_cast<size_t>(3);
        ok = shot->width > 0 && shot->height > 0 &&
             b.size() >= shot->offset + shot->rowBytes * static_cast<size_t>(shot->height);
    }
    return ok;
}

// Pixels below the overlay rows whose colour differs between the two pictures by more than the
// rounding of the rasterizer.
int PixelsDiffering(const Shot& a, const Shot& b) {
    int differing = 0;
    for (int y = 0; y < a.height - OVERLAY_ROWS; ++y) {  // bottom row first: the top rows come last
        for (int x = 0; x < a.width; ++x) {
            size_t at = a.offset + a.rowBytes * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
            size_t bt = b.offset + b.rowBytes * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
            int channelsOff = 0;
            for (int c = 0; c < 3; ++c) channelsOff += std::abs(a.bytes[at + c] - b.bytes[bt + c]) > CHANNEL_TOLERANCE;
            differing += channelsOff > 0;
        }
    }
    return differing;
}

struct View {
    const char* what;
    double x, height, z;  // camera position, world units
    double angle;         // heading, degrees
};

}  // namespace

TEST_F(AppTest, TheRendererDrawsTheProgramsPictureOfTheSameView) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Vector start;
    Position_PosGet(&start);
    // Views without animated tiles: the program and the tool draw at different moments, and an
    // animated tile may show another frame in each.
    const View VIEWS[] = {
        {"west from the start", start.x, start.y, start.z, 270.0},
        {"the barrel on palette 1", start.x, start.y, start.z, 180.0},
    };
    int shots = 0;
    for (const View& v : VIEWS) {
        Vector pos = {v.x, v.height, v.z};
        Position_PosSet(&pos);
        int sector = Sector_CurrentSectorGet();
        MoveColl_SectorUpdate(pos.x, pos.z, &sector);
        Sector_CurrentSectorSet(sector);
        Position_AngleSet(v.angle);
        char grab[32];
        std::snprintf(grab, sizeof grab, "grab%04d.bmp", shots++);
        Input_LiveKeySet(KEY_F12, 1);
        App_Frame();
        Input_LiveKeySet(KEY_F12, 0);
        App_Frame();
        char position[128];
        std::snprintf(position, sizeof position, "%.17g,%.17g,%.17g", v.x, v.height, v.z);
        char angle[64];
        std::snprintf(angle, sizeof angle, "%.17g", v.angle);
        ToolRun run = ToolRun_Run("morvane-render",
                                  {"--grp", "demo.grp", "--map", "DEMO1.MAP", "--out", "tool.bmp", "--size",
                                   std::to_string(VIEW_WIDTH) + "x" + std::to_string(VIEW_HEIGHT), "--pos",
                                   position, "--angle", angle},
                                  dir.dir.path);
        ASSERT_EQ(run.status, 0) << run.err;
        Shot program;
        Shot tool;
        ASSERT_TRUE(ShotLoad(dir.File(grab), &program)) << v.what;
        ASSERT_TRUE(ShotLoad(dir.File("tool.bmp"), &tool)) << v.what;
        ASSERT_EQ(program.width, tool.width);
        ASSERT_EQ(program.height, tool.height);
        EXPECT_EQ(PixelsDiffering(program, tool), 0) << v.what;
    }
}
