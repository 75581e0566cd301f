// The status bar's view fields, computed from the view shown once a frame. Only fields whose
// text changed are sent to the window.
#include "shell/status.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "editmode/editmode.h"
#include "model/input.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/window.h"
#include "morvane/morvane.h"
#include "shell/timer.h"
#include "view3d/picking.h"

namespace {

constexpr double MAP_UNITS_PER_WORLD_UNIT = 16.0;  // the level file's x and z units per world unit
constexpr int STATUS_TEXT_SIZE = 96;

struct StatusState {
    std::string shown[STATUS_FIELD_COUNT];  // the view fields as last set
    int set;                                // 1 once the view fields were set
    int selectionRevision;                  // the selection and level revisions the count below is of
    int levelRevision;
    std::string selectionCount;             // Status_SelectionCountText of the selection then
    int refusalSerial;                      // Refusal_SerialGet when the last refusal was seen
    double refusalSeen;                     // timer seconds it was first seen at
    std::string refusalShown;               // its reason while it waits to leave the message field, else ""
};

StatusState status;

// A world coordinate with at most two decimals and no "-0".
std::string Coordinate(double value) {
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;
    char text[STATUS_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

void FieldSet(int field, const std::string& text) {
    if (!status.set || status.shown[field] != text) {
        status.shown[field] = text;
        Window_StatusSet(field, text);
    }
}

// Selected points are counted by place: every wall starting at a selected point is selected with it.
int SelectedPointsCount() {
    std::vector<std::pair<double, double>> places;
    for (int i = 0; i < Selection_CountGet(SELECT_POINT); ++i) {
        int wall = Selection_ItemGet(SELECT_POINT, i);
        places.emplace_back(Wall_PointXGet(wall), Wall_PointZGet(wall));
    }
    std::sort(places.begin(), places.end());
    return static_cast<int>(std::unique(places.begin(), places.end()) - places.begin());
}

std::string SelectionCountText() {
    if (!status.set || status.selectionRevision != Selection_RevisionGet() ||
        status.levelRevision != Model_LevelRevisionGet()) {
        status.selectionRevision = Selection_RevisionGet();
        status.levelRevision = Model_LevelRevisionGet();
        status.selectionCount =
            Status_SelectionCountText(Selection_CountGet(SELECT_SECTOR), Selection_CountGet(SELECT_WALL),
                                      SelectedPointsCount(), Selection_CountGet(SELECT_SPRITE));
    }
    return status.selectionCount;
}

// The selection of many when there is one; else the 2D view's picked point or sprite, else the
// highlighted sector and wall.
std::string SelectionText() {
    if (!Selection_EmptyGet()) return SelectionCountText();
    int item = Scene_EditModeGet() != 0 ? EditMode_PickedItemGet() : -1;
    int sector = Edit_SectorHighlightGet();
    int wall = Edit_WallHighlightGet();
    std::string text = "Nothing selected";
    if (item >= SPRITE_PICK_FLAG) {
        text = "Selected: sprite " + std::to_string(item - SPRITE_PICK_FLAG);
    } else if (item >= 0) {
        text = "Selected: point of wall " + std::to_string(item);
    } else if (sector >= 0 && wall >= 0) {
        text = "Selected: sector " + std::to_string(sector) + ", wall " + std::to_string(wall);
    } else if (sector >= 0) {
        text = "Selected: sector " + std::to_string(sector);
    }
    return text;
}

// A refusal's reason leaves the message field once it has been there STATUS_MESSAGE_HOLD_MS: it
// said why an earlier action was not carried out, and left there it reads as if it were about
// what the user does now. A message said since (a save, another refusal) stays.
void RefusalAge() {
    const double now = Timer_SecondsGet();
    if (Refusal_SerialGet() != status.refusalSerial) {
        status.refusalSerial = Refusal_SerialGet();
        status.refusalSeen = now;
        status.refusalShown = Refusal_LastGet();
    } else if (!status.refusalShown.empty() && now - status.refusalSeen >= STATUS_MESSAGE_HOLD_MS / 1000.0) {
        Window_StatusMessageClear(status.refusalShown);
        status.refusalShown.clear();
    }
}

}  // namespace

std::string Status_PointText(double x, double z) {
    const long long mapX = std::llround(x * MAP_UNITS_PER_WORLD_UNIT);
    const long long mapZ = std::llround(z * MAP_UNITS_PER_WORLD_UNIT);
    return Coordinate(x) + ", " + Coordinate(z) + " (MAP " + std::to_string(mapX) + ", " + std::to_string(mapZ) + ")";
}

std::string Status_SelectionCountText(int sectors, int walls, int points, int sprites) {
    const struct {
        int count;
        const char* one;
        const char* many;
    } kinds[] = {{sectors, "sector", "sectors"}, {walls, "wall", "walls"}, {points, "point", "points"},
                 {sprites, "sprite", "sprites"}};
    std::string text;
    for (const auto& kind : kinds) {
        if (kind.count <= 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(kind.count) + " " + (kind.count == 1 ? kind.one : kind.many);
    }
    return text.empty() ? "Nothing selected" : text;
}

std::string Status_GridText(int division) { return division > 0 ? "Grid " + std::to_string(division) : "Grid off"; }

std::string Status_UnderText(int kind, int index, int sector) {
    const std::string n = std::to_string(index);
    const std::string s = std::to_string(sector);
    std::string text;
    if (kind == STATUS_SECTOR) text = "Sector " + n;
    if (kind == STATUS_WALL) text = "Wall " + n + " (sector " + s + ")";
    if (kind == STATUS_FLOOR) text = "Floor of sector " + n;
    if (kind == STATUS_CEILING) text = "Ceiling of sector " + n;
    if (kind == STATUS_SPRITE) text = "Sprite " + n;
    if (kind == STATUS_POINT) text = "Point of wall " + n;
    return text;
}

void Status_Frame() {
    std::string point;
    std::string under;
    if (Scene_EditModeGet() != 0) {
        SceneRect view;
        Scene_ViewportGet(&view);
        double x = 0.0;
        double z = 0.0;
        Edit_GetPoint(Input_MouseXGet() - (view.right >> 1), Input_MouseYGet() - (view.top >> 1), &x, &z);
        point = Status_PointText(x, z);
        const int item = Edit_GetPointHighlight(x, z);
        const int sector = Sprite_SectorFor(-1, x, z);
        if (item >= SPRITE_PICK_FLAG) {
            under = Status_UnderText(STATUS_SPRITE, item - SPRITE_PICK_FLAG, -1);
        } else if (item >= 0) {
            under = Status_UnderText(STATUS_POINT, item, -1);
        } else if (sector >= 0) {
            under = Status_UnderText(STATUS_SECTOR, sector, sector);
        }
    } else {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if (Pick_PointGet(&x, &y, &z)) {
            point = Status_PointText(x, z);
            const int kind = Pick_KindGet();
            const int wall = Pick_WallGet();
            const int sector = Pick_SectorGet();
            if (kind == PICK_WALL) under = Status_UnderText(STATUS_WALL, wall, sector);
            if (kind == PICK_FLOOR) under = Status_UnderText(STATUS_FLOOR, sector, sector);
            if (kind == PICK_CEILING) under = Status_UnderText(STATUS_CEILING, sector, sector);
            if (kind == PICK_SPRITE) under = Status_UnderText(STATUS_SPRITE, Pick_SpriteGet(), sector);
        }
    }
    FieldSet(STATUS_FIELD_POINTER, point);
    FieldSet(STATUS_FIELD_GRID, Status_GridText(Edit_GridDivisionGet(Edit_GridSizeGet())));
    FieldSet(STATUS_FIELD_UNDER, under);
    FieldSet(STATUS_FIELD_SELECTION, SelectionText());
    RefusalAge();
    status.set = 1;
}

void Status_Reset() { status = StatusState{}; }

void Status_MessageSay(const std::string& text) { Window_StatusSet(STATUS_FIELD_MESSAGE, text); }
