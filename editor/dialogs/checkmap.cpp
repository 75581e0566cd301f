// "Check Map": the findings of the library's level checks as a list, and the selection of the
// record a chosen line names. The records of a faulty level are read with every index checked
// here, since the faults listed are exactly those that break the library's own lookups (a
// wall's sector found through its partner, for one).
#include "dialogs/checkmap.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "dialogs/infowindows.h"
#include "morvane/edit.h"
#include "morvane/mapcheck.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"

namespace {

constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;  // the sector of a sprite slot not in use

struct CheckMapState {
    std::vector<MapCheckFinding> findings;  // the list, as the last check gave it
    int dropped;                            // findings of that check beyond the library's list
    int revision;                           // counts replacements of the list
    int chosenGone;                         // the last choice found its fault gone (the list was replaced)
};

CheckMapState list = {{}, 0, 0, 0};

// What a finding selects: a sector, a wall and a sprite (each -1 for none) and, if centred, a point.
struct Target {
    int sector;
    int wall;
    int sprite;
    int centred;
    double x, z;  // world units
};

bool FindingsEqual(const MapCheckFinding& a, const MapCheckFinding& b) {
    return a.kind == b.kind && a.record == b.record && a.index == b.index && std::strcmp(a.message, b.message) == 0;
}

// The library's findings now, in its order.
std::vector<MapCheckFinding> FindingsCheck(int* dropped) {
    std::vector<MapCheckFinding> found;
    int count = MapCheck_World();
    for (int i = 0; i < count; i++) found.push_back(*MapCheck_FindingGet(i));
    *dropped = MapCheck_DroppedGet();
    return found;
}

void ListReplace(std::vector<MapCheckFinding> findings, int dropped) {
    list.findings = std::move(findings);
    list.dropped = dropped;
    list.revision += 1;
    list.chosenGone = 0;
}

int SectorValid(int sector) { return sector >= 0 && sector < Sector_NumSectorsGet() ? 1 : 0; }
int WallValid(int wall) { return wall >= 0 && wall < Wall_NumWallsGet() ? 1 : 0; }

// The first sector whose wall range holds the wall, -1 for none.
int WallOwnerFind(int wall) {
    int owner = -1;
    for (int s = 0; s < Sector_NumSectorsGet() && owner == -1; s++) {
        const Sector* sector = Sector_PointerGet(s);
        // In 64 bits, so that a far negative first wall cannot wrap into the range.
        if (sector->firstWall <= wall && static_cast<int64_t>(wall) - sector->firstWall < sector->numWalls) owner = s;
    }
    return owner;
}

Target SectorTarget(int sector) {
    Target t = {sector, -1, -1, 0, 0.0, 0.0};
    const Sector* record = Sector_PointerGet(sector);
    if (WallValid(record->firstWall)) t.wall = record->firstWall;
    // The middle of the box around the sector's walls that the level holds.
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    int64_t begin = record->firstWall < 0 ? 0 : record->firstWall;
    int64_t end = static_cast<int64_t>(record->firstWall) + record->numWalls;
    if (end > Wall_NumWallsGet()) end = Wall_NumWallsGet();
    for (int64_t i = begin; i < end; i++) {
        double x = Wall_PointXGet(static_cast<int>(i));
        double z = Wall_PointZGet(static_cast<int>(i));
        if (!t.centred || x < left) left = x;
        if (!t.centred || x > right) right = x;
        if (!t.centred || z < top) top = z;
        if (!t.centred || z > bottom) bottom = z;
        t.centred = 1;
    }
    t.x = (left + right) / 2.0;
    t.z = (top + bottom) / 2.0;
    return t;
}

Target WallTarget(int wall) {
    Target t = {WallOwnerFind(wall), wall, -1, 1, Wall_PointXGet(wall), Wall_PointZGet(wall)};
    int next = Wall_NextPointGet(wall);
    if (WallValid(next)) {
        t.x = (t.x + Wall_PointXGet(next)) / 2.0;
        t.z = (t.z + Wall_PointZGet(next)) / 2.0;
    }
    return t;
}

Target SpriteTarget(int sprite) {
    const Vector* pos = Sprite_PosGet(sprite);
    int sector = Sprite_SectorGet(sprite);
    if (!SectorValid(sector)) {
        sector = -1;
        MoveColl_SectorUpdate(pos->x, pos->z, &sector);
    }
    return Target{sector, -1, sprite, 1, pos->x, pos->z};
}

Target StartTarget() {
    Vector start;
    Position_StartPosGet(&start);
    int sector = Sector_StartSectorGet();
    return Target{SectorValid(sector) ? sector : -1, -1, -1, 1, start.x, start.z};
}

// What the finding names, if the level still holds it; 0 when it selects nothing.
int TargetFind(const MapCheckFinding& f, Target* out) {
    int found = 1;
    if (f.record == MAPCHECK_RECORD_SECTOR && SectorValid(f.index)) {
        *out = SectorTarget(f.index);
    } else if (f.record == MAPCHECK_RECORD_WALL && WallValid(f.index)) {
        *out = WallTarget(f.index);
    } else if (f.record == MAPCHECK_RECORD_SPRITE && f.index >= 0 && f.index < MAX_SPRITES &&
               Sprite_SectorGet(f.index) != FREE_SPRITE_SECTOR) {
        *out = SpriteTarget(f.index);
    } else if (f.record == MAPCHECK_RECORD_LEVEL &&
               (f.kind == MAPCHECK_START_SECTOR || f.kind == MAPCHECK_START_OUTSIDE)) {
        *out = StartTarget();
    } else {
        found = 0;
    }
    return found;
}

void TargetSelect(const Target& t) {
    Edit_SectorHighlightSet(t.sector);
    SectorInfo_Show(t.sector);
    Edit_WallHighlightSet(t.wall);
    WallInfo_Show(t.wall);
    if (t.sprite != -1) SpriteInfo_Show(t.sprite);
    // The 2D view is centred on the camera, so the camera goes there, as the right button's
    // panning moves it.
    if (t.centred && Scene_EditModeGet() != 0) {
        Position_PosXSet(t.x);
        Position_PosZSet(t.z);
        int current = Sector_CurrentSectorGet();
        MoveColl_SectorUpdate(t.x, t.z, &current);
        Sector_CurrentSectorSet(current);
    }
}

}  // namespace

