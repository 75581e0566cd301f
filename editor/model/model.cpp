// The modified flag and the drawing lock.
#include "model/model.h"

#include <cstdint>

#include "model/refusal.h"
#include "morvane/sector.h"

namespace {

constexpr const char* DRAWING_OPEN_REASON =
    "A sector drawing is in progress: finish it with Space on its first point, take points back with Backspace "
    "or Ctrl+Z, or abandon it with Escape, then make the change.";

constexpr const char* PASTE_FOLLOWING_REASON =
    "A pasted group is following the pointer: click where it should go, or press Escape to cancel the paste, then "
    "make the change.";

struct ModelState {
    int modified;             // unsaved changes
    int levelRevision;        // counts marks of the modified flag
    int (*drawingOpen)();     // the edit mode's test, nullptr until it hands it in
    int (*pasteFollowing)();  // the paste's test, nullptr until it hands it in
};

ModelState model = {0, 0, nullptr, nullptr};

}  // namespace

int Model_ModifiedGet() { return model.modified; }
void Model_ModifiedSet(int flag) {
    model.modified = flag;
    model.levelRevision++;
}
int Model_LevelRevisionGet() { return model.levelRevision; }

void Model_DrawingQuerySet(int (*drawingOpen)()) { model.drawingOpen = drawingOpen; }
int Model_DrawingOpenGet() { return model.drawingOpen != nullptr && model.drawingOpen() ? 1 : 0; }

void Model_PasteQuerySet(int (*pasteFollowing)()) { model.pasteFollowing = pasteFollowing; }

int Model_DrawingRefuse() {
    const int open = Model_DrawingOpenGet();
    const int following = !open && model.pasteFollowing != nullptr && model.pasteFollowing();
    if (open) Refusal_Say(DRAWING_OPEN_REASON);
    if (following) Refusal_Say(PASTE_FOLLOWING_REASON);
    return open || following ? 1 : 0;
}

int Model_WallRangeOwnerGet(int wall) {
    int owner = -1;
    for (int s = 0; s < Sector_NumSectorsGet() && owner == -1; s++) {
        const Sector* sector = Sector_PointerGet(s);
        // In 64 bits, so that a far negative first wall cannot wrap into the range.
        if (sector->firstWall <= wall && static_cast<int64_t>(wall) - sector->firstWall < sector->numWalls) owner = s;
    }
    return owner;
}
