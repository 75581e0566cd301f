// "Check Map": the findings of the library's level checks as a list, and the selection of the
// record a chosen line names. The records of a faulty level are read with every index checked
// here, since the faults listed are exactly those that break the library's own lookups (a
// wall's sector found through its partner, for one).
#include "dialogs/checkmap.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "model/infowindows.h"
#include "model/picks.h"
#include "model/model.h"
#include "morvane/edit.h"
#include "morvane/mapcheck.h"
#include "morvane/mapfile.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/scene.h"
#include "morvane/sector.h"
#include "morvane/sprite.h"
#include "morvane/wall.h"
#include "view3d/placement.h"

namespace {

constexpr int FREE_SPRITE_SECTOR = MAX_SECTORS;  // the sector of a sprite slot not in use

// Where a line comes from: the check of the level in memory, a finding of the file as read that
// the loader repaired, or one of the loader's own repairs.
enum LineOrigin { LINE_LEVEL = 0, LINE_REPAIRED = 1, LINE_LOADER = 2 };

struct CheckMapLine {
    MapCheckFinding finding;  // for the loader's repairs: the record its sentence names, severity repair
    int origin;               // LineOrigin
    std::string loaderText;   // the loader's sentence, for its repairs
};

// What the last load left for the list: the file's findings the loader repaired, and its repairs.
struct LoadRecord {
    std::vector<MapCheckFinding> repaired;
    std::vector<std::string> loaderRepairs;
};

struct CheckMapState {
    std::vector<CheckMapLine> lines;  // the list, as the last check gave it
    std::vector<int> shown;           // the lines the filter shows, in order
    int dropped;                      // findings of that check beyond the library's list
    int revision;                     // counts replacements of the list
    int chosenGone;                   // the last choice found its fault gone (the list was replaced)
    int filter;                       // CheckMapFilter
    LoadRecord load;
};

CheckMapState list = {{}, {}, 0, 0, 0, CHECKMAP_FILTER_ALL, {}};

// What a finding selects: a sector, a wall and a sprite (each -1 for none) and, if centred, a point
// and the sector the camera goes into to see it.
struct Target {
    int sector;
    int wall;
    int sprite;
    int centred;
    double x, z;  // world units
    int place;    // sector the camera is placed in, -1 to centre the view on the point as it is
};

bool FindingsEqual(const MapCheckFinding& a, const MapCheckFinding& b) {
    return a.kind == b.kind && a.record == b.record && a.index == b.index && std::strcmp(a.message, b.message) == 0;
}

bool LinesEqual(const CheckMapLine& a, const CheckMapLine& b) {
    return a.origin == b.origin && FindingsEqual(a.finding, b.finding) && a.loaderText == b.loaderText;
}

// The library's findings of the last run, in its order.
std::vector<MapCheckFinding> FindingsCopy() {
    std::vector<MapCheckFinding> found;
    for (int i = 0; i < MapCheck_CountGet(); i++) found.push_back(*MapCheck_FindingGet(i));
    return found;
}

// The record a sentence of the loader begins with ("wall 7: ...", "sprite 3: ...", "start sector
// ..."), as a finding that selects it; the level as a whole otherwise.
MapCheckFinding LoaderRepairFinding(const std::string& text) {
    MapCheckFinding f = {};
    f.kind = MAPCHECK_REFUSED;
    f.record = MAPCHECK_RECORD_LEVEL;
    f.index = -1;
    f.severity = MAPCHECK_REPAIR;
    static const struct {
        const char* prefix;
        int record;
        int kind;
    } names[] = {{"wall ", MAPCHECK_RECORD_WALL, MAPCHECK_DANGLING_LINK},
                 {"sprite ", MAPCHECK_RECORD_SPRITE, MAPCHECK_SPRITE_SECTOR}};
    for (const auto& name : names) {
        const size_t length = std::strlen(name.prefix);
        if (text.compare(0, length, name.prefix) == 0 && text.size() > length &&
            std::isdigit(static_cast<unsigned char>(text[length]))) {
            f.record = name.record;
            f.kind = name.kind;
            f.index = std::atoi(text.c_str() + length);
        }
    }
    if (text.compare(0, 13, "start sector ") == 0) f.kind = MAPCHECK_START_SECTOR;
    std::snprintf(f.message, sizeof(f.message), "%s", text.c_str());
    return f;
}

// The lines of a check of the level in memory: its findings, then what the last load repaired.
std::vector<CheckMapLine> LinesBuild(const std::vector<MapCheckFinding>& found) {
    std::vector<CheckMapLine> lines;
    for (const MapCheckFinding& f : found) lines.push_back({f, LINE_LEVEL, ""});
    for (const MapCheckFinding& f : list.load.repaired) lines.push_back({f, LINE_REPAIRED, ""});
    for (const std::string& text : list.load.loaderRepairs) {
        lines.push_back({LoaderRepairFinding(text), LINE_LOADER, text});
    }
    return lines;
}

// The lines of a fresh check.
std::vector<CheckMapLine> LinesCheck(int* dropped) {
    MapCheck_World();
    *dropped = MapCheck_DroppedGet();
    return LinesBuild(FindingsCopy());
}

bool LineShown(const CheckMapLine& line) {
    const int severity = line.finding.severity;
    return list.filter == CHECKMAP_FILTER_ALL || (list.filter == CHECKMAP_FILTER_ERRORS && severity == MAPCHECK_ERROR) ||
           (list.filter == CHECKMAP_FILTER_WARNINGS && severity == MAPCHECK_WARNING);
}

void ShownBuild() {
    list.shown.clear();
    for (size_t i = 0; i < list.lines.size(); i++) {
        if (LineShown(list.lines[i])) list.shown.push_back(static_cast<int>(i));
    }
}

void ListReplace(std::vector<CheckMapLine> lines, int dropped) {
    list.lines = std::move(lines);
    list.dropped = dropped;
    list.revision += 1;
    list.chosenGone = 0;
    ShownBuild();
}

const CheckMapLine* LineGet(int line) {
    return line >= 0 && line < static_cast<int>(list.shown.size()) ? &list.lines[static_cast<size_t>(list.shown[static_cast<size_t>(line)])]
                                                                   : nullptr;
}

std::string Sentence(const char* message) {
    std::string text = message;
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (text.back() != '.') text += '.';
    }
    return text;
}

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

