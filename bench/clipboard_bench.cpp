// Copy and paste of 64 rooms (an 8 x 8 block, 512 walls, 512 sprites) on a level at the stores'
// capacity once pasted: 960 rooms of 8 walls and 8 sprites, the block pasted beside the level's
// right edge, so its left walls join the level's. Beside them, one edit-view frame of the same
// level (the baseline the paste should stay under) and the step a pasted group takes each frame
// it follows the pointer (put back, put in again unchecked).
#include <vector>

#include "bench_world.h"

namespace {

constexpr int ROOMS = MAX_SECTORS - 64;  // room left for the 64 pasted
constexpr int BLOCK = 8;                 // rooms along each side of the block copied
constexpr double ROOM_WORLD = BIGLEVEL_ROOM_SIZE / 16.0;  // world units across a room
const char* const LEVEL_NAME = "ROOMS960.MAP";

int Columns() {
    int columns = 1;
    while (columns * columns < ROOMS) ++columns;
    return columns;
}

// The block of the last BLOCK columns of the first BLOCK rows.
std::vector<int> Block() {
    std::vector<int> sectors;
    const int columns = Columns();
    for (int row = 0; row < BLOCK; ++row) {
        for (int column = columns - BLOCK; column < columns; ++column) sectors.push_back(row * columns + column);
    }
    return sectors;
}

// Moved right by its own width, the block's left walls lie on the level's right edge.
constexpr double OFFSET_X = BLOCK * ROOM_WORLD;

std::vector<unsigned char> bytes(FRAGMENT_MAX_BYTES);

size_t Copy(const std::vector<int>& block) {
    return Fragment_Encode(block.data(), static_cast<int>(block.size()), nullptr, 0, bytes.data(), bytes.size(),
                           nullptr, 0);
}

void Counters(benchmark::State& state) {
    state.counters["walls"] = Wall_NumWallsGet();
    state.counters["sprites"] = Sprite_NumSpritesGet();
}

// Copy (encode), read back (decode) and paste with its soundness checks (the level checker after
// it, and before it when the level changed since the checker last looked); the paste is taken
// back outside the timing, so from the second round on the level before is the one already checked,
// as after a group has followed the pointer.
void BM_ClipboardCopyPaste64(benchmark::State& state) {
    BenchWorld_Load(LEVEL_NAME);
    const std::vector<int> block = Block();
    for (auto _ : state) {
        const size_t size = Copy(block);
        char reason[FRAGMENT_REASON_SIZE];
        if (Fragment_Decode(bytes.data(), size, reason, sizeof reason) != 1 ||
            Fragment_Place(OFFSET_X, 0.0, reason, sizeof reason) != 1) {
            state.SkipWithError(reason);
            break;
        }
        state.PauseTiming();
        Counters(state);
        Fragment_PlacedTakeBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClipboardCopyPaste64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The copy alone: encoded (with its text form, as the program puts both on the clipboard) and read back.
void BM_ClipboardCopy64(benchmark::State& state) {
    BenchWorld_Load(LEVEL_NAME);
    const std::vector<int> block = Block();
    std::vector<char> text(8192);
    for (auto _ : state) {
        const size_t size = Copy(block);
        if (Fragment_TextGet(bytes.data(), size, text.data(), static_cast<int>(text.size())) <= 0) {
            state.SkipWithError("the fragment did not decode");
            break;
        }
    }
}
BENCHMARK(BM_ClipboardCopy64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The paste alone, without the copy and the decoding.
void BM_ClipboardPlace64(benchmark::State& state) {
    BenchWorld_Load(LEVEL_NAME);
    const size_t size = Copy(Block());
    char reason[FRAGMENT_REASON_SIZE];
    Fragment_Decode(bytes.data(), size, reason, sizeof reason);
    for (auto _ : state) {
        if (Fragment_Place(OFFSET_X, 0.0, reason, sizeof reason) != 1) {
            state.SkipWithError(reason);
            break;
        }
        state.PauseTiming();
        Fragment_PlacedTakeBack();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClipboardPlace64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The paste after a change of the level, which the checker must look at again before it: as the
// first paste after an edit would be without a group following the pointer first.
void BM_ClipboardPlaceAfterEdit64(benchmark::State& state) {
    BenchWorld_Load(LEVEL_NAME);
    const size_t size = Copy(Block());
    char reason[FRAGMENT_REASON_SIZE];
    Fragment_Decode(bytes.data(), size, reason, sizeof reason);
    int tag = 0;
    for (auto _ : state) {
        if (Fragment_Place(OFFSET_X, 0.0, reason, sizeof reason) != 1) {
            state.SkipWithError(reason);
            break;
        }
        state.PauseTiming();
        Fragment_PlacedTakeBack();
        Sector_LoTagSet(0, ++tag);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClipboardPlaceAfterEdit64)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame's step of a pasted group following the pointer: taken out, put in one grid step on.
void BM_ClipboardFollowStep64(benchmark::State& state) {
    BenchWorld_Load(LEVEL_NAME);
    const size_t size = Copy(Block());
    char reason[FRAGMENT_REASON_SIZE];
    Fragment_Decode(bytes.data(), size, reason, sizeof reason);
    Fragment_PlaceUnchecked(OFFSET_X, 0.0, reason, sizeof reason);
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        Fragment_PlacedTakeBack();
        if (Fragment_PlaceUnchecked(OFFSET_X + 16.0 * step, 0.0, reason, sizeof reason) != 1) {
            state.SkipWithError(reason);
            break;
        }
    }
    Fragment_PlacedTakeBack();
}
BENCHMARK(BM_ClipboardFollowStep64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the library's edit view of the same level, at zoom 1 over the block's corner.
void BM_ClipboardEditViewFrame(benchmark::State& state) {
    BenchWorld_Load(LEVEL_NAME);
    Vector at = {Columns() * ROOM_WORLD, 0.0, BLOCK * ROOM_WORLD};
    Position_PosSet(&at);
    Edit_ScaleSet(1.0);
    Scene_RenderModeSet(RENDER_MODE_EDIT);
    for (auto _ : state) {
        Scene_Begin();
        Scene_Render();
        Scene_End();
    }
    Scene_RenderModeSet(RENDER_MODE_3D);
    Counters(state);
}
BENCHMARK(BM_ClipboardEditViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchWorld_Get().extraMembers.push_back(
        GrpMember{LEVEL_NAME, MapFixture_Build(BigLevel_Build(ROOMS, BENCH_SPRITES_PER_ROOM))});
    return BenchWorld_Main(argc, argv);
}
