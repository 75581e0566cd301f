// The soak run. An episode is one thing a user does (walk for a while, drag a point, draw a
// sector, save and reload); each sets the live input state frame by frame and runs the frame
// as the idle handler does. After every frame the run looks for faults: an error message, a
// storage violation after a structural edit, an index the editors hold that outlived its record.
#include "soak/soak.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editmode/editmode.h"
#include "editmode/editmode_internal.h"
#include "editmode/paste.h"
#include "support/fake_window.h"
#include "morvane/fragment.h"
#include "morvane/mapcheck.h"
#include "morvane/morvane.h"
#include "morvane/snapshot.h"
#include "shell/tables.h"
#include "shell/app.h"
#include "shell/command.h"
#include "shell/file.h"
#include "model/input.h"
#include "model/refusal.h"
#include "model/selection.h"
#include "model/history.h"
#include "common/fixture_bytes.h"
#include "model/model.h"
#include "model/session.h"
#include "model/step.h"

namespace {

constexpr int HISTORY_EPISODES = 12;      // episodes quoted in a failure report
constexpr int FULL_CHECK_FRAMES = 500;    // the storage check also runs this often, edits or not
constexpr double CURSOR_LIMIT = 1.0e6;    // cursor pixels are kept within this (far-off points)

// splitmix64: small, fast, and the same sequence on every platform (the standard
// distributions are not), so a seed names one run everywhere.
struct Rng {
    uint64_t state;
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(double p) { return Unit() < p; }
};

struct Point {
    double x, z;
};

// Keys that make a structural edit when pressed in the 2D view.
const int STRUCTURAL_KEYS[] = {KEY_INSERT, KEY_DELETE, KEY_LETTER('S'), KEY_SPACE, KEY_BACKSPACE,
                               KEY_LETTER('J'), KEY_LETTER('F')};

// The property keys of the 3D view.
const int PROPERTY_KEYS[] = {KEY_INSERT,       KEY_DELETE,       KEY_BRACKET_OPEN, KEY_BRACKET_CLOSE, KEY_LETTER('J'),
                             KEY_LETTER('K'),  KEY_LETTER('U'),  KEY_LETTER('N'),  KEY_LETTER('P'),   KEY_LETTER('E'),
                             KEY_LETTER('R'),  KEY_NUMPAD_PLUS,  KEY_NUMPAD_MINUS, KEY_LETTER('O'),   KEY_LETTER('F')};

// Frame times a seed picks per episode, weighted: mostly a display's rates, sometimes a hitch,
// now and then the zero of a first frame.
const struct {
    double seconds;
    int weight;
} FRAME_STEPS[] = {{1.0 / 60.0, 8}, {1.0 / 144.0, 2}, {1.0 / 30.0, 2}, {1.0 / 240.0, 1}, {0.1, 1}, {0.0, 1}};

// What the round-trip comparison reads of a MAP file: the layout's 20-byte header, then a count
// and 40-byte sector records, a count and 32-byte wall records, a count and 44-byte sprites.
struct MapView {
    struct Wall {
        int32_t x, y;
        int16_t nextPoint;
    };
    struct Sprite {
        int32_t x, y;
        int16_t sector;
        size_t sectorOffset;  // of the sector field in the file
    };
    std::vector<std::pair<int16_t, int16_t>> sectors;  // first wall, wall count
    std::vector<Wall> walls;
    std::vector<Sprite> sprites;
    size_t spritesOffset = 0;  // where the sprite count starts
    bool ok = false;
};

int32_t I32At(const Bytes& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t I16At(const Bytes& b, size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }

MapView MapViewRead(const Bytes& b) {
    MapView view;
    size_t at = 20;
    bool ok = b.size() >= at + 2;
    int count = ok ? I16At(b, at) : 0;
    at += 2;
    ok = ok && count >= 0 && b.size() >= at + 40 * static_cast<size_t>(count) + 2;
    for (int i = 0; ok && i < count; ++i, at += 40) view.sectors.push_back({I16At(b, at), I16At(b, at + 2)});
    count = ok ? I16At(b, at) : 0;
    at += 2;
    ok = ok && count >= 0 && b.size() >= at + 32 * static_cast<size_t>(count) + 2;
    for (int i = 0; ok && i < count; ++i, at += 32) view.walls.push_back({I32At(b, at), I32At(b, at + 4), I16At(b, at + 8)});
    view.spritesOffset = at;
    count = ok ? I16At(b, at) : 0;
    at += 2;
    ok = ok && count >= 0 && b.size() == at + 44 * static_cast<size_t>(count);
    for (int i = 0; ok && i < count; ++i, at += 44) {
        view.sprites.push_back({I32At(b, at), I32At(b, at + 4), I16At(b, at + 24), at + 24});
    }
    view.ok = ok;
    return view;
}

// Whether point (x, y) lies within one file unit of a wall of the sector (file units).
bool OnSectorWall(const MapView& view, int sector, double x, double y) {
    bool onWall = false;
    if (sector >= 0 && static_cast<size_t>(sector) < view.sectors.size()) {
        int first = view.sectors[sector].first;
        for (int w = first; w < first + view.sectors[sector].second && !onWall; ++w) {
            if (w < 0 || static_cast<size_t>(w) >= view.walls.size()) continue;
            const MapView::Wall& p = view.walls[w];
            int next = p.nextPoint;
            if (next < 0 || static_cast<size_t>(next) >= view.walls.size()) continue;
            const MapView::Wall& q = view.walls[next];
            double dx = q.x - p.x;
            double dy = q.y - p.y;
            double length2 = dx * dx + dy * dy;
            double t = length2 > 0.0 ? ((x - p.x) * dx + (y - p.y) * dy) / length2 : 0.0;
            t = std::fmax(0.0, std::fmin(1.0, t));
            onWall = std::hypot(x - (p.x + t * dx), y - (p.y + t * dy)) <= 1.0;
        }
    }
    return onWall;
}

// Whether a level saved, loaded and saved again (a, then b) differs only in the sectors of
// sprites that lie on a wall of the sector they left or joined once positions are cut to the
// file's unit of 1/16: the cut moves a point or a wall by less than a unit, and the loader files
// the sprite under whichever sector holds the cut position. Any other difference is a fault.
bool OnlySpritesOnWallsMoved(const Bytes& a, const Bytes& b, int* moved) {
    MapView va = MapViewRead(a);
    MapView vb = MapViewRead(b);
    bool explained = va.ok && vb.ok && a.size() == b.size() && va.sprites.size() == vb.sprites.size() &&
                     std::equal(a.begin(), a.begin() + static_cast<long>(va.spritesOffset), b.begin());
    *moved = 0;
    for (size_t i = 0; explained && i < va.sprites.size(); ++i) {
        const MapView::Sprite& sa = va.sprites[i];
        size_t record = sa.sectorOffset - 24;
        for (size_t k = record; k < record + 44; ++k) {
            explained = explained && (a[k] == b[k] || k == sa.sectorOffset || k == sa.sectorOffset + 1);
        }
        if (explained && sa.sector != vb.sprites[i].sector) {
            explained = OnSectorWall(va, sa.sector, sa.x, sa.y) || OnSectorWall(va, vb.sprites[i].sector, sa.x, sa.y);
            *moved += 1;
        }
    }
    return explained && *moved > 0;
}

class Soak {
public:
    explicit Soak(const SoakOptions& o) : options(o), rng{o.seed} {}

    SoakReport Run() {
        FakeWindow_Reset();
        fake = FakeWindow_Get();
        fake->glWidth = options.width;
        fake->glHeight = options.height;
        char cwd[4096];
        folder = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
        AppOptions start;
        start.grpPath = options.archive;
        start.mapName = options.level;
        if (!App_StartUp(start)) {
            Fail("the program did not start: " + MessagesText());
        } else {
            // The drawing size of the run (the window's size table starts at 640 x 480).
            SceneRect view = {0, options.height, options.width, 0};
            Scene_ViewportSet(&view);
            MessagesScan();
            SoundnessNote();
            StepWatchStart();
            while (Live()) Episode();
            Finish();
            StepWatchStop();
            App_ShutDown();
        }
        report.ok = failure.empty() ? 1 : 0;
        report.failure = failure;
        report.frames = frames;
        FakeWindow_Reset();
        return report;
    }

private:
    // ---- Faults ----

    void Fail(const std::string& what) {
        if (!failure.empty()) return;
        failure = "seed " + std::to_string(options.seed) + ", " + options.level + ", frame " + std::to_string(frames) +
                  ": " + what + "\n  episodes before it (frame: episode):";
        for (const std::string& line : history) failure += "\n    " + line;
    }

    std::string MessagesText() {
        std::string text;
        for (const std::string& m : fake->messages) text += "[" + m + "] ";
        return text;
    }

    // Refusals are warnings the user reads; an error message means something went wrong.
    void MessagesScan() {
        for (const std::string& m : fake->messages) {
            if (m.compare(0, 6, "Error|") == 0) Fail("error message: " + m);
        }
        fake->messages.clear();
    }

    std::string StorageViolation() {
        char reason[256];
        return Edit_CheckStorage(reason, sizeof reason) ? std::string() : std::string(reason);
    }

    // Whether the level passes the storage check now; checks after edits count only for a
    // level that passed it (a flawed file may load with violations already there).
    void SoundnessNote() {
        sound = StorageViolation().empty();
        SpriteSectorsNote();
        FindingsNote();
    }

    // The level checker's content keys of the level as it is: what the next edit is compared with.
    void FindingsNote() {
        MapCheck_World();
        FindingsKeep();
    }

    // What a finding names, kept across a move, turn or mirror of the selection (which keeps
    // sector and sprite numbers; a mirror may renumber walls within their loop, not their sector).
    static uint64_t FindingIdentity(const MapCheckFinding& finding) {
        int64_t owner = finding.index;
        if (finding.record == MAPCHECK_RECORD_WALL && finding.index >= 0 && finding.index < Wall_NumWallsGet()) {
            owner = Wall_SectorGet(finding.index);
        }
        return static_cast<uint64_t>(finding.kind) << 40 | static_cast<uint64_t>(finding.record) << 32 |
               static_cast<uint32_t>(owner);
    }

    // The last run's content keys and identities, for the next edit to be compared with.
    void FindingsKeep() {
        findingKeyCount = MapCheck_KeysGet(findingKeys.get(), MAPCHECK_MAX_KEYS);
        findingIdentities.clear();
        for (int i = 0; i < MapCheck_CountGet(); ++i) findingIdentities.push_back(FindingIdentity(*MapCheck_FindingGet(i)));
        std::sort(findingIdentities.begin(), findingIdentities.end());
    }

    // What an edit may leave by design: the start position in no sector or in another one, and
    // a sprite whose room the edit moved away from it, standing in no sector (nowhere to file it).
    static bool FindingAllowed(const MapCheckFinding& finding) {
        int kind = finding.kind;
        bool nowhere = kind == MAPCHECK_SPRITE_OUTSIDE && finding.index >= 0 && finding.index < MAX_SPRITES &&
                       Sprite_SectorFor(-1, Sprite_PosXGet(finding.index), Sprite_PosZGet(finding.index)) == -1;
        return nowhere || kind == MAPCHECK_START_OUTSIDE || kind == MAPCHECK_START_ELSEWHERE ||
               kind == MAPCHECK_START_SECTOR;
    }

    // An edit adds no finding of the level checker that was not there before it, compared by
    // content (kind and coordinates), so records renumbered by the edit do not look new.
    // A move, turn or mirror of the selection (`carried`) takes the findings of what it moves along
    // to new coordinates: there a finding of the same kind about the same sector or sprite is not new.
    // A paste (`pasted`) copies the findings of what it copied onto the records it placed: there a
    // finding of a kind the level had before is not new, unless it is a crossing, an overlap or a
    // loop of no area, which the paste refuses.
    void FindingsCheck(const char* after, bool carried = false, bool pasted = false) {
        MapCheck_World();
        for (int i = 0; i < MapCheck_CountGet() && failure.empty(); ++i) {
            const MapCheckFinding* finding = MapCheck_FindingGet(i);
            bool same = carried && std::binary_search(findingIdentities.begin(), findingIdentities.end(),
                                                      FindingIdentity(*finding));
            same = same || (pasted && PastedCopyFinding(*finding));
            if (!FindingAllowed(*finding) && !same && MapCheck_FindingIsNewGet(i, findingKeys.get(), findingKeyCount)) {
                Fail(std::string("after ") + after + " a new " + MapCheck_KindNameGet(finding->kind) +
                     " finding: " + finding->message);
            }
        }
        FindingsKeep();
    }

    // A finding about a record the last paste placed, of a kind the level had before it and no shape.
    bool PastedCopyFinding(const MapCheckFinding& finding) const {
        const int kind = finding.kind;
        if (kind == MAPCHECK_LOOP_CROSSING || kind == MAPCHECK_SECTOR_OVERLAP || kind == MAPCHECK_NO_AREA) return false;
        bool placed = false;
        if (finding.record == MAPCHECK_RECORD_SECTOR) placed = finding.index >= Fragment_PlacedFirstSectorGet();
        if (finding.record == MAPCHECK_RECORD_WALL) placed = finding.index >= Fragment_PlacedFirstWallGet();
        for (int k = 0; finding.record == MAPCHECK_RECORD_SPRITE && Fragment_PlacedSpriteGet(k) != -1; ++k) {
            placed = placed || Fragment_PlacedSpriteGet(k) == finding.index;
        }
        bool kindBefore = false;
        for (uint64_t identity : findingIdentities) kindBefore = kindBefore || static_cast<int>(identity >> 40) == kind;
        return placed && kindBefore;
    }

    // A refused edit leaves the level as it was (the camera's current sector aside: the frame
    // walks on after the edit).
    void RefusedUnchangedCheck(const WorldSnapshot& before, const char* after) {
        Snapshot_Take(snapshotNow.get());
        snapshotNow->currentSector = before.currentSector;
        if (std::memcmp(snapshotNow.get(), &before, sizeof before) != 0) {
            Fail(std::string("the refusal of ") + after + " (\"" + Refusal_LastGet() + "\") changed the level");
        }
    }

    // ---- What each step announced ----

    // An announcement names one record when its record kinds are one kind and it gives the
    // record; otherwise every record of its kinds.
    void AnnouncementNote(const StepChange& change) {
        const int kinds = change.kinds & CHANGE_RECORDS;
        const bool one = kinds == CHANGE_SECTORS || kinds == CHANGE_WALLS || kinds == CHANGE_SPRITES;
        std::vector<char>* named = kinds == CHANGE_SECTORS ? &namedSectors
                                   : kinds == CHANGE_WALLS ? &namedWalls
                                                           : &namedSprites;
        if (one && change.record >= 0 && static_cast<size_t>(change.record) < named->size()) {
            (*named)[static_cast<size_t>(change.record)] = 1;
            namedKinds |= kinds;
        } else {
            wholeKinds |= kinds;
        }
    }

    void AnnouncedClear() {
        if (namedKinds & CHANGE_SECTORS) std::fill(namedSectors.begin(), namedSectors.end(), 0);
        if (namedKinds & CHANGE_WALLS) std::fill(namedWalls.begin(), namedWalls.end(), 0);
        if (namedKinds & CHANGE_SPRITES) std::fill(namedSprites.begin(), namedSprites.end(), 0);
        namedKinds = 0;
        wholeKinds = 0;
    }

    // The first record of a kind that differs between before and now though no announcement
    // named it, -1 for none. Records are compared as bytes, `skip` masking fields the store
    // keeps for itself.
    template <typename Record, size_t N>
    static int UnnamedChange(const Record (&before)[N], const Record (&now)[N], const std::vector<char>& named,
                             void (*skip)(Record*) = nullptr) {
        int changed = -1;
        if (std::memcmp(before, now, sizeof before) != 0) {
            for (size_t i = 0; i < N && changed == -1; ++i) {
                Record a = before[i];
                Record b = now[i];
                if (skip != nullptr) {
                    skip(&a);
                    skip(&b);
                }
                if (!named[i] && std::memcmp(&a, &b, sizeof a) != 0) changed = static_cast<int>(i);
            }
        }
        return changed;
    }

    // A sprite's links in the sector and status lists are the store's: filing one sprite under
    // another sector relinks its neighbours, which the announcement of that sprite covers.
    static void SpriteLinksSkip(SnapshotSprite* sprite) {
        sprite->nextSector = sprite->prevSector = sprite->nextStatus = sprite->prevStatus = 0;
    }

    // What changed between the last checkpoint and now that nothing announced since, "" for nothing.
    std::string UnannouncedChange(const WorldSnapshot& before, const WorldSnapshot& now) const {
        std::string fault;
        int record = -1;
        if (!(wholeKinds & CHANGE_SECTORS)) {
            record = UnnamedChange(before.sectors, now.sectors, namedSectors);
            if (now.numSectors != before.numSectors) fault = "the sector count changed";
            if (record != -1) fault = "sector " + std::to_string(record) + " changed";
        }
        if (fault.empty() && !(wholeKinds & CHANGE_WALLS)) {
            record = UnnamedChange(before.walls, now.walls, namedWalls);
            if (now.numWalls != before.numWalls) fault = "the wall count changed";
            if (record != -1) fault = "wall " + std::to_string(record) + " changed";
        }
        if (fault.empty() && !(wholeKinds & CHANGE_SPRITES)) {
            record = UnnamedChange(before.sprites, now.sprites, namedSprites, &SpriteLinksSkip);
            bool lists = std::memcmp(now.sectorHeads, before.sectorHeads, sizeof now.sectorHeads) != 0 ||
                         std::memcmp(now.statusHeads, before.statusHeads, sizeof now.statusHeads) != 0;
            if (!(namedKinds & CHANGE_SPRITES) && (lists || now.numSprites != before.numSprites)) {
                fault = "the sprite lists changed";
            }
            if (record != -1) fault = "sprite " + std::to_string(record) + " changed";
        }
        return fault;
    }

    // Every record that changed since the last checkpoint was announced since (by its number,
    // or with its whole kind): the info windows and the other listeners miss no change. The
    // checkpoints are each step's opening and end, and the end of a frame or a command outside
    // a step, so a frame holding several steps is checked step by step.
    void AnnouncedCheck(const std::string& where) {
        if (!failure.empty()) return;
        Snapshot_Take(snapshotNow.get());
        std::string fault = UnannouncedChange(*snapshotMark, *snapshotNow);
        if (!fault.empty()) Fail(fault + " " + where + ", which did not announce it");
        std::swap(snapshotMark, snapshotNow);
        AnnouncedClear();
    }

    static std::string StepName(int kind, int id) {
        static const char* const names[] = {"action", "held key", "drag", "value box"};
        std::string name = kind >= 0 && kind < 4 ? names[kind] : "kind " + std::to_string(kind);
        return "in the step (" + name + " " + std::to_string(id) + ")";
    }

    // The step API's watch: checkpoints at a step's opening and end, announcements noted.
    void StepHear(int event, const StepChange* change) {
        if (event == STEP_WATCH_CHANGE && change != nullptr) AnnouncementNote(*change);
        if (event == STEP_WATCH_OPEN) {
            AnnouncedCheck("before a step");
            stepOpen = StepName(Step_KindGet(), Step_IdGet());
        }
        if (event == STEP_WATCH_CLOSE) {
            AnnouncedCheck(stepOpen);
            stepOpen = "between steps";
        }
    }

    static void StepWatchHear(int event, const StepChange* change) {
        if (watching != nullptr) watching->StepHear(event, change);
    }

    // Starts the checkpoints from the level as it is.
    void StepWatchStart() {
        watching = this;
        Snapshot_Take(snapshotMark.get());
        AnnouncedClear();
        Step_WatchSet(&Soak::StepWatchHear);
    }

    static void StepWatchStop() {
        Step_WatchSet(nullptr);
        watching = nullptr;
    }

    void StorageCheck(const char* after) {
        ++report.checks;
        if (sound) {
            std::string violation = StorageViolation();
            if (!violation.empty()) Fail(std::string("storage check after ") + after + ": " + violation);
        }
    }

    // Which sprite slots their sector kept (inside it or within the filing tolerance) at the
    // last check; a sprite the loaded level had outside its room may stay there.
    void SpriteSectorsNote() {
        for (int k = 0; k < MAX_SPRITES; ++k) {
            spriteKept[k] = Sprite_SectorKeeps(Sprite_SectorGet(k), Sprite_PosXGet(k), Sprite_PosZGet(k)) != 0;
        }
    }

    // A sprite its sector kept at the last check is kept still, or filed under the sector that
    // holds it (or lies outside every sector): edits file sprites they leave outside their room.
    void SpriteSectorsCheck(const char* after) {
        int sectors = Sectors();
        for (int s = 0; s < sectors && failure.empty(); ++s) {
            for (int k = Sprite_SectorHeadSpriteGet(s); k != -1; k = Sprite_NextSpriteGet(k)) {
                double x = Sprite_PosXGet(k);
                double z = Sprite_PosZGet(k);
                int holder = s;
                MoveColl_SectorUpdate(x, z, &holder);
                if (spriteKept[k] && !Sprite_SectorKeeps(s, x, z) && holder != -1) {
                    Fail(std::string("after ") + after + " sprite " + std::to_string(k) + " at " + P(Point{x, z}) +
                         " is listed in sector " + std::to_string(s) + " but lies in sector " + std::to_string(holder));
                    break;
                }
            }
        }
        SpriteSectorsNote();
    }

    // Indices the editors and the camera hold must name live records.
    void IndicesCheck() {
        int sectors = Sector_NumSectorsGet();
        int walls = Wall_NumWallsGet();
        int current = Sector_CurrentSectorGet();
        if (current < -1 || current >= sectors) Fail("current sector " + std::to_string(current) + " of " +
                                                     std::to_string(sectors));
        int picked = EditMode_PickedItemGet();
        if (picked >= SPRITE_PICK_FLAG) {
            int sprite = picked - SPRITE_PICK_FLAG;
            int sector = sprite < MAX_SPRITES ? Sprite_SectorGet(sprite) : -1;
            if (sprite >= MAX_SPRITES || sector < 0 || sector >= sectors) {
                Fail("picked sprite " + std::to_string(sprite) + " is not in the level");
            }
        } else if (picked < -1 || picked >= walls) {
            Fail("picked wall " + std::to_string(picked) + " of " + std::to_string(walls));
        }
        if (EditMode_JoinFirstGet() >= sectors) Fail("pending join names sector " + std::to_string(EditMode_JoinFirstGet()));
        SelectionCheck(sectors, walls);
        int end = EditMode_DrawingEndGet();
        if (end != -1 && (end < walls || end >= MAX_WALLS)) Fail("drawing end " + std::to_string(end));
    }

    // Every item of the selection names a record of the level as it is: points and walls a wall,
    // sectors a sector, sprites a slot in use.
    void SelectionCheck(int sectors, int walls) {
        static const char* const kinds[SELECT_KINDS] = {"point", "wall", "sector", "sprite"};
        for (int kind = 0; kind < SELECT_KINDS && failure.empty(); ++kind) {
            for (int i = 0; i < Selection_CountGet(kind); ++i) {
                int index = Selection_ItemGet(kind, i);
                bool live = kind == SELECT_SECTOR   ? index >= 0 && index < sectors
                            : kind == SELECT_SPRITE ? index >= 0 && index < MAX_SPRITES && Sprite_SectorGet(index) != MAX_SECTORS
                                                    : index >= 0 && index < walls;
                if (!live) {
                    Fail(std::string("the selection holds ") + kinds[kind] + " " + std::to_string(index) +
                         ", which is not in the level");
                    break;
                }
            }
        }
    }

    // ---- Frames ----

    bool Live() const { return failure.empty() && frames < options.frames; }

    void LiveKey(int key, int down) {
        keys[key] = down;
        Input_LiveKeySet(key, down);
    }

    void LiveButton(int right, int down) {
        buttons[right] = down;
        Input_LiveButtonSet(right, down);
    }

    void Cursor(int x, int y) { Input_LiveCursorSet(x, y); }

    void ReleaseAll() {
        for (int k = 0; k < KEY_COUNT; ++k) {
            if (keys[k]) LiveKey(k, 0);
        }
        LiveButton(0, 0);
        LiveButton(1, 0);
    }

    // One turn of the idle handler: the frame, unless the program has paused it.
    void Frame() {
        if (!failure.empty() || (!finishing && frames >= options.frames)) return;
        int editMode = Scene_EditModeGet();
        int release = editMode && previousButtons[0] && !buttons[0];
        int structural = release;
        for (int key : STRUCTURAL_KEYS) structural |= editMode && keys[key] && !previousKeys[key];
        // The level before a key's edit, and before a drag from its press to its release.
        if (editMode && buttons[0] && !previousButtons[0]) Snapshot_Take(snapshotPressed.get());
        if (structural && !release) Snapshot_Take(snapshotBefore.get());
        int refusals = Refusal_CountGet();
        Session_FrameTimeSet(step);
        int paused = App_RenderPausedGet();
        if (!paused) {
            if (editMode && buttons[0] && !previousButtons[0]) groupDragged = 0;
            App_Frame();
            groupDragged |= EditMode_GroupDragOpenGet();
            // A step held open across frames (a drag, a held key) is checked frame by frame too.
            AnnouncedCheck(Step_KindGet() == -1 ? std::string("in a frame outside a step") : stepOpen);
        }
        ++frames;
        if (!Selection_EmptyGet()) ++report.selectedFrames;
        std::memcpy(previousKeys, keys, sizeof keys);
        previousButtons[0] = buttons[0];
        previousButtons[1] = buttons[1];
        MessagesScan();
        const char* violation = EditMode_ViolationGet();
        if (violation[0] != '\0') Fail(std::string("the edit mode reports a violation: ") + violation);
        if (structural || frames % FULL_CHECK_FRAMES == 0) {
            StorageCheck(structural ? "a 2D edit" : "some frames");
            // A drag moves points frame by frame and files the sprites it passes at its release.
            if (!buttons[0]) SpriteSectorsCheck(structural ? "a 2D edit" : "some frames");
        }
        // A pasted group still following the pointer is no part of the level yet: checked once put down.
        if (structural && failure.empty() && !Paste_FollowingGet()) {
            if (Refusal_CountGet() != refusals) RefusedUnchangedCheck(release ? *snapshotPressed : *snapshotBefore, "a 2D edit");
            FindingsCheck("a 2D edit", release && groupDragged, release && pasteClicked);
            if (release && groupDragged && Refusal_CountGet() == refusals) ++report.selectionOperations;
        }
        IndicesCheck();
    }

    void Frames(int count) {
        for (int i = 0; i < count && Live(); ++i) Frame();
    }

    // A key pressed over one frame and released in the next.
    void Press(int key) {
        LiveKey(key, 1);
        Frame();
        LiveKey(key, 0);
        Frame();
    }

    // A menu command or accelerator, run between frames as the toolkit runs it.
    void Command(int command) {
        Command_Dispatch(command);
        if (Step_KindGet() == -1) AnnouncedCheck("in command " + std::to_string(command) + " outside a step");
        MessagesScan();
        IndicesCheck();
        fake->answers.clear();
    }

    // ---- The level ----

    int Sectors() const { return Sector_NumSectorsGet(); }
    int Walls() const { return Wall_NumWallsGet(); }

    Point WallPoint(int wall) const { return Point{Wall_PointXGet(wall), Wall_PointZGet(wall)}; }

    // A point of the wall's segment, t from its point (0) to the next one (1).
    Point AlongWall(int wall, double t) const {
        Point a = WallPoint(wall);
        Point b = WallPoint(Wall_NextPointGet(wall));
        return Point{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
    }

    // A point beside the middle of the wall, `offset` world units to either side.
    Point BesideWall(int wall, double offset, int side) const {
        Point a = WallPoint(wall);
        Point b = WallPoint(Wall_NextPointGet(wall));
        double dx = b.x - a.x;
        double dz = b.z - a.z;
        double length = std::hypot(dx, dz);
        if (length <= 0.0) length = 1.0;
        double s = side ? offset : -offset;
        return Point{(a.x + b.x) * 0.5 - dz / length * s, (a.z + b.z) * 0.5 + dx / length * s};
    }

    int RandomWall() { return Walls() > 0 ? rng.Below(Walls()) : -1; }
    int RandomSector() { return Sectors() > 0 ? rng.Below(Sectors()) : -1; }

    // A wall of the sector, -1 for a sector without walls.
    int RandomWallOf(int sector) {
        int count = Sector_NumWallsGet(sector);
        return count > 0 ? Sector_FirstWallGet(sector) + rng.Below(count) : -1;
    }

    // A point inside the sector near one of its walls; false when none was found.
    bool InsidePoint(int sector, Point* out) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            int wall = RandomWallOf(sector);
            if (wall < 0) break;
            Point p = BesideWall(wall, rng.Between(1.0, 48.0), rng.Below(2));
            if (MoveColl_SectorInside(p.x, p.z, sector)) {
                *out = p;
                return true;
            }
        }
        return false;
    }

    // A point in no sector beside a one-sided wall (inside a hole, or outside the level).
    bool OutsidePoint(Point* out) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            int wall = RandomWall();
            if (wall < 0 || Wall_NextWallGet(wall) != -1) continue;
            Point p = BesideWall(wall, rng.Between(2.0, 24.0), rng.Below(2));
            int sector = -1;
            MoveColl_SectorUpdate(p.x, p.z, &sector);
            if (sector == -1) {
                *out = p;
                return true;
            }
        }
        return false;
    }

    // A sprite of the level, -1 for none.
    int RandomSprite() {
        for (int attempt = 0; attempt < 8; ++attempt) {
            int sector = RandomSector();
            if (sector < 0) break;
            int sprite = Sprite_SectorHeadSpriteGet(sector);
            for (int skip = rng.Below(4); skip > 0 && sprite != -1 && Sprite_NextSpriteGet(sprite) != -1; --skip) {
                sprite = Sprite_NextSpriteGet(sprite);
            }
            if (sprite != -1) return sprite;
        }
        return -1;
    }

    // ---- The 2D view's cursor ----

    // The pixel of the drawing area showing world point p (possibly far outside the area: a
    // captured pointer goes there).
    void CursorAtWorld(const Point& p) {
        double scale = Edit_ScaleGet();
        double px = options.width / 2 + std::lround((p.x - Position_PosXGet()) * scale);
        double py = options.height / 2 + std::lround((p.z - Position_PosZGet()) * scale);
        px = std::fmax(-CURSOR_LIMIT, std::fmin(CURSOR_LIMIT, px));
        py = std::fmax(-CURSOR_LIMIT, std::fmin(CURSOR_LIMIT, py));
        Cursor(static_cast<int>(px), static_cast<int>(py));
    }

    void CursorInView() { Cursor(rng.Below(options.width), rng.Below(options.height)); }

    void KeyAt(int key, const Point& p) {
        CursorAtWorld(p);
        Press(key);
    }

    // ---- Episodes ----

    void Note(const std::string& what) {
        std::string line = std::to_string(frames) + ": " + what;
        if (options.trace) std::fprintf(stderr, "soak %s\n", line.c_str());
        history.push_back(line);
        if (history.size() > HISTORY_EPISODES) history.pop_front();
        ++report.episodes;
    }

    static std::string P(const Point& p) {
        char text[64];
        std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.z);
        return text;
    }

    void StepChoose() {
        int total = 0;
        for (const auto& s : FRAME_STEPS) total += s.weight;
        int pick = rng.Below(total);
        for (const auto& s : FRAME_STEPS) {
            if (pick < s.weight) {
                step = s.seconds;
                break;
            }
            pick -= s.weight;
        }
    }

    void Episode() {
        StepChoose();
        if (Scene_EditModeGet()) {
            Episode2D();
        } else {
            Episode3D();
        }
        ReleaseAll();
    }

    // Episodes of either view, picked by weight; the 3D and 2D tables list their own.
    struct Choice {
        int weight;
        void (Soak::*run)();
    };

    void Pick(const Choice* choices, int count) {
        int total = 0;
        for (int i = 0; i < count; ++i) total += choices[i].weight;
        int pick = rng.Below(total);
        for (int i = 0; i < count; ++i) {
            if (pick < choices[i].weight) {
                (this->*choices[i].run)();
                return;
            }
            pick -= choices[i].weight;
        }
    }

    void Episode3D() {
        static const Choice choices[] = {
            {20, &Soak::Navigate},      {14, &Soak::PropertyKeys}, {4, &Soak::Select3D},
            {5, &Soak::ToEditMode},     {1, &Soak::Pause},         {1, &Soak::Files},
            {1, &Soak::GridCommand},    {1, &Soak::Screenshot},      {3, &Soak::UndoRedo},
            {1, &Soak::SelectAll},      {1, &Soak::SelectionTurn},
        };
        Pick(choices, static_cast<int>(sizeof choices / sizeof choices[0]));
    }

    void Episode2D() {
        static const Choice choices[] = {
            {6, &Soak::Navigate},     {3, &Soak::Zoom},          {3, &Soak::Pan},          {8, &Soak::Drag},
            {3, &Soak::Select2D},     {5, &Soak::PointInsert},   {4, &Soak::PointDelete},  {4, &Soak::SpriteInsert},
            {4, &Soak::DrawFree},     {4, &Soak::DrawHole},      {4, &Soak::DrawAttached}, {5, &Soak::DrawSplit},
            {2, &Soak::DrawLoopJoin}, {3, &Soak::DrawScribble},  {3, &Soak::RingSector},   {4, &Soak::Join},
            {3, &Soak::FirstWall},    {1, &Soak::Backspace},     {5, &Soak::ToView3D},     {1, &Soak::ToEditMode},
            {1, &Soak::Pause},        {1, &Soak::Files},         {2, &Soak::GridCommand},  {5, &Soak::UndoRedo},
            {4, &Soak::SelectClicks}, {3, &Soak::SelectBox},     {1, &Soak::SelectAll},    {1, &Soak::SelectClear},
            {4, &Soak::SelectionDrag}, {3, &Soak::SelectionTurn},  {3, &Soak::SelectionPaste},
        };
        Pick(choices, static_cast<int>(sizeof choices / sizeof choices[0]));
    }

    // Walking, turning, flying and tilting: a few of the navigation keys held together. In the
    // 2D view the same keys walk and turn the view, and Page Up / Down zoom.
    void Navigate() {
        static const int navigation[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_PAGE_UP, KEY_PAGE_DOWN,
                                         KEY_HOME, KEY_END, KEY_LETTER('S'), KEY_LETTER('D'), KEY_SHIFT};
        int held = rng.Range(1, 3);
        std::string what = "navigate";
        for (int i = 0; i < held; ++i) {
            int key = navigation[rng.Below(static_cast<int>(sizeof navigation / sizeof navigation[0]))];
            // S in the 2D view inserts a sprite; the sprite episodes do that.
            if (Scene_EditModeGet() && key == KEY_LETTER('S')) key = KEY_UP;
            LiveKey(key, 1);
            what += " " + std::to_string(key);
        }
        int count = rng.Range(1, 120);
        Note(what + " for " + std::to_string(count));
        Frames(count);
        ReleaseAll();
        Frames(rng.Range(0, 20));  // the speeds die away
    }

    void PropertyKeys() {
        CursorInView();
        Frame();  // the picking step finds what lies under the cursor
        int presses = rng.Range(1, 4);
        std::string what = "property keys";
        for (int i = 0; i < presses && Live(); ++i) {
            int key = PROPERTY_KEYS[rng.Below(static_cast<int>(sizeof PROPERTY_KEYS / sizeof PROPERTY_KEYS[0]))];
            int shift = rng.Chance(0.3);
            int held = rng.Chance(0.3) ? rng.Range(2, 12) : 1;
            what += " " + std::to_string(key) + (shift ? "+shift" : "") + "x" + std::to_string(held);
            if (shift) LiveKey(KEY_SHIFT, 1);
            if (rng.Chance(0.2)) LiveButton(0, 1);
            LiveKey(key, 1);
            Frames(held);
            ReleaseAll();
            Frame();
            if (rng.Chance(0.3)) CursorInView();
        }
        Note(what);
    }

    void Select3D() {
        int count = rng.Range(1, 30);
        Note("select in 3D over " + std::to_string(count));
        CursorInView();
        LiveButton(0, 1);
        for (int i = 0; i < count && Live(); ++i) {
            CursorInView();
            Frame();
        }
        LiveButton(0, 0);
        Frame();
    }

    void ToEditMode() {
        Note("edit mode");
        Command(COMMAND_MODE_EDIT);
    }

    void ToView3D() {
        Note("3D mode");
        Command(COMMAND_MODE_3D);
    }

    // The program loses and regains the activation, or a menu opens and closes: frames pause
    // and the held keys are released.
    void Pause() {
        int count = rng.Range(1, 10);
        if (rng.Chance(0.5)) {
            Note("deactivate for " + std::to_string(count));
            LiveKey(KEY_UP, 1);
            App_ActivationSet(0, 0);
            Frames(count);
            App_ActivationSet(1, 1);
        } else {
            Note("menu open for " + std::to_string(count));
            App_MenuOpened();
            Frames(count);
            App_MenuClosed();
        }
        Frame();
    }

    void GridCommand() {
        if (rng.Chance(0.25)) {
            Note("grid lock");
            Command(COMMAND_GRID_LOCK);
        } else {
            int size = rng.Below(COMMAND_GRID_SIZE_6 - COMMAND_GRID_SIZE_0 + 1);
            Note("grid size " + std::to_string(size));
            Command(COMMAND_GRID_SIZE_0 + size);
        }
    }

    void Screenshot() {
        Note("screenshot");
        Press(KEY_F12);
    }

    void Zoom() {
        int count = rng.Range(1, 80);
        int key = rng.Chance(0.5) ? KEY_PAGE_UP : KEY_PAGE_DOWN;
        Note((key == KEY_PAGE_UP ? "zoom out for " : "zoom in for ") + std::to_string(count));
        LiveKey(key, 1);
        Frames(count);
    }

    // The right button: the view's centre follows the cursor, which the program warps back to
    // the centre (or, where warping is refused, the view follows the mouse's motion).
    void Pan() {
        int count = rng.Range(1, 20);
        fake->warpAllowed = rng.Chance(0.8) ? 1 : 0;
        Point target = {0.0, 0.0};
        int sector = RandomSector();
        bool toSector = sector >= 0 && InsidePoint(sector, &target) && rng.Chance(0.7);
        Note("pan " + std::string(toSector ? "to " + P(target) : "around") + " over " + std::to_string(count) +
             (fake->warpAllowed ? "" : ", warps refused"));
        if (toSector) {
            CursorAtWorld(target);
        } else {
            CursorInView();
        }
        LiveButton(1, 1);
        for (int i = 0; i < count && Live(); ++i) {
            Frame();
            if (!toSector) CursorInView();
        }
        LiveButton(1, 0);
        Frame();
        fake->warpAllowed = 1;
    }

    // Takes a wall point or a sprite and drops it: somewhere near, onto the next point of its
    // wall (the wall between them goes), or onto some other point of the level.
    void Drag() {
        Point from = {0.0, 0.0};
        Point to = {0.0, 0.0};
        std::string what;
        int sprite = rng.Chance(0.25) ? RandomSprite() : -1;
        if (sprite != -1) {
            from = Point{Sprite_PosXGet(sprite), Sprite_PosZGet(sprite)};
            to = Point{from.x + rng.Between(-200.0, 200.0), from.z + rng.Between(-200.0, 200.0)};
            what = "drag sprite " + std::to_string(sprite);
        } else {
            int wall = RandomWall();
            if (wall < 0) return;
            from = WallPoint(wall);
            int kind = rng.Below(4);
            if (kind == 0) {
                to = WallPoint(Wall_NextPointGet(wall));
            } else if (kind == 1) {
                to = WallPoint(RandomWall());
            } else {
                double reach = kind == 2 ? 32.0 : 512.0;
                to = Point{from.x + rng.Between(-reach, reach), from.z + rng.Between(-reach, reach)};
            }
            what = "drag wall " + std::to_string(wall);
        }
        int steps = rng.Range(1, 12);
        Note(what + " " + P(from) + " to " + P(to) + " in " + std::to_string(steps));
        CursorAtWorld(from);
        LiveButton(0, 1);
        Frame();
        for (int i = 1; i <= steps && Live(); ++i) {
            double t = static_cast<double>(i) / steps;
            CursorAtWorld(Point{from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t});
            Frame();
        }
        LiveButton(0, 0);
        Frame();
    }

    void Select2D() {
        int count = rng.Range(1, 20);
        Note("select in 2D over " + std::to_string(count));
        LiveButton(0, 1);
        for (int i = 0; i < count && Live(); ++i) {
            Point p;
            int sector = RandomSector();
            if (sector >= 0 && InsidePoint(sector, &p)) CursorAtWorld(p);
            Frame();
        }
        LiveButton(0, 0);
        Frame();
    }

    // ---- Selections ----

    // A point the selection clicks may take: a wall's point, a sprite, a wall's middle, or a
    // point inside a sector.
    Point SelectTarget() {
        Point p = {rng.Between(-2048.0, 2048.0), rng.Between(-2048.0, 2048.0)};
        int kind = rng.Below(4);
        int wall = RandomWall();
        int sprite = kind == 1 ? RandomSprite() : -1;
        int sector = RandomSector();
        if (kind == 0 && wall >= 0) p = WallPoint(wall);
        if (kind == 1 && sprite >= 0) p = Point{Sprite_PosXGet(sprite), Sprite_PosZGet(sprite)};
        if (kind == 2 && wall >= 0) p = AlongWall(wall, 0.5);
        if (kind == 3 && sector >= 0) InsidePoint(sector, &p);
        return p;
    }

    // Shift+click on a few items in turn, each adding or taking out what is under the pointer.
    void SelectClicks() {
        int count = rng.Range(1, 6);
        Note("Shift+click " + std::to_string(count) + " times");
        LiveKey(KEY_SHIFT, 1);
        for (int i = 0; i < count && Live(); ++i) {
            CursorAtWorld(SelectTarget());
            Frame();
            LiveButton(0, 1);
            Frame();
            LiveButton(0, 0);
            Frame();
        }
        LiveKey(KEY_SHIFT, 0);
        Frame();
    }

    // Shift+drag a box from one corner to the other over a few frames (from a point or sprite the
    // press grabs it instead: a drag of that item).
    void SelectBox() {
        Point a = {rng.Between(-3000.0, 3000.0), rng.Between(-3000.0, 3000.0)};
        int sector = RandomSector();
        if (sector >= 0 && rng.Chance(0.7)) InsidePoint(sector, &a);
        Point b = {a.x + rng.Between(-1500.0, 1500.0), a.z + rng.Between(-1500.0, 1500.0)};
        int steps = rng.Range(1, 10);
        Note("Shift+drag a box " + P(a) + " to " + P(b) + " in " + std::to_string(steps));
        LiveKey(KEY_SHIFT, 1);
        CursorAtWorld(a);
        Frame();
        LiveButton(0, 1);
        Frame();
        for (int i = 1; i <= steps && Live(); ++i) {
            double t = static_cast<double>(i) / steps;
            CursorAtWorld(Point{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t});
            Frame();
        }
        LiveButton(0, 0);
        Frame();
        LiveKey(KEY_SHIFT, 0);
        Frame();
    }

    void SelectAll() {
        Note("select all");
        Command(COMMAND_SELECT_ALL);
        Frame();
    }

    void SelectClear() {
        Note("Escape");
        Press(KEY_ESCAPE);
    }

    // ---- Operations on the selection ----

    // A point that moves with the selection: a corner of a selected sector, a selected point or
    // wall line's end, or a selected sprite; false when nothing is selected.
    bool SelectedPlace(Point* out) {
        int kinds[SELECT_KINDS] = {};
        int count = 0;
        for (int kind = 0; kind < SELECT_KINDS; ++kind) {
            if (Selection_CountGet(kind) > 0) kinds[count++] = kind;
        }
        if (count == 0) return false;
        int kind = kinds[rng.Below(count)];
        int item = Selection_ItemGet(kind, rng.Below(Selection_CountGet(kind)));
        if (kind == SELECT_SECTOR) item = RandomWallOf(item);
        if (item < 0) return false;
        *out = kind == SELECT_SPRITE ? Point{Sprite_PosXGet(item), Sprite_PosZGet(item)} : WallPoint(item);
        return true;
    }

    // Grabs something that moves with the selection and drags it: the whole selection follows
    // and is moved (or refused whole) at the release; now and then Escape puts it back first.
    // An open drawing refuses every operation on the selection: mostly it is abandoned first
    // (Escape in the 2D view).
    // Mostly something is selected first, when nothing is.
    void DrawingMostlyAbandon() {
        if (Model_DrawingOpenGet() && Scene_EditModeGet() && rng.Chance(0.85)) {
            Note("Escape the drawing");
            Press(KEY_ESCAPE);
        }
        if (Selection_EmptyGet() && rng.Chance(0.8)) {
            int how = Scene_EditModeGet() ? rng.Below(3) : 2;
            if (how == 0) SelectClicks();
            if (how == 1) SelectBox();
            if (how == 2) SelectAll();
        }
    }

    void SelectionDrag() {
        DrawingMostlyAbandon();
        Point from;
        if (!SelectedPlace(&from)) return;
        double reach = rng.Chance(0.5) ? 64.0 : 1024.0;
        Point to = {from.x + rng.Between(-reach, reach), from.z + rng.Between(-reach, reach)};
        int steps = rng.Range(1, 12);
        int escape = rng.Chance(0.15) ? rng.Range(1, steps) : 0;
        Note("drag the selection " + P(from) + " to " + P(to) + " in " + std::to_string(steps) +
             (escape ? ", Escape at " + std::to_string(escape) : ""));
        CursorAtWorld(from);
        Frame();
        LiveButton(0, 1);
        Frame();
        for (int i = 1; i <= steps && Live(); ++i) {
            double t = static_cast<double>(i) / steps;
            CursorAtWorld(Point{from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t});
            if (i == escape) LiveKey(KEY_ESCAPE, 1);
            Frame();
            if (i == escape) LiveKey(KEY_ESCAPE, 0);
        }
        LiveButton(0, 0);
        Frame();
    }

    // A quarter turn either way or a mirror of the selection, from the Edit menu, checked as a
    // structural edit: the storage check, no new finding, sprites still filed, and a refusal
    // leaving the level as it was.
    void SelectionTurn() {
        static const int commands[] = {COMMAND_ROTATE_RIGHT, COMMAND_ROTATE_LEFT, COMMAND_MIRROR_X, COMMAND_MIRROR_Z};
        static const char* const names[] = {"rotate right", "rotate left", "mirror left to right", "mirror top to bottom"};
        DrawingMostlyAbandon();
        int pick = rng.Below(4);
        Note(names[pick]);
        Snapshot_Take(snapshotBefore.get());
        int refusals = Refusal_CountGet();
        Command(commands[pick]);
        StorageCheck(names[pick]);
        if (failure.empty() && Refusal_CountGet() != refusals) RefusedUnchangedCheck(*snapshotBefore, names[pick]);
        if (Refusal_CountGet() == refusals) ++report.selectionOperations;
        if (failure.empty()) SpriteSectorsCheck(names[pick]);
        if (failure.empty()) FindingsCheck(names[pick], true);
        Frame();
    }

    // Frames until the view stands still (a walk's speed dies away over some frames), so that the
    // pointer names the same world point in the next frame; at most a second's worth.
    void ViewStillWait() {
        for (int i = 0; i < 60 && Live(); ++i) {
            double x = Position_PosXGet();
            double z = Position_PosZGet();
            double scale = Edit_ScaleGet();
            Frame();
            if (x == Position_PosXGet() && z == Position_PosZGet() && scale == Edit_ScaleGet()) break;
        }
    }

    // The level is as `before` holds it (the camera's sector aside).
    void UnchangedCheck(const WorldSnapshot& before, const std::string& what) {
        Snapshot_Take(snapshotNow.get());
        snapshotNow->currentSector = before.currentSector;
        if (std::memcmp(snapshotNow.get(), &before, sizeof before) != 0) Fail(what + " changed the level");
    }

    // Copy (or cut) and paste, or duplicate, of the selection in the 2D view: the group follows
    // the pointer for some frames, then a click puts it down (checked as a structural edit, a
    // finding copied along with what was copied not counted new) or is refused (the level as it
    // was, the group still following) and tried elsewhere, at last Escape cancels it; now and then
    // Escape cancels it first. A copy and a cancelled paste leave the level as it was.
    void SelectionPaste() {
        DrawingMostlyAbandon();
        if (!Scene_EditModeGet() || !failure.empty()) return;
        const int how = rng.Below(10);  // 0 .. 3 duplicate, 4 cut and paste, else copy and paste
        if (how == 4) {
            Note("cut");
            Snapshot_Take(snapshotBefore.get());
            int refusals = Refusal_CountGet();
            Command(COMMAND_CUT);
            StorageCheck("a cut");
            if (failure.empty() && Refusal_CountGet() != refusals) RefusedUnchangedCheck(*snapshotBefore, "a cut");
            if (failure.empty()) FindingsCheck("a cut");
        } else if (how > 4) {
            Note("copy");
            Snapshot_Take(snapshotBefore.get());
            Command(COMMAND_COPY);
            UnchangedCheck(*snapshotBefore, "a copy");
        }
        Snapshot_Take(snapshotBefore.get());
        Note(how < 4 ? "duplicate" : "paste");
        Command(how < 4 ? COMMAND_DUPLICATE : COMMAND_PASTE);
        if (!Paste_FollowingGet()) {
            UnchangedCheck(*snapshotBefore, "a paste that did not start");
            return;
        }
        Point from = {Position_PosXGet(), Position_PosZGet()};
        double reach = rng.Chance(0.5) ? 256.0 : 4096.0;
        Point to = {from.x + rng.Between(-reach, reach), from.z + rng.Between(-reach, reach)};
        int steps = rng.Range(1, 8);
        for (int i = 1; i <= steps && Live(); ++i) {
            double t = static_cast<double>(i) / steps;
            CursorAtWorld(Point{from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t});
            Frame();
        }
        bool cancel = rng.Chance(0.15);
        // A refused click leaves the level as it was with the group still following; it is tried
        // again somewhere else, twice at the most.
        for (int attempt = 0; attempt < 3 && !cancel && Live() && failure.empty(); ++attempt) {
            if (attempt > 0) {
                to = Point{from.x + rng.Between(-reach, reach), from.z + rng.Between(-reach, reach)};
                CursorAtWorld(to);
                Frame();
            }
            Note("put the group down at " + P(to));
            ViewStillWait();  // the group stands where the click puts it
            Snapshot_Take(snapshotPressed.get());
            const int refusals = Refusal_CountGet();
            pasteClicked = true;
            LiveButton(0, 1);
            Frame();
            const bool placed = !Paste_FollowingGet();
            if (!placed && Refusal_CountGet() != refusals) RefusedUnchangedCheck(*snapshotPressed, "a paste's click");
            LiveButton(0, 0);
            Frame();
            pasteClicked = false;
            if (placed) {
                StorageCheck("a paste");
                if (failure.empty()) ++report.pastes;
                break;
            }
        }
        cancel = Paste_FollowingGet();
        if (cancel && Paste_FollowingGet()) {
            Note("Escape the paste");
            Press(KEY_ESCAPE);
            if (failure.empty() && Paste_FollowingGet()) Fail("Escape did not end the paste");
            if (failure.empty()) RefusedUnchangedCheck(*snapshotBefore, "a cancelled paste");
        }
    }

    void PointInsert() {
        int wall = RandomWall();
        if (wall < 0) return;
        Point p = AlongWall(wall, rng.Between(0.05, 0.95));
        Note("insert a point on wall " + std::to_string(wall) + " at " + P(p));
        KeyAt(KEY_INSERT, p);
    }

    // With a selection Delete removes all of it: half the time the selection is let go first.
    void PointDelete() {
        if (!Selection_EmptyGet() && rng.Chance(0.5)) SelectClear();
        int wall = RandomWall();
        if (wall < 0) return;
        Point p = AlongWall(wall, rng.Between(0.05, 0.95));
        Note("delete the point of wall " + std::to_string(wall) + " at " + P(p));
        KeyAt(KEY_DELETE, p);
    }

    void SpriteInsert() {
        Point p = {rng.Between(-2048.0, 2048.0), rng.Between(-2048.0, 2048.0)};
        int sector = RandomSector();
        if (sector >= 0 && rng.Chance(0.9)) InsidePoint(sector, &p);
        Note("S at " + P(p));
        KeyAt(KEY_LETTER('S'), p);
    }

    // Space at each point in turn; now and then a Backspace takes one back.
    void DrawPoints(const std::vector<Point>& points) {
        for (size_t i = 0; i < points.size() && Live(); ++i) {
            KeyAt(KEY_SPACE, points[i]);
            if (rng.Chance(0.06)) {
                Press(KEY_BACKSPACE);
                if (rng.Chance(0.5)) KeyAt(KEY_SPACE, points[i]);
            }
        }
    }

    // A polygon of `count` corners around a centre, in order round it.
    std::vector<Point> Polygon(const Point& centre, double radius, int count) {
        std::vector<Point> points;
        double start = rng.Between(0.0, 6.283185307179586);
        for (int i = 0; i < count; ++i) {
            double a = start + 6.283185307179586 * i / count + rng.Between(-0.2, 0.2);
            double r = radius * rng.Between(0.6, 1.0);
            points.push_back(Point{centre.x + r * std::cos(a), centre.z + r * std::sin(a)});
        }
        return points;
    }

    // A loop closed where it started.
    void DrawLoop(const std::vector<Point>& points) {
        std::vector<Point> loop = points;
        if (!loop.empty() && rng.Chance(0.9)) loop.push_back(loop.front());
        DrawPoints(loop);
    }

    void DrawFree() {
        Point centre = {rng.Between(-4000.0, 4000.0), rng.Between(-4000.0, 4000.0)};
        int count = rng.Range(3, 6);
        double radius = rng.Between(16.0, 300.0);
        Note("free-standing drawing of " + std::to_string(count) + " at " + P(centre));
        DrawLoop(Polygon(centre, radius, count));
    }

    void DrawHole() {
        Point centre;
        int sector = RandomSector();
        if (sector < 0 || !InsidePoint(sector, &centre)) return;
        int count = rng.Range(3, 5);
        Note("hole of " + std::to_string(count) + " in sector " + std::to_string(sector) + " at " + P(centre));
        DrawLoop(Polygon(centre, rng.Between(8.0, 64.0), count));
    }

    // Outwards from a one-sided wall: its two points and one or two points on its far side.
    void DrawAttached() {
        int wall = -1;
        for (int attempt = 0; attempt < 16 && wall == -1; ++attempt) {
            int w = RandomWall();
            if (w >= 0 && Wall_NextWallGet(w) == -1) wall = w;
        }
        if (wall == -1) return;
        int sector = Wall_SectorGet(wall);
        Point a = WallPoint(wall);
        Point b = WallPoint(Wall_NextPointGet(wall));
        double depth = rng.Between(16.0, 160.0);
        Point probe = BesideWall(wall, 2.0, 0);
        int side = MoveColl_SectorInside(probe.x, probe.z, sector) ? 1 : 0;
        Point out1 = BesideWall(wall, depth, side);
        std::vector<Point> points = {b, a};
        if (rng.Chance(0.5)) {
            Point dir = {out1.x - (a.x + b.x) * 0.5, out1.z - (a.z + b.z) * 0.5};
            points.push_back(Point{a.x + dir.x, a.z + dir.z});
            points.push_back(Point{b.x + dir.x, b.z + dir.z});
        } else {
            points.push_back(out1);
        }
        Note("attached drawing at wall " + std::to_string(wall) + " with " + std::to_string(points.size()));
        DrawLoop(points);
    }

    // From a point of a sector's loop, across the sector, to another point of the same loop.
    void DrawSplit() {
        int sector = RandomSector();
        if (sector < 0 || Sector_NumWallsGet(sector) < 4) return;
        int first = RandomWallOf(sector);
        int last = RandomWallOf(sector);
        if (rng.Chance(0.7)) {
            // The same loop: a point a few walls further along.
            last = first;
            for (int skip = rng.Range(2, 6); skip > 0 && last >= 0; --skip) last = Wall_NextPointGet(last);
        }
        if (last < 0 || last >= Walls()) return;
        Point a = WallPoint(first);
        Point b = WallPoint(last);
        std::vector<Point> points = {a};
        int middle = rng.Range(0, 2);
        for (int i = 1; i <= middle; ++i) {
            double t = static_cast<double>(i) / (middle + 1);
            points.push_back(Point{a.x + (b.x - a.x) * t + rng.Between(-24.0, 24.0),
                                   a.z + (b.z - a.z) * t + rng.Between(-24.0, 24.0)});
        }
        points.push_back(b);
        Note("split of sector " + std::to_string(sector) + " from wall " + std::to_string(first) + " to " +
             std::to_string(last) + " over " + std::to_string(middle));
        DrawPoints(points);
    }

    // From a point of a sector's outer loop to a point of one of its holes.
    void DrawLoopJoin() {
        for (int attempt = 0; attempt < 16; ++attempt) {
            int sector = RandomSector();
            if (sector < 0 || Edit_NumLoopsOfSector(sector) < 2) continue;
            int first = RandomWallOf(sector);
            int last = RandomWallOf(sector);
            if (Edit_LoopNumOfSector(sector, first) == Edit_LoopNumOfSector(sector, last)) continue;
            Note("loop join in sector " + std::to_string(sector) + " from wall " + std::to_string(first) + " to " +
                 std::to_string(last));
            DrawPoints({WallPoint(first), WallPoint(last)});
            return;
        }
    }

    // Points anywhere, on existing points or not, closed or left open.
    void DrawScribble() {
        int count = rng.Range(1, 8);
        std::vector<Point> points;
        for (int i = 0; i < count; ++i) {
            int wall = RandomWall();
            if (wall >= 0 && rng.Chance(0.5)) {
                points.push_back(WallPoint(wall));
            } else {
                points.push_back(Point{rng.Between(-3000.0, 3000.0), rng.Between(-3000.0, 3000.0)});
            }
        }
        Note("scribble of " + std::to_string(count));
        DrawPoints(points);
        if (rng.Chance(0.3)) KeyAt(KEY_SPACE, points.front());
    }

    // S inside a ring of one-sided walls with no sector: a sector fills it.
    void RingSector() {
        Point p;
        if (!OutsidePoint(&p)) return;
        Note("S outside every sector at " + P(p));
        KeyAt(KEY_LETTER('S'), p);
    }

    // J in a sector and J in its neighbour across a two-sided wall (or somewhere else).
    void Join() {
        int wall = -1;
        for (int attempt = 0; attempt < 16 && wall == -1; ++attempt) {
            int w = RandomWall();
            if (w >= 0 && Wall_NextWallGet(w) != -1) wall = w;
        }
        Point a = {0.0, 0.0};
        Point b = {0.0, 0.0};
        if (wall != -1 && rng.Chance(0.85)) {
            a = BesideWall(wall, 2.0, 0);
            b = BesideWall(wall, 2.0, 1);
        } else {
            int s1 = RandomSector();
            int s2 = RandomSector();
            if (s1 < 0 || !InsidePoint(s1, &a) || !InsidePoint(s2, &b)) return;
        }
        Note("join " + P(a) + " and " + P(b));
        KeyAt(KEY_LETTER('J'), a);
        if (rng.Chance(0.9)) KeyAt(KEY_LETTER('J'), b);
    }

    void FirstWall() {
        int wall = RandomWall();
        if (wall < 0) return;
        Point p = BesideWall(wall, 1.0, rng.Below(2));
        Note("F at wall " + std::to_string(wall));
        KeyAt(KEY_LETTER('F'), p);
    }

    void Backspace() {
        Note("backspace");
        Press(KEY_BACKSPACE);
    }

    // ---- Undo and redo ----

    // The world as a save writes it.
    Bytes WorldBytes() {
        std::string path = Path("soak-world.map");
        Bytes bytes;
        if (MAPFile_SaveMAP(path.c_str())) bytes = Fixture_FileRead(path);
        return bytes;
    }

    // Undo or redo a few steps (Ctrl+Z, Ctrl+Y), each leaving a sound level; mostly followed by
    // as many steps back, which must give the level and the modified flag of before.
    void UndoRedo() {
        int undo = rng.Chance(0.6);
        int count = rng.Range(1, 4);
        int back = rng.Chance(0.7);
        Note(std::string(undo ? "undo" : "redo") + " " + std::to_string(count) + (back ? " and back" : ""));
        Bytes before = back ? WorldBytes() : Bytes();
        int modified = Model_ModifiedGet();
        int position = History_PositionGet();
        for (int i = 0; i < count && failure.empty(); ++i) {
            Command(undo ? COMMAND_UNDO : COMMAND_REDO);
            StorageCheck(undo ? "an undo" : "a redo");
            // An undo brings back a state as it was, sprites outside their rooms and findings included.
            SpriteSectorsNote();
            FindingsNote();
        }
        int crossed = History_PositionGet() - position;
        if (back && failure.empty()) {
            for (int i = 0; i < (crossed < 0 ? -crossed : crossed); ++i) Command(undo ? COMMAND_REDO : COMMAND_UNDO);
            // The next edit is compared with the level as the steps back left it.
            SpriteSectorsNote();
            FindingsNote();
            if (WorldBytes() != before) {
                Fail(std::to_string(crossed) + " steps " + (undo ? "undone and redone" : "redone and undone") +
                     " do not give the level of before");
            } else if (Model_ModifiedGet() != modified) {
                Fail("the modified flag is " + std::to_string(Model_ModifiedGet()) + " after " +
                     std::to_string(crossed) + " steps there and back, " + std::to_string(modified) + " before");
            }
        }
        Frame();
    }

    // ---- Files ----

    std::string Path(const char* name) const { return folder + "/" + name; }

    void SaveAs(const std::string& path) {
        fake->saveAnswers.clear();
        fake->saveAnswers.push_back(path);
        Command(COMMAND_SAVE_AS);
        fake->saveAnswers.clear();
        ++report.saves;
    }

    // Open through the file dialog; a modified map is saved first or its changes dropped.
    void Open(const std::string& path) {
        fake->answers.clear();
        fake->answers.push_back(rng.Chance(0.3) ? ANSWER_YES : ANSWER_NO);
        fake->openAnswers.clear();
        fake->openAnswers.push_back(path);
        Command(COMMAND_OPEN);
        fake->openAnswers.clear();
        ++report.loads;
        SoundnessNote();
    }

    // Save, load what was saved, save again: the two files must be equal.
    void RoundTrip(const char* what) {
        std::string first = Path("soak-a.map");
        std::string second = Path("soak-b.map");
        SaveAs(first);
        Open(first);
        SaveAs(second);
        Bytes a = Fixture_FileRead(first);
        Bytes b = Fixture_FileRead(second);
        int moved = 0;
        if (a.empty()) {
            Fail(std::string(what) + ": the level could not be saved");
        } else if (a != b && OnlySpritesOnWallsMoved(a, b, &moved)) {
            report.spritesOnWalls += moved;
        } else if (a != b) {
            Fail(std::string(what) + ": a level saved, loaded and saved again differs (" + std::to_string(a.size()) +
                 " and " + std::to_string(b.size()) + " bytes)");
        }
        StorageCheck("a round trip");
    }

    void Files() {
        int kind = rng.Below(10);
        if (kind < 5) {
            Note("save, load, save");
            RoundTrip("round trip");
        } else if (kind < 7) {
            Note("save");
            fake->saveAnswers.clear();
            fake->saveAnswers.push_back(Path("soak-save.map"));
            Command(COMMAND_SAVE);
            fake->saveAnswers.clear();
            ++report.saves;
        } else if (kind < 9) {
            Note("open from the archive");
            OpenFromArchive();
        } else {
            Note("new, then open from the archive");
            fake->answers.push_back(ANSWER_NO);
            Command(COMMAND_NEW);
            SoundnessNote();
            // An empty level for a while: drawings start from nothing.
            if (rng.Chance(0.5)) OpenFromArchive();
        }
    }

    // "Open from GRP" with the run's level chosen in "Load MAP".
    void OpenFromArchive() {
        const std::vector<std::string> names = File_ArchiveLevelsGet();
        int chosen = -1;
        for (size_t i = 0; i < names.size(); ++i) {
            if (options.level == names[i]) chosen = static_cast<int>(i);
        }
        if (chosen < 0) return;
        fake->answers.clear();
        fake->answers.push_back(ANSWER_NO);
        fake->loadMapAnswers.clear();
        fake->loadMapAnswers.push_back(chosen);
        Command(COMMAND_OPEN_FROM_GRP);
        fake->loadMapAnswers.clear();
        ++report.loads;
        SoundnessNote();
    }

    // The end: every key up, the storage check, and the final save, load, save.
    void Finish() {
        if (!failure.empty()) return;
        finishing = 1;
        ReleaseAll();
        Frame();
        Frame();
        StorageCheck("the run");
        RoundTrip("at the end");
        report.sectors = Sectors();
        report.walls = Walls();
        report.sprites = Sprite_NumSpritesGet();
    }

    SoakOptions options;
    Rng rng;
    FakeWindow* fake = nullptr;
    std::string folder;          // the working folder
    std::string failure;         // the first fault, "" while none
    std::deque<std::string> history;
    SoakReport report = {};
    long frames = 0;
    double step = 1.0 / 60.0;    // frame time of the current episode, seconds
    int finishing = 0;           // the closing frames run past the frame count
    int sound = 1;               // the level passed the storage check when it was loaded
    bool spriteKept[MAX_SPRITES] = {};
    std::unique_ptr<uint64_t[]> findingKeys{new uint64_t[MAPCHECK_MAX_KEYS]};  // content keys at the last check
    int findingKeyCount = 0;
    std::vector<uint64_t> findingIdentities;  // FindingIdentity of each finding at the last check, sorted
    int groupDragged = 0;        // a drag of the selection was under way since the left button's press
    bool pasteClicked = false;   // the left press was the click putting a pasted group down
    std::unique_ptr<WorldSnapshot> snapshotBefore{new WorldSnapshot};   // before the frame's key edit
    std::unique_ptr<WorldSnapshot> snapshotMark{new WorldSnapshot};     // at the last checkpoint of the announcements
    std::unique_ptr<WorldSnapshot> snapshotPressed{new WorldSnapshot};  // at the left button's press
    std::unique_ptr<WorldSnapshot> snapshotNow{new WorldSnapshot};  // slots their sector kept at the last sprite check
    // Announced since the last checkpoint: kinds announced whole (CHANGE_ bits), kinds of which
    // single records were named, and those records by number.
    int wholeKinds = 0;
    int namedKinds = 0;
    std::vector<char> namedSectors = std::vector<char>(MAX_SECTORS);
    std::vector<char> namedWalls = std::vector<char>(MAX_WALLS);
    std::vector<char> namedSprites = std::vector<char>(MAX_SPRITES);
    std::string stepOpen = "between steps";  // the open step, for the report
    static Soak* watching;                   // the run the step API's watch reports to
    int keys[KEY_COUNT] = {};    // live keys as the generator set them
    int previousKeys[KEY_COUNT] = {};
    int buttons[2] = {};
    int previousButtons[2] = {};
};

Soak* Soak::watching = nullptr;

}  // namespace

SoakReport Soak_Run(const SoakOptions& options) {
    Soak soak(options);
    return soak.Run();
}