int SectorValid(int sector) { return sector >= 0 && sector < Sector_NumSectorsGet() ? 1 : 0; }
int WallValid(int wall) { return wall >= 0 && wall < Wall_NumWallsGet() ? 1 : 0; }

Target SectorTarget(int sector) {
    Target t = {sector, -1, -1, 0, 0.0, 0.0, sector};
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
    int owner = Model_WallRangeOwnerGet(wall);
    Target t = {owner, wall, -1, 1, Wall_PointXGet(wall), Wall_PointZGet(wall), owner};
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
    // The camera goes where the sprite stands, also when it is filed under another sector.
    int holder = SectorValid(sector) ? sector : -1;
    MoveColl_SectorUpdate(pos->x, pos->z, &holder);
    if (!SectorValid(sector)) sector = holder;
    return Target{sector, -1, sprite, 1, pos->x, pos->z, holder != -1 ? holder : sector};
}

Target StartTarget() {
    Vector start;
    Position_StartPosGet(&start);
    int sector = Sector_StartSectorGet();
    int valid = SectorValid(sector) ? sector : -1;
    return Target{valid, -1, -1, 1, start.x, start.z, valid};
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
    } else if (f.record == MAPCHECK_RECORD_LEVEL && (f.kind == MAPCHECK_START_SECTOR || f.kind == MAPCHECK_START_OUTSIDE ||
                                                     f.kind == MAPCHECK_START_ELSEWHERE)) {
        *out = StartTarget();
    } else {
        found = 0;
    }
    return found;
}

void TargetSelect(const Target& t) {
    Edit_SectorHighlightSet(t.sector);
    Edit_WallHighlightSet(t.wall);
    Picks_Set(PICKED_SECTOR | PICKED_WALL | (t.sprite != -1 ? PICKED_SPRITE : 0), t.sector, t.wall, t.sprite);
    // The 2D view is centred on the camera, so the camera goes there: into the sector concerned,
    // clear of its walls (the 3D view entered from there must not start on a wall's line), or onto
    // the point itself when no sector has room for it.
    if (t.centred && Scene_EditModeGet() != 0 &&
        Placement_CameraPlace(t.place, t.x, t.z, 0.0, 0) == PLACEMENT_NONE) {
        Position_PosXSet(t.x);
        Position_PosZSet(t.z);
        int current = Sector_CurrentSectorGet();
        MoveColl_SectorUpdate(t.x, t.z, &current);
        Sector_CurrentSectorSet(current);
    }
}

}  // namespace

void CheckMap_LevelLoaded(const std::string& name) {
    list.load = {};
    // The file as it was read, then the level the loader made of it.
    MapCheck_Level(name.c_str());
    std::vector<MapCheckFinding> read = FindingsCopy();
    MapCheck_World();
    std::vector<uint64_t> keys(static_cast<size_t>(MapCheck_KeysGet(nullptr, 0)));
    MapCheck_KeysGet(keys.data(), static_cast<int>(keys.size()));
    for (const MapCheckFinding& f : read) {
        if (f.kind != MAPCHECK_REFUSED && f.kind != MAPCHECK_UNREADABLE &&
            !std::binary_search(keys.begin(), keys.end(), f.key)) {
            list.load.repaired.push_back(f);
        }
    }
    const std::string warnings = MAPFile_WarningsGet();
    for (size_t start = 0; start < warnings.size();) {
        size_t end = warnings.find('\n', start);
        if (end == std::string::npos) end = warnings.size();
        if (end > start) list.load.loaderRepairs.push_back(warnings.substr(start, end - start));
        start = end + 1;
    }
}

