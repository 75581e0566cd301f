// Paste_ family: the clipboard commands and the pasted group that follows the pointer.
#include "editmode/paste.h"

#include <cmath>
#include <string>
#include <vector>

#include "editmode/editmode.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/step.h"
#include "model/history.h"
#include "model/input.h"
#include "model/window.h"
#include "morvane/edit.h"
#include "morvane/fragment.h"
#include "morvane/group.h"
#include "morvane/scene.h"
#include "morvane/sector.h"

namespace {

constexpr int CUT_STEP = 'X';       // step ids of the one-shot actions
constexpr int PASTE_STEP = 'V';
constexpr double MAP_UNITS_PER_WORLD_UNIT = 16.0;  // horizontally
constexpr int TEXT_FORM_SIZE = 8192;               // bytes of the text form put beside a fragment

struct PasteState {
    int following;       // a decoded fragment follows the pointer
    int placed;          // it is in the level now (Fragment_PlaceUnchecked), at offsetX, offsetZ
    int anchored;        // the pointer of the first frame is known
    int fromPointer;     // Ctrl+V: the fragment's centre goes to the pointer; else (Ctrl+D) startX, startZ
    double startX;       // Ctrl+D: the offset at the pointer of the first frame (world units)
    double startZ;
    double anchorX;      // the pointer at the first frame (world units)
    double anchorZ;
    double offsetX;      // where the group is now, relative to the fragment's own coordinates
    double offsetZ;
    double wantX;        // where the pointer asks for it this frame
    double wantZ;
};

PasteState paste;

// A following group holds the level like a drawing: handed in as the program (or a test) starts.
[[maybe_unused]] const int lockHandedIn = (Model_PasteQuerySet(Paste_FollowingGet), 1);

// Whole MAP units, the finest a level file stores.
double MapUnitsRound(double v) { return std::nearbyint(v * MAP_UNITS_PER_WORLD_UNIT) / MAP_UNITS_PER_WORLD_UNIT; }

// The selection's sectors and sprites, the part of it a copy takes.
void SelectionCopied(std::vector<int>* sectors, std::vector<int>* sprites) {
    for (int i = 0; i < Selection_CountGet(SELECT_SECTOR); ++i) sectors->push_back(Selection_ItemGet(SELECT_SECTOR, i));
    for (int i = 0; i < Selection_CountGet(SELECT_SPRITE); ++i) sprites->push_back(Selection_ItemGet(SELECT_SPRITE, i));
}

// The selection's sectors and sprites as a fragment; 1 with the bytes, 0 after saying why not.
int SelectionEncode(std::vector<unsigned char>* bytes) {
    std::vector<int> sectors;
    std::vector<int> sprites;
    SelectionCopied(&sectors, &sprites);
    if (sectors.empty() && sprites.empty()) {
        Refusal_Say("Nothing to copy: select sectors or sprites first (Shift+click, a box with Shift, or Ctrl+A).");
        return 0;
    }
    bytes->resize(FRAGMENT_MAX_BYTES);
    char reason[FRAGMENT_REASON_SIZE] = "";
    const size_t size = Fragment_Encode(sectors.data(), static_cast<int>(sectors.size()), sprites.data(),
                                        static_cast<int>(sprites.size()), bytes->data(), bytes->size(), reason,
                                        sizeof reason);
    bytes->resize(size);
    if (size == 0) Refusal_Say(reason);
    return size > 0 ? 1 : 0;
}

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// "3 sectors, 24 walls and 5 sprites" of the held fragment.
std::string FragmentCounts() {
    return Counted(Fragment_SectorCountGet(), "sector", "sectors") + ", " +
           Counted(Fragment_WallCountGet(), "wall", "walls") + " and " +
           Counted(Fragment_SpriteCountGet(), "sprite", "sprites");
}

// The placed group becomes the selection.
void PlacedSelect() {
    Selection_BatchBegin();
    Selection_Clear();
    const int first = Fragment_PlacedFirstSectorGet();
    for (int s = 0; s < Fragment_SectorCountGet(); ++s) Selection_Add(SELECT_SECTOR, first + s);
    for (int i = 0; Fragment_PlacedSpriteGet(i) != -1; ++i) Selection_Add(SELECT_SPRITE, Fragment_PlacedSpriteGet(i));
    Selection_BatchEnd();
}

// The group out of the level again, the level record for record as before the paste.
void PlacedTakeBack() {
    if (paste.placed) {
        Selection_Clear();
        Fragment_PlacedTakeBack();
        paste.placed = 0;
        // Announced so the views drop what they showed of the group; the level is as it was.
        Step_Announce(CHANGE_RECORDS, -1);
    }
}

// A point or sprite being dragged keeps its step open until the release: nothing of the clipboard
// may change the level inside it.
int DragRefuse(const char* what) {
    const int dragging = Input_LeftDown() && EditMode_PickedItemGet() != -1;
    if (dragging) {
        Refusal_Say(std::string("A point or sprite is being dragged: release the mouse button, then ") + what + ".");
    }
    return dragging;
}

// Starts a held fragment following the pointer. No step is open while it follows, so no step
// records the group before the click puts it down.
void FollowStart(int fromPointer, double startX, double startZ) {
    Step_End();
    EditMode_Reset();
    paste = PasteState{};
    paste.following = 1;
    paste.fromPointer = fromPointer;
    paste.startX = startX;
    paste.startZ = startZ;
}

// The edit mode is the only view a group can follow the pointer in.
int EditViewRefuse(const char* what) {
    const int refused = Scene_EditModeGet() == 0;
    if (refused) {
        Refusal_Say(std::string(what) +
                    " places the group at the pointer in the 2D view: switch to it with F3 (in the split view, point "
                    "at the plan) first.");
    }
    return refused;
}

}  // namespace

