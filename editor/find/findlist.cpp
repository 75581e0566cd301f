// The Find and Tags windows' lists and the Go To command.
#include "find/findlist.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "find/goto.h"
#include "find/tags.h"
#include "model/infowindows.h"
#include "model/refusal.h"
#include "model/model.h"
#include "model/selection.h"

namespace {

struct FindListState {
    FindQuery query;          // the last search
    int searched;             // a search ran
    std::vector<int> results; // its records, ascending
    std::vector<std::string> lines;  // their lines as last made
    int levelRevision;        // the level revision the results were made at
    int selectionRevision;    // and the selection's (which the selection scope follows)
    int revision;             // counts changes of what the list shows
    std::string replaced;     // what the last replace since the search did, "" for none
};

FindListState findList = {{FIND_SECTORS, FIND_TEXTURE, 0, FIND_IN_LEVEL, -1}, 0, {}, {}, 0, 0, 0, ""};

struct TagLine {
    int which, value, kind, index;
    bool operator==(const TagLine& o) const { return which == o.which && value == o.value && kind == o.kind && index == o.index; }
};

struct TagListState {
    std::vector<TagLine> lines;
    int levelRevision;
    int built;     // 0: never built
    int revision;  // counts changes of the lines
};

TagListState tagList = {{}, 0, 0, 0};

const char* const RECORD_NAMES[FIND_KIND_COUNT] = {"sector", "wall", "sprite"};
const char* const RECORDS_NAMES[FIND_KIND_COUNT] = {"sectors", "walls", "sprites"};

// The results again; the revision moves only when they or their lines differ, so a window showing
// thousands of lines is not filled again for an edit that changed none of them (a held key).
void FindListRefill() {
    FindQuery query = findList.query;
    if (query.scope == FIND_IN_PICK) query.pickSector = SectorInfo_ShownGet();
    std::vector<int> results = Find_Run(query);
    std::vector<std::string> lines;
    lines.reserve(results.size());
    for (int index : results) lines.push_back(Find_ResultTextGet(query.kind, query.field, index));
    if (results != findList.results || lines != findList.lines) {
        findList.results = std::move(results);
        findList.lines = std::move(lines);
        findList.revision++;
    }
    findList.levelRevision = Model_LevelRevisionGet();
    findList.selectionRevision = Selection_RevisionGet();
}

std::string Lower(const char* name) {
    std::string text = name;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

int FindText_Number(const std::string& text, long long* value) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    int ok = 0;
    if (begin != std::string::npos) {
        const std::string digits = text.substr(begin, end - begin + 1);
        char* stop = nullptr;
        errno = 0;
        long long parsed = std::strtoll(digits.c_str(), &stop, 10);
        // Digits only after an optional sign: strtoll alone would take leading spaces, "0x" and more.
        size_t first = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
        ok = errno == 0 && stop != nullptr && *stop == '\0' && first < digits.size() &&
             std::isdigit(static_cast<unsigned char>(digits[first]));
        if (ok) *value = parsed;
    }
    return ok;
}

int FindList_Run(int kind, int field, int scope, const std::string& value) {
    long long number = 0;
    if (!FindText_Number(value, &number)) {
        Refusal_Say("\"" + value + "\" is not a whole number, so nothing was searched for.");
        return 0;
    }
    findList.query = FindQuery{kind, field, number, scope, -1};
    findList.searched = 1;
    findList.replaced.clear();
    FindListRefill();
    findList.revision++;  // a new search: its summary at least
    return 1;
}

int FindList_Fresh() {
    const int levelMoved = findList.levelRevision != Model_LevelRevisionGet();
    int stale = findList.searched && (levelMoved || (findList.query.scope == FIND_IN_SELECTION &&
                                                     findList.selectionRevision != Selection_RevisionGet()));
    if (stale) {
        // What a replace did no longer describes a level changed since (an undo of it, another edit).
        if (levelMoved && !findList.replaced.empty()) {
            findList.replaced.clear();
            findList.revision++;
        }
        FindListRefill();
    }
    return stale;
}

void FindList_Forget() {
    findList.searched = 0;
    findList.results.clear();
    findList.lines.clear();
    findList.replaced.clear();
    findList.revision++;
}

int FindList_CountGet() { return static_cast<int>(findList.results.size()); }

std::string FindList_LineGet(int line) {
    return line >= 0 && line < FindList_CountGet() ? findList.lines[static_cast<size_t>(line)] : std::string();
}

std::string FindList_SummaryGet() {
    std::string text;
    const FindQuery& q = findList.query;
    if (findList.searched && q.kind >= 0 && q.kind < FIND_KIND_COUNT) {
        int count = FindList_CountGet();
        text = findList.replaced + std::to_string(count) + " " + (count == 1 ? RECORD_NAMES[q.kind] : RECORDS_NAMES[q.kind]) + " found with " +
               Lower(Find_FieldNameGet(q.field)) + " " + std::to_string(q.value) +
               (q.scope == FIND_IN_PICK ? " in the picked sector." : q.scope == FIND_IN_SELECTION ? " in the selection." : ".");
    }
    return text;
}

int FindList_RevisionGet() { return findList.revision; }

int FindList_Choose(int line) {
    FindList_Fresh();
    int gone = line < 0 || line >= FindList_CountGet();
    return gone ? 0 : GoTo_Record(findList.query.kind, findList.results[static_cast<size_t>(line)]);
}

int FindList_Replace(const std::string& value) {
    long long to = 0;
    int changed = -1;
    if (!findList.searched) {
        Refusal_Say("Search for the value to replace first.");
    } else if (!FindText_Number(value, &to)) {
        Refusal_Say("\"" + value + "\" is not a whole number, so nothing was replaced.");
    } else {
        FindQuery query = findList.query;
        if (query.scope == FIND_IN_PICK) query.pickSector = SectorInfo_ShownGet();
        changed = Find_Replace(query, to, value.c_str());
        FindList_Fresh();  // before the summary of the replace, which a later change of the level clears
        if (changed >= 0) {
            findList.replaced = std::to_string(changed) + " " + (changed == 1 ? RECORD_NAMES[query.kind] : RECORDS_NAMES[query.kind]) +
                                " changed from " + Lower(Find_FieldNameGet(query.field)) + " " + std::to_string(query.value) +
                                " to " + std::to_string(to) + "; ";
        }
        findList.revision++;  // the summary says what the replace did
    }
    return changed;
}

void GoTo_Open() {
    int kind = FIND_SECTORS;
    std::string number;
    if (GoToDialog_Ask(&kind, &number)) {
        long long value = 0;
        if (!FindText_Number(number, &value) || value < INT32_MIN || value > INT32_MAX) {
            Refusal_Say("\"" + number + "\" is not a record number, so nothing was gone to.");
        } else {
            GoTo_Record(kind, static_cast<int>(value));
        }
    }
}

int TagList_Fresh() {
    int stale = !tagList.built || tagList.levelRevision != Model_LevelRevisionGet();
    if (stale) {
        std::vector<TagLine> lines;
        for (const TagEntry& e : Tags_IndexGet()) {
            for (const TagCarrier& c : e.carriers) lines.push_back(TagLine{e.which, e.value, c.kind, c.index});
        }
        if (!tagList.built || lines != tagList.lines) {
            tagList.lines = std::move(lines);
            tagList.revision++;
        }
        tagList.levelRevision = Model_LevelRevisionGet();
        tagList.built = 1;
    }
    return stale;
}

int TagList_CountGet() { return static_cast<int>(tagList.lines.size()); }

std::string TagList_LineGet(int line) {
    std::string text;
    if (line >= 0 && line < TagList_CountGet()) {
        const TagLine& l = tagList.lines[static_cast<size_t>(line)];
        text = std::string(l.which == TAG_LOTAG ? "Lotag " : "Hitag ") + std::to_string(l.value) + ": " +
               RECORD_NAMES[l.kind] + " " + std::to_string(l.index);
    }
    return text;
}

std::string TagList_SummaryGet() {
    return "Lowest free: lotag " + std::to_string(Tags_LowestFreeGet(TAG_LOTAG)) + ", hitag " +
           std::to_string(Tags_LowestFreeGet(TAG_HITAG)) + ".";
}

int TagList_RevisionGet() { return tagList.revision; }

int TagList_Choose(int line) {
    TagList_Fresh();
    int gone = line < 0 || line >= TagList_CountGet();
    return gone ? 0 : GoTo_Record(tagList.lines[static_cast<size_t>(line)].kind, tagList.lines[static_cast<size_t>(line)].index);
}
