// Undo history. A step holds the level on one side of an action as a difference from the level
// on the other side: for every record, the record of the other side it equals except for a few
// units (the same slot, or another slot when an edit shifted records along the store) and the
// units that differ. Crossing a step decodes that side from the level as it is, stores the way
// back in the same form and restores the world.
#include "model/history.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "morvane/edit.h"
#include "morvane/movecoll.h"
#include "morvane/position.h"
#include "morvane/sector.h"
#include "morvane/snapshot.h"
#include "morvane/wall.h"
#include "model/model.h"

namespace {

constexpr int UNIT = SNAPSHOT_UNIT_BYTES;
constexpr int HEADER_UNITS = static_cast<int>(offsetof(WorldSnapshot, sectors)) / UNIT;
constexpr unsigned char OP_SKIP = 0;  // a run of records equal to the same slot of the reference
constexpr unsigned char OP_RUN = 1;   // a run of records taken from the reference at one offset
constexpr int HASH_DUPLICATES = 4;    // records of one key remembered as candidates
constexpr int RECENT_OFFSETS = 4;     // offsets of earlier runs tried before a key lookup

static_assert(offsetof(WorldSnapshot, sectors) % UNIT == 0, "the header is whole units");

// One array of records in a snapshot. Records of a section that keyUnits names can move to
// another slot between the two sides (shifted along the store by an insertion or deletion); the
// key units are those that survive the move, the others hold indices that are renumbered.
struct Section {
    size_t offset;      // byte offset of the first record in WorldSnapshot
    int units;          // units per record
    int count;          // records
    uint32_t keyUnits;  // bit u: unit u identifies a moved record; 0 for records that never move
};

const Section kSections[] = {
    {0, 1, HEADER_UNITS, 0},
    // firstWall and numWalls (unit 0) change when walls before the sector are inserted or deleted.
    {offsetof(WorldSnapshot, sectors), static_cast<int>(sizeof(SnapshotSector)) / UNIT, MAX_SECTORS, 0xFFEu},
    // nextPoint, nextWall (unit 2), nextSector and flags (unit 3) are renumbered or relinked.
    {offsetof(WorldSnapshot, walls), static_cast<int>(sizeof(SnapshotWall)) / UNIT, MAX_WALLS, 0x3F3u},
    // Sprites keep their slots.
    {offsetof(WorldSnapshot, sprites), static_cast<int>(sizeof(SnapshotSprite)) / UNIT, MAX_SPRITES, 0},
};

static_assert(sizeof(SnapshotSector) % UNIT == 0 && sizeof(SnapshotWall) % UNIT == 0 &&
                  sizeof(SnapshotSprite) % UNIT == 0 && sizeof(SnapshotSprite) / UNIT <= 32,
              "records are whole units, each named by a bit of a mask");

struct HashEntry {
    uint64_t key;  // hash of the key units
    int record;    // index in the section, -1 for an empty entry
};

struct UndoStep {
    std::vector<unsigned char> data;  // the other side of the step, encoded against this side
};

struct UndoState {
    std::unique_ptr<WorldSnapshot> before;   // the level at History_StepBegin; decoded side while crossing
    std::unique_ptr<WorldSnapshot> current;  // the level as it is, taken when needed
    std::vector<UndoStep> steps;             // oldest first
    int position;                            // steps before the level as it is (undoable)
    int saved;                               // position of the saved level, -1 when no step leads back to it
    int open;                                // a step is open
    int openKind;                            // its kind and id
    int openId;
    std::vector<unsigned char> scratch;      // encoding in progress
    std::vector<HashEntry> hash;             // key lookup over the reference section being encoded
    int hashSection;                         // section the table holds, -1 for none
};

UndoState undo;

// ---- Units and records ----

const unsigned char* RecordAt(const WorldSnapshot* s, const Section& section, int index) {
    return reinterpret_cast<const unsigned char*>(s) + section.offset +
           static_cast<size_t>(index) * static_cast<size_t>(section.units) * UNIT;
}

unsigned char* RecordAt(WorldSnapshot* s, const Section& section, int index) {
    return reinterpret_cast<unsigned char*>(s) + section.offset +
           static_cast<size_t>(index) * static_cast<size_t>(section.units) * UNIT;
}

uint64_t UnitGet(const unsigned char* record, int unit) {
    uint64_t value;
    std::memcpy(&value, record + unit * UNIT, UNIT);
    return value;
}

bool RecordsEqual(const unsigned char* a, const unsigned char* b, int units) {
    bool equal = true;
    for (int u = 0; u < units && equal; u++) equal = UnitGet(a, u) == UnitGet(b, u);
    return equal;
}

// Bit u set where unit u of the two records differs.
uint32_t UnitsDiffering(const unsigned char* a, const unsigned char* b, int units) {
    uint32_t mask = 0;
    for (int u = 0; u < units; u++) {
        if (UnitGet(a, u) != UnitGet(b, u)) mask |= 1u << u;
    }
    return mask;
}

int BitsSet(uint32_t mask) {
    int bits = 0;
    for (; mask != 0; mask &= mask - 1) bits++;
    return bits;
}

// 64-bit mix of the key units (FNV-1a over the bytes).
uint64_t KeyOf(const unsigned char* record, const Section& section, bool* empty) {
    uint64_t hash = 1469598103934665603ull;
    bool zero = true;
    for (int u = 0; u < section.units; u++) {
        if ((section.keyUnits & (1u << u)) != 0) {
            for (int b = 0; b < UNIT; b++) {
                const unsigned char byte = record[u * UNIT + b];
                zero = zero && byte == 0;
                hash = (hash ^ byte) * 1099511628211ull;
            }
        }
    }
    *empty = zero;
    return hash;
}

size_t HashSlots(const Section& section) {
    size_t slots = 1;
    while (slots < static_cast<size_t>(section.count) * 2) slots *= 2;
    return slots;
}

// The reference's records by key, at most HASH_DUPLICATES of each; records whose key units are
// all zero (slots beyond the counts) are left out.
void HashBuild(const WorldSnapshot* reference, int sectionIndex) {
    const Section& section = kSections[sectionIndex];
    const size_t slots = HashSlots(section);
    undo.hash.assign(slots, HashEntry{0, -1});
    for (int i = 0; i < section.count; i++) {
        bool empty = false;
        const uint64_t key = KeyOf(RecordAt(reference, section, i), section, &empty);
        if (!empty) {
            size_t slot = key & (slots - 1);
            int same = 0;
            while (undo.hash[slot].record != -1 && same < HASH_DUPLICATES) {
                if (undo.hash[slot].key == key) same++;
                slot = (slot + 1) & (slots - 1);
            }
            if (same < HASH_DUPLICATES) undo.hash[slot] = HashEntry{key, i};
        }
    }
    undo.hashSection = sectionIndex;
}

// ---- Encoding ----

void Put(unsigned char byte) { undo.scratch.push_back(byte); }

void PutVar(uint64_t value) {
    while (value >= 0x80) {
        Put(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    Put(static_cast<unsigned char>(value));
}

// Zigzag: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
void PutSigned(int64_t value) {
    PutVar(value < 0 ? (static_cast<uint64_t>(-(value + 1)) << 1) | 1 : static_cast<uint64_t>(value) << 1);
}

void PutUnits(const unsigned char* record, uint32_t mask, int units) {
    PutVar(mask);
    size_t at = undo.scratch.size();
    undo.scratch.resize(at + static_cast<size_t>(BitsSet(mask)) * UNIT);
    for (int u = 0; u < units; u++) {
        if ((mask & (1u << u)) != 0) {
            std::memcpy(undo.scratch.data() + at, record + u * UNIT, UNIT);
            at += UNIT;
        }
    }
}

struct Choice {
    int offset;     // reference record = target index + offset
    uint32_t mask;  // units taken from the target
};

void ChoiceTry(const unsigned char* target, const WorldSnapshot* reference, const Section& section, int index,
               int offset, Choice* best) {
    const int from = index + offset;
    if (from >= 0 && from < section.count) {
        const uint32_t mask = UnitsDiffering(target, RecordAt(reference, section, from), section.units);
        if (BitsSet(mask) < BitsSet(best->mask)) *best = Choice{offset, mask};
    }
}

// The reference record that target record `index` is cheapest to write against. The offset of
// the run in progress is kept while it leaves most units equal (a shifted block continues); else
// the same slot, offsets of earlier runs, then records with the same key are tried.
Choice ChoiceFind(const WorldSnapshot* target, const WorldSnapshot* reference, int sectionIndex, int index,
                  int runOffset, const int* recent) {
    const Section& section = kSections[sectionIndex];
    const unsigned char* record = RecordAt(target, section, index);
    const uint32_t all = section.units >= 32 ? 0xFFFFFFFFu : (1u << section.units) - 1;
    const int good = section.units / 2;  // units that may differ for a candidate to be taken at once
    Choice best = {0, all};
    ChoiceTry(record, reference, section, index, runOffset, &best);
    if (BitsSet(best.mask) > good) ChoiceTry(record, reference, section, index, 0, &best);
    if (section.keyUnits != 0 && BitsSet(best.mask) > good) {
        for (int r = 0; r < RECENT_OFFSETS && BitsSet(best.mask) > good; r++) {
            if (recent[r] != 0) ChoiceTry(record, reference, section, index, recent[r], &best);
        }
        if (BitsSet(best.mask) > good) {
            if (undo.hashSection != sectionIndex) HashBuild(reference, sectionIndex);
            bool empty = false;
            const uint64_t key = KeyOf(record, section, &empty);
            const size_t slots = undo.hash.size();
            size_t slot = key & (slots - 1);
            int seen = 0;
            while (undo.hash[slot].record != -1 && seen < HASH_DUPLICATES && !empty) {
                if (undo.hash[slot].key == key) {
                    ChoiceTry(record, reference, section, index, undo.hash[slot].record - index, &best);
                    seen++;
                }
                slot = (slot + 1) & (slots - 1);
            }
        }
    }
    return best;
}

// Writes target as the difference from reference into undo.scratch. Per section: SKIP n (records
// equal to the same slot), or RUN offset n followed by n records of (mask, the units in it).
void Encode(const WorldSnapshot* target, const WorldSnapshot* reference) {
    undo.scratch.clear();
    undo.hashSection = -1;
    for (int s = 0; s < static_cast<int>(sizeof(kSections) / sizeof(kSections[0])); s++) {
        const Section& section = kSections[s];
        int recent[RECENT_OFFSETS] = {};
        int runOffset = 0;
        int i = 0;
        while (i < section.count) {
            int same = 0;
            while (i + same < section.count &&
                   RecordsEqual(RecordAt(target, section, i + same), RecordAt(reference, section, i + same),
                                section.units)) {
                same++;
            }
            if (same > 0) {
                Put(OP_SKIP);
                PutVar(static_cast<uint64_t>(same));
                i += same;
            } else {
                // Records are collected while they keep the offset of the first one.
                const Choice first = ChoiceFind(target, reference, s, i, runOffset, recent);
                std::vector<Choice> run(1, first);
                int next = i + 1;
                while (next < section.count &&
                       !RecordsEqual(RecordAt(target, section, next), RecordAt(reference, section, next),
                                     section.units)) {
                    const Choice choice = ChoiceFind(target, reference, s, next, first.offset, recent);
                    if (choice.offset != first.offset) break;
                    run.push_back(choice);
                    next++;
                }
                Put(OP_RUN);
                PutSigned(first.offset);
                PutVar(run.size());
                for (size_t k = 0; k < run.size(); k++) {
                    PutUnits(RecordAt(target, section, i + static_cast<int>(k)), run[k].mask, section.units);
                }
                if (first.offset != 0 && first.offset != recent[0]) {
                    std::memmove(recent + 1, recent, sizeof(int) * (RECENT_OFFSETS - 1));
                    recent[0] = first.offset;
                }
                runOffset = first.offset;
                i = next;
            }
        }
    }
}

// ---- Decoding ----

struct Reader {
    const unsigned char* at;
    const unsigned char* end;
    bool ok;
};

uint64_t GetVar(Reader* r) {
    uint64_t value = 0;
    int shift = 0;
    bool more = true;
    while (more && r->ok) {
        if (r->at >= r->end || shift > 63) {
            r->ok = false;
        } else {
            const unsigned char byte = *r->at++;
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            shift += 7;
            more = (byte & 0x80) != 0;
        }
    }
    return value;
}

int64_t GetSigned(Reader* r) {
    const uint64_t v = GetVar(r);
    return (v & 1) != 0 ? -static_cast<int64_t>(v >> 1) - 1 : static_cast<int64_t>(v >> 1);
}

// The other side of a step from its data and the level as it is; false for data that does not
// fit the sections (the target is then unusable).
bool Decode(const std::vector<unsigned char>& data, const WorldSnapshot* reference, WorldSnapshot* target) {
    std::memcpy(static_cast<void*>(target), reference, sizeof(WorldSnapshot));
    Reader r = {data.data(), data.data() + data.size(), true};
    for (int s = 0; s < static_cast<int>(sizeof(kSections) / sizeof(kSections[0])) && r.ok; s++) {
        const Section& section = kSections[s];
        const size_t bytes = static_cast<size_t>(section.units) * UNIT;
        int64_t i = 0;
        while (i < section.count && r.ok) {
            const unsigned char op = r.at < r.end ? *r.at++ : 0xFF;
            if (op == OP_SKIP) {
                const uint64_t n = GetVar(&r);
                r.ok = r.ok && n > 0 && n <= static_cast<uint64_t>(section.count - i);
                i += static_cast<int64_t>(n);
            } else if (op == OP_RUN) {
                const int64_t offset = GetSigned(&r);
                const uint64_t n = GetVar(&r);
                r.ok = r.ok && n > 0 && n <= static_cast<uint64_t>(section.count - i) && i + offset >= 0 &&
                       i + offset + static_cast<int64_t>(n) <= section.count;
                for (uint64_t k = 0; k < n && r.ok; k++, i++) {
                    unsigned char* record = RecordAt(target, section, static_cast<int>(i));
                    std::memcpy(record, RecordAt(reference, section, static_cast<int>(i + offset)), bytes);
                    const uint64_t mask = GetVar(&r);
                    r.ok = r.ok && (mask >> section.units) == 0;
                    for (int u = 0; u < section.units && r.ok; u++) {
                        if ((mask & (1ull << u)) != 0) {
                            r.ok = r.end - r.at >= UNIT;
                            if (r.ok) std::memcpy(record + u * UNIT, r.at, UNIT);
                            r.at += r.ok ? UNIT : 0;
                        }
                    }
                }
            } else {
                r.ok = false;
            }
        }
    }
    return r.ok && r.at == r.end;
}

// ---- History ----

bool Ready() { return undo.before != nullptr && undo.current != nullptr; }

void ModifiedFollow() { Model_ModifiedSet(undo.position != undo.saved ? 1 : 0); }

// The map marked modified while the history stands at the saved level means an edit made outside
// any step: no step leads back to the saved level any more, so the flag is never cleared wrongly.
void UntrackedEditNote() {
    if (Model_ModifiedGet() != 0 && undo.position == undo.saved) undo.saved = -1;
}

// The camera did not move: its sector is kept while it still holds the camera, else found again.
// Highlights of records the restore removed are cleared.
void ViewFollow() {
    Vector camera;
    Position_PosGet(&camera);
    int sector = Sector_CurrentSectorGet();
    const bool holds = sector >= 0 && sector < Sector_NumSectorsGet() &&
                       MoveColl_SectorInside(camera.x, camera.z, sector) != 0;
    if (!holds) {
        MoveColl_SectorUpdate(camera.x, camera.z, &sector);
        Sector_CurrentSectorSet(sector);
    }
    if (Edit_SectorHighlightGet() >= Sector_NumSectorsGet()) Edit_SectorHighlightSet(-1);
    if (Edit_WallHighlightGet() >= Wall_NumWallsGet()) Edit_WallHighlightSet(-1);
}

// Takes the level as it is into undo.current; true when it differs from undo.before.
bool OpenStepChanged() {
    Snapshot_Take(undo.current.get());
    return std::memcmp(undo.before.get(), undo.current.get(), sizeof(WorldSnapshot)) != 0;
}

// Crosses one step: its side is decoded into undo.before from the level as it is, the way back
// is stored in its place, and the world restored. A step that cannot be decoded ends the history.
bool StepCross(UndoStep* step) {
    bool crossed = false;
    Snapshot_Take(undo.current.get());
    if (Decode(step->data, undo.current.get(), undo.before.get())) {
        Encode(undo.current.get(), undo.before.get());
        if (Snapshot_Restore(undo.before.get()) == 1) {
            step->data.assign(undo.scratch.begin(), undo.scratch.end());
            crossed = true;
        }
    }
    if (!crossed) {
        undo.steps.clear();
        undo.position = 0;
        undo.saved = -1;
    }
    ViewFollow();
    return crossed;
}

}  // namespace

int History_Init() {
    if (!Ready()) {
        undo.before.reset(new (std::nothrow) WorldSnapshot);
        undo.current.reset(new (std::nothrow) WorldSnapshot);
    }
    undo.steps.clear();
    undo.position = 0;
    undo.saved = 0;
    undo.open = 0;
    undo.hashSection = -1;
    return Ready() ? 1 : 0;
}

void History_DeInit() {
    undo.before.reset();
    undo.current.reset();
    std::vector<UndoStep>().swap(undo.steps);
    std::vector<unsigned char>().swap(undo.scratch);
    std::vector<HashEntry>().swap(undo.hash);
    undo.position = 0;
    undo.saved = 0;
    undo.open = 0;
}

// The encoding buffers of a large level go too; they grow again with the next large step.
void History_Clear() {
    std::vector<UndoStep>().swap(undo.steps);
    std::vector<unsigned char>().swap(undo.scratch);
    std::vector<HashEntry>().swap(undo.hash);
    undo.hashSection = -1;
    undo.position = 0;
    undo.saved = 0;
    undo.open = 0;
    ModifiedFollow();
}

void History_StepBegin(int kind, int id) {
    if (Ready() && !(undo.open && undo.openKind == kind && undo.openId == id)) {
        History_StepEnd();
        UntrackedEditNote();
        Snapshot_Take(undo.before.get());
        undo.open = 1;
        undo.openKind = kind;
        undo.openId = id;
    }
}

int History_StepEnd() {
    int recorded = 0;
    if (Ready() && undo.open) {
        undo.open = 0;
        if (OpenStepChanged()) {
            Encode(undo.before.get(), undo.current.get());
            // The redo steps go, and with them a saved level only they led back to.
            undo.steps.resize(static_cast<size_t>(undo.position));
            if (undo.saved > undo.position) undo.saved = -1;
            UndoStep step;
            step.data.assign(undo.scratch.begin(), undo.scratch.end());
            undo.steps.push_back(std::move(step));
            undo.position++;
            if (undo.steps.size() > static_cast<size_t>(HISTORY_MAX_STEPS)) {
                undo.steps.erase(undo.steps.begin());
                undo.position--;
                undo.saved = undo.saved > 0 ? undo.saved - 1 : -1;
            }
            ModifiedFollow();
            recorded = 1;
        }
    }
    return recorded;
}

int History_StepOpenGet() { return undo.open; }

int History_Undo() {
    int result = 0;
    History_StepEnd();
    UntrackedEditNote();
    if (Ready() && undo.position > 0 && StepCross(&undo.steps[static_cast<size_t>(undo.position - 1)])) {
        undo.position--;
        ModifiedFollow();
        result = 1;
    }
    return result;
}

int History_Redo() {
    int result = 0;
    History_StepEnd();
    UntrackedEditNote();
    if (Ready() && undo.position < static_cast<int>(undo.steps.size()) &&
        StepCross(&undo.steps[static_cast<size_t>(undo.position)])) {
        undo.position++;
        ModifiedFollow();
        result = 1;
    }
    return result;
}

// An open step with changes is a step about to be recorded: it can be undone, and recording it
// would drop the redo steps.
int History_CanUndoGet() {
    return Ready() && (undo.position > 0 || (undo.open && OpenStepChanged())) ? 1 : 0;
}

int History_CanRedoGet() {
    const bool ahead = Ready() && undo.position < static_cast<int>(undo.steps.size());
    return ahead && !(undo.open && OpenStepChanged()) ? 1 : 0;
}

void History_SavedMark() {
    History_StepEnd();
    undo.saved = undo.position;
    ModifiedFollow();
}

void History_SavedForget() {
    History_StepEnd();
    undo.saved = -1;
    ModifiedFollow();
}

int History_StepCountGet() { return static_cast<int>(undo.steps.size()); }
int History_PositionGet() { return undo.position; }

size_t History_BytesGet() {
    size_t bytes = Ready() ? 2 * sizeof(WorldSnapshot) : 0;
    for (const UndoStep& step : undo.steps) bytes += step.data.capacity();
    bytes += undo.steps.capacity() * sizeof(UndoStep) + undo.scratch.capacity();
    bytes += undo.hash.capacity() * sizeof(HashEntry);
    return bytes;
}