int Paste_Copy() {
    int copied = 0;
    std::vector<unsigned char> bytes;
    if (SelectionEncode(&bytes)) {
        std::string text(TEXT_FORM_SIZE, '\0');
        const int length = Fragment_TextGet(bytes.data(), bytes.size(), &text[0], TEXT_FORM_SIZE);
        text.resize(length > 0 ? static_cast<size_t>(length) : 0);
        if (Window_ClipboardPut(bytes, text)) {
            copied = 1;
            Window_StatusSet(STATUS_FIELD_MESSAGE, "Copied " + FragmentCounts() + ".");
        } else {
            Refusal_Say("The clipboard could not be opened, so nothing was copied.");
        }
    }
    return copied;
}

void Paste_Cut() {
    if (Model_DrawingRefuse() || DragRefuse("cut") || !Paste_Copy()) return;
    std::vector<int> sectors;
    std::vector<int> sprites;
    SelectionCopied(&sectors, &sprites);
    GroupSet set = {nullptr, 0, nullptr, 0, sectors.data(), static_cast<int>(sectors.size()), sprites.data(),
                    static_cast<int>(sprites.size())};
    char reason[GROUP_REASON_SIZE] = "";
    EditMode_Reset();
    Step_Begin(STEP_KIND_ACTION, CUT_STEP);
    if (Group_Delete(&set, reason, sizeof reason)) {
        Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
        Selection_Clear();
        Window_StatusSet(STATUS_FIELD_MESSAGE, "Cut " + FragmentCounts() + ".");
    } else {
        Refusal_Say(std::string(reason) + " The selection was copied, not deleted.");
    }
    Step_End();
}

void Paste_Begin() {
    if (EditViewRefuse("Paste") || Model_DrawingRefuse() || DragRefuse("paste")) return;
    Paste_Cancel();
    std::vector<unsigned char> bytes;
    char reason[FRAGMENT_REASON_SIZE] = "";
    if (!Window_ClipboardTake(&bytes, FRAGMENT_MAX_BYTES + 1)) {
        Refusal_Say("The clipboard holds no Morvane fragment to paste: copy sectors or sprites with Ctrl+C first.");
    } else if (!Fragment_Decode(bytes.data(), bytes.size(), reason, sizeof reason)) {
        Refusal_Say(std::string(reason) + " Nothing was pasted.");
    } else {
        FollowStart(1, 0.0, 0.0);
    }
}