void CheckMap_LevelForget() { list.load = {}; }

int CheckMap_Run() {
    int dropped = 0;
    std::vector<CheckMapLine> lines = LinesCheck(&dropped);
    ListReplace(std::move(lines), dropped);
    return CheckMap_LineCountGet();
}

int CheckMap_LineCountGet() { return static_cast<int>(list.shown.size()); }

std::string CheckMap_LineTextGet(int line) {
    std::string text;
    const CheckMapLine* l = LineGet(line);
    if (l != nullptr && l->origin == LINE_LOADER) {
        text = "Repaired on load: " + Sentence(l->loaderText.c_str());
    } else if (l != nullptr) {
        std::string severity = MapCheck_SeverityNameGet(l->finding.severity);
        severity[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(severity[0])));
        text = severity + ": " + Sentence(l->finding.message);
        if (l->origin == LINE_REPAIRED) text.insert(text.size() - 1, " (repaired on load)");
    }
    return text;
}

int CheckMap_LineSeverityGet(int line) {
    const CheckMapLine* l = LineGet(line);
    return l != nullptr ? l->finding.severity : -1;
}

int CheckMap_LineRepairedGet(int line) {
    const CheckMapLine* l = LineGet(line);
    return l != nullptr && l->origin != LINE_LEVEL ? 1 : 0;
}

const MapCheckFinding* CheckMap_LineFindingGet(int line) {
    const CheckMapLine* l = LineGet(line);
    return l != nullptr ? &l->finding : nullptr;
}

std::string CheckMap_SummaryGet() {
    int errors = 0;
    int warnings = 0;
    int repaired = 0;
    for (const CheckMapLine& l : list.lines) {
        if (l.origin == LINE_LOADER) continue;
        errors += l.finding.severity == MAPCHECK_ERROR ? 1 : 0;
        warnings += l.finding.severity == MAPCHECK_WARNING ? 1 : 0;
        repaired += l.origin == LINE_REPAIRED ? 1 : 0;
    }
    const int problems = errors + warnings + list.dropped;
    std::string text;
    if (list.chosenGone) text = "The level has changed since it was checked: the problem chosen is gone. ";
    if (problems == 0) {
        text += "No problems found";
    } else if (list.dropped > 0) {
        text += std::to_string(problems) + " problems found; the first " +
                std::to_string(static_cast<int>(list.lines.size())) + " are listed";
    } else if (errors > 0 && warnings > 0) {
        text += Counted(errors, "error", "errors") + " and " + Counted(warnings, "warning", "warnings") + " found";
    } else if (errors > 0) {
        text += Counted(errors, "error", "errors") + " found";
    } else {
        text += Counted(warnings, "warning", "warnings") + " found";
    }
    if (repaired > 0) text += "; " + std::to_string(repaired) + (repaired == 1 ? " was" : " were") + " repaired on load";
    text += ".";
    if (list.filter == CHECKMAP_FILTER_ERRORS) text += " Errors are shown.";
    if (list.filter == CHECKMAP_FILTER_WARNINGS) text += " Warnings are shown.";
    return text;
}

int CheckMap_RevisionGet() { return list.revision; }

void CheckMap_FilterSet(int filter) {
    if (filter >= CHECKMAP_FILTER_ALL && filter <= CHECKMAP_FILTER_WARNINGS && filter != list.filter) {
        list.filter = filter;
        list.revision += 1;
        ShownBuild();
    }
}

int CheckMap_FilterGet() { return list.filter; }

int CheckMap_Choose(int line) {
    int result = -1;
    const CheckMapLine* picked = LineGet(line);
    if (picked != nullptr) {
        const CheckMapLine chosen = *picked;
        int dropped = 0;
        std::vector<CheckMapLine> fresh = LinesCheck(&dropped);
        bool same = fresh.size() == list.lines.size() && dropped == list.dropped;
        for (size_t i = 0; same && i < fresh.size(); i++) same = LinesEqual(fresh[i], list.lines[i]);
        int found = -1;
        for (size_t i = 0; found == -1 && i < fresh.size(); i++) {
            if (LinesEqual(fresh[i], chosen)) found = static_cast<int>(i);
        }
        if (!same) {
            ListReplace(std::move(fresh), dropped);
            list.chosenGone = found == -1 ? 1 : 0;
        }
        for (size_t i = 0; found != -1 && i < list.shown.size(); i++) {
            if (list.shown[i] == found) result = static_cast<int>(i);
        }
        Target target;
        if (result != -1 && TargetFind(chosen.finding, &target)) TargetSelect(target);
    }
    return result;
}

void CheckMap_Open() {
    CheckMap_Run();
    CheckMapWindow_Show();
}