int CheckMap_Run() {
    int dropped = 0;
    std::vector<MapCheckFinding> found = FindingsCheck(&dropped);
    ListReplace(std::move(found), dropped);
    return CheckMap_LineCountGet();
}

int CheckMap_LineCountGet() { return static_cast<int>(list.findings.size()); }

std::string CheckMap_LineTextGet(int line) {
    std::string text;
    if (line >= 0 && line < CheckMap_LineCountGet()) {
        text = list.findings[static_cast<size_t>(line)].message;
        if (!text.empty()) {
            text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            if (text.back() != '.') text += '.';
        }
    }
    return text;
}

std::string CheckMap_SummaryGet() {
    int count = CheckMap_LineCountGet() + list.dropped;
    std::string text;
    if (list.chosenGone) text = "The level has changed since it was checked: the problem chosen is gone. ";
    if (count == 0) {
        text += "No problems found.";
    } else if (count == 1) {
        text += "1 problem found.";
    } else {
        text += std::to_string(count) + " problems found";
        text += list.dropped > 0 ? "; the first " + std::to_string(CheckMap_LineCountGet()) + " are listed." : ".";
    }
    return text;
}

int CheckMap_RevisionGet() { return list.revision; }

int CheckMap_Choose(int line) {
    int result = -1;
    if (line >= 0 && line < CheckMap_LineCountGet()) {
        const MapCheckFinding chosen = list.findings[static_cast<size_t>(line)];
        int dropped = 0;
        std::vector<MapCheckFinding> fresh = FindingsCheck(&dropped);
        bool same = fresh.size() == list.findings.size() && dropped == list.dropped;
        for (size_t i = 0; same && i < fresh.size(); i++) same = FindingsEqual(fresh[i], list.findings[i]);
        for (size_t i = 0; result == -1 && i < fresh.size(); i++) {
            if (FindingsEqual(fresh[i], chosen)) result = static_cast<int>(i);
        }
        if (!same) {
            ListReplace(std::move(fresh), dropped);
            list.chosenGone = result == -1 ? 1 : 0;
        }
        Target target;
        if (result != -1 && TargetFind(chosen, &target)) TargetSelect(target);
    }
    return result;
}

void CheckMap_Open() {
    CheckMap_Run();
    CheckMapWindow_Show();
}