void Paste_Duplicate() {
    if (EditViewRefuse("Duplicate") || Model_DrawingRefuse() || DragRefuse("duplicate")) return;
    Paste_Cancel();
    std::vector<unsigned char> bytes;
    char reason[FRAGMENT_REASON_SIZE] = "";
    if (SelectionEncode(&bytes)) {
        if (!Fragment_Decode(bytes.data(), bytes.size(), reason, sizeof reason)) {
            Refusal_Say(reason);
        } else {
            double minX = 0, minZ = 0, maxX = 0, maxZ = 0;
            Fragment_BoundsGet(&minX, &minZ, &maxX, &maxZ);
            FollowStart(0, MapUnitsRound(maxX - minX), 0.0);
        }
    }
}

int Paste_FollowingGet() { return paste.following; }

void Paste_Frame(double x, double z) {
    if (!paste.following) return;
    if (Input_KeyPressed(KEY_ESCAPE)) {
        Paste_Cancel();
        Window_StatusSet(STATUS_FIELD_MESSAGE, "The paste was cancelled.");
        return;
    }
    // Where the pointer puts the group: moved by whole grid steps, so a group whose points lay on
    // the grid keeps them on it.
    double minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    Fragment_BoundsGet(&minX, &minZ, &maxX, &maxZ);
    if (!paste.anchored) {
        paste.anchorX = x;
        paste.anchorZ = z;
        paste.anchored = 1;
    }
    double dx = 0.0;
    double dz = 0.0;
    if (paste.fromPointer) {
        dx = x - MapUnitsRound((minX + maxX) / 2.0);
        dz = z - MapUnitsRound((minZ + maxZ) / 2.0);
    } else {
        dx = x - paste.anchorX;
        dz = z - paste.anchorZ;
    }
    Edit_AdjustPoint(&dx, &dz);
    paste.wantX = MapUnitsRound(dx + paste.startX);
    paste.wantZ = MapUnitsRound(dz + paste.startZ);

    if (!paste.placed || paste.wantX != paste.offsetX || paste.wantZ != paste.offsetZ) {
        // Moved: taken out and put in again where the pointer is; where it cannot go (outside the
        // editable area) it stays where it was.
        char reason[FRAGMENT_REASON_SIZE] = "";
        const int wasPlaced = paste.placed;
        const double oldX = paste.offsetX;
        const double oldZ = paste.offsetZ;
        PlacedTakeBack();
        if (Fragment_PlaceUnchecked(paste.wantX, paste.wantZ, reason, sizeof reason)) {
            paste.offsetX = paste.wantX;
            paste.offsetZ = paste.wantZ;
            paste.placed = 1;
        } else if (wasPlaced && Fragment_PlaceUnchecked(oldX, oldZ, reason, sizeof reason)) {
            paste.placed = 1;
        }
        if (paste.placed) {
            Step_Announce(CHANGE_RECORDS, -1);
            PlacedSelect();
        }
    }

    if (Input_LeftPressed()) {
        // The click puts it down where the pointer is, checked, as one step from the level before.
        const int stood = paste.placed;
        PlacedTakeBack();
        char reason[FRAGMENT_REASON_SIZE] = "";
        Step_Begin(STEP_KIND_ACTION, PASTE_STEP);
        const int done = Fragment_Place(paste.wantX, paste.wantZ, reason, sizeof reason);
        if (done) {
            Step_Changed(CHANGE_RECORDS, -1, CHANGE_SOURCE_NONE);
            PlacedSelect();
        }
        Step_End();
        if (done) {
            paste.following = 0;
            Window_StatusSet(STATUS_FIELD_MESSAGE, "Pasted " + FragmentCounts() + ".");
        } else {
            Refusal_Say(reason);
            // It keeps following, so it can be put where it fits: at the pointer, or where it stood
            // when it cannot go there at all.
            char unplaced[FRAGMENT_REASON_SIZE] = "";
            if (Fragment_PlaceUnchecked(paste.wantX, paste.wantZ, unplaced, sizeof unplaced)) {
                paste.offsetX = paste.wantX;
                paste.offsetZ = paste.wantZ;
                paste.placed = 1;
            } else if (stood && Fragment_PlaceUnchecked(paste.offsetX, paste.offsetZ, unplaced, sizeof unplaced)) {
                paste.placed = 1;
            }
            if (paste.placed) {
                Step_Announce(CHANGE_RECORDS, -1);
                PlacedSelect();
            }
        }
    }
}

void Paste_Cancel() {
    if (paste.following) {
        PlacedTakeBack();
        paste = PasteState{};
    }
}
