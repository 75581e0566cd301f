// The file workflow around the one map the program edits. Every load or save that fails is
// reported with the library's reason and changes neither the map's name nor its flags.
#include "shell/file.h"

#include <dirent.h>    // the folder searched for names in another letter case
#include <strings.h>   // strcasecmp
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dialogs/checkmap.h"
#include "dialogs/infofill.h"
#include "model/infowindows.h"
#include "model/picks.h"
#include "editmode/editmode.h"
#include "morvane/morvane.h"
#include "shell/tables.h"
#include "shell/app.h"
#include "shell/config.h"
#include "model/step.h"
#include "shell/recent.h"
#include "shell/recovery.h"
#include "shell/status.h"
#include "shell/title.h"
#include "model/refusal.h"
#include "model/window.h"
#include "view3d/picking.h"
#include "model/model.h"
#include "model/session.h"

namespace {

constexpr int ENTRY_NAME_SIZE = 12;   // bytes of an archive member's name field
constexpr const char* MAP_EXTENSION = ".map";
// A new level's start, where New puts the camera: the origin, at the loader's eye height above a
// floor at 0, facing the way a file's start angle 0 does.
constexpr double NEW_LEVEL_START_HEIGHT = 40.0;  // world units
constexpr double NEW_LEVEL_START_ANGLE = 90.0;   // degrees
constexpr int CASE_MATCHES_MAX = 64;  // archive members listed for a name in another case

struct FileState {
    std::string name;  // mapFileName
    int named;         // mapNamed
    int open;          // 1 once New or a load gave a level (the empty world at start-up is none)
};

FileState file;

}  // namespace

void File_Report(const std::string& text) {
    std::fprintf(stderr, "morvane: %s\n", text.c_str());
    if (!Session_UnattendedGet()) Window_MessageBox(text, "Error", MESSAGE_ERROR);
}

namespace {

// Where a map of that name is written: a plain name (an archive member's, or one typed on the
// command line) in the working folder, beside morvane.cfg; a path as it stands.
std::string File_WritePath(const std::string& name) {
    const std::string& config = Config_PathGet();
    const size_t slash = config.rfind('/');
    int plain = name.find('/') == std::string::npos;
    return plain && slash != std::string::npos ? config.substr(0, slash + 1) + name : name;
}

// How many repairs the library's list names: one a line, and a last line "and N more repairs"
// standing for N more when the list was cut.
int File_RepairCount(const std::string& list) {
    static const std::string MORE_PREFIX = "and ";
    static const std::string MORE_SUFFIX = " more repairs";
    int count = 0;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = std::min(list.find('\n', start), list.size());
        std::string line = list.substr(start, end - start);
        std::string number;
        if (end == list.size() && line.size() > MORE_PREFIX.size() + MORE_SUFFIX.size() &&
            line.compare(0, MORE_PREFIX.size(), MORE_PREFIX) == 0 &&
            line.compare(line.size() - MORE_SUFFIX.size(), MORE_SUFFIX.size(), MORE_SUFFIX) == 0) {
            number = line.substr(MORE_PREFIX.size(), line.size() - MORE_PREFIX.size() - MORE_SUFFIX.size());
        }
        bool more = !number.empty() && number.size() < 10 &&
                    number.find_first_not_of("0123456789") == std::string::npos;
        if (more) {
            count += std::atoi(number.c_str());
        } else if (!line.empty()) {
            count += 1;
        }
        start = end + 1;
    }
    return count;
}

// After a load that repaired something: the level differs from its file, so it is marked
// modified (and no undo leads back to an unmodified state), and the user is told once, without
// being stopped: in a notice window, or on standard error in a scripted run.
void File_RepairsReport() {
    const std::string list = MAPFile_WarningsGet();
    if (!list.empty()) {
        const std::string text =
            "The level was repaired while loading: " + std::to_string(File_RepairCount(list)) + " changes";
        Step_SavedForget();
        if (Session_UnattendedGet()) {
            std::fprintf(stderr, "morvane: %s\n%s\n", text.c_str(), list.c_str());
        } else {
            Window_NoticeShow(FILE_REPAIRS_CAPTION, text, list);
        }
    }
}

// Writes the map under name; a failure is reported. 1 when written.
int File_Write(const std::string& name) {
    int ok = MAPFile_SaveMAP(File_WritePath(name).c_str());
    if (ok) {
        file.name = name;
        file.named = 1;
        Step_SavedMark();
        Title_Update();
        Status_MessageSay("Saved " + name);
        Recovery_Remove();
        Recent_Add(name);
    } else {
        File_Report(File_FailureText("Could not save", "the level", name, MAPFile_ErrorGet()));
    }
    return ok;
}

// The selection after a level replaced the world: its start sector and that sector's first
// wall; no index of the previous level survives in the editors.
void File_AfterLoad() {
    int s = Sector_StartSectorGet();
    Picks_Set(PICKED_SECTOR | PICKED_WALL | PICKED_SPRITE, s, Sector_FirstWallGet(s), -1);
    Info_SpriteGoneForget();
    Edit_SectorHighlightSet(s);
    Edit_WallHighlightSet(Sector_FirstWallGet(s));
    EditMode_Reset();
    Pick_Reset();
}

int File_HasExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    // A leading dot names a hidden file, not an extension.
    return dot != std::string::npos && dot > base ? 1 : 0;
}

// The folder part of a path with its slash ("" for a plain name), and the name after it.
void File_PathSplit(const std::string& path, std::string* folder, std::string* base) {
    const size_t slash = path.rfind('/');
    *folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    *base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names of the regular files in folder ("" for the current one), in byte order.
std::vector<std::string> File_FolderFiles(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    for (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr; entry != nullptr; entry = readdir(dir)) {
        struct stat info;
        const std::string name = entry->d_name;
        if (stat((folder + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
    }
    if (dir != nullptr) closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Anything on disk of exactly that name, or an archive member of it for a plain name.
int File_NameExists(const std::string& name) {
    struct stat info;
    int exists = lstat(name.c_str(), &info) == 0 ? 1 : 0;
    if (!exists && name.find('/') == std::string::npos) {
        int slot = GRPFile_FileOpen(name.c_str());
        exists = slot >= 0 ? 1 : 0;
        GRPFile_FileClose(slot);
    }
    return exists;
}

// The names that differ from name only in letter case: files of its folder and, for a plain
// name, members of the archive; each spelling once.
std::vector<std::string> File_CaseMatches(const std::string& name) {
    std::string folder;
    std::string base;
    File_PathSplit(name, &folder, &base);
    std::vector<std::string> matches;
    if (!base.empty()) {
        for (const std::string& entry : File_FolderFiles(folder)) {
            if (strcasecmp(entry.c_str(), base.c_str()) == 0) matches.push_back(folder + entry);
        }
        if (folder.empty()) {
            char names[CASE_MATCHES_MAX * ENTRY_NAME_SIZE];
            int count = GRPFile_FileFind(name.c_str(), CASE_MATCHES_MAX, names);
            for (int i = 0; i < count; ++i) {
                const char* field = names + i * ENTRY_NAME_SIZE;
                std::string member(field, strnlen(field, ENTRY_NAME_SIZE));
                if (std::find(matches.begin(), matches.end(), member) == matches.end()) matches.push_back(member);
            }
        }
    }
    return matches;
}

// For a name typed without its extension: the existing file of that name whose extension is
// ".map" in any letter case (".map" itself first, then the others in byte order), else the name
// with ".map" added.
std::string File_ExtensionMatch(const std::string& path) {
    std::string folder;
    std::string base;
    File_PathSplit(path, &folder, &base);
    std::string found;
    const std::string standard = base + MAP_EXTENSION;
    for (const std::string& entry : File_FolderFiles(folder)) {
        if (entry.size() == standard.size() && entry.compare(0, base.size(), base) == 0 &&
            strcasecmp(entry.c_str() + base.size(), MAP_EXTENSION) == 0 && (found.empty() || entry == standard)) {
            found = entry;
        }
    }
    return folder + (found.empty() ? standard : found);
}

int File_Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? 1 : 0;
}

}  // namespace

void File_Init() {
    file.name = FILE_NEW_NAME;
    file.named = 0;
    file.open = 0;
    Title_Reset();
    Model_ModifiedSet(0);
    Title_Update();
}

const std::string& File_NameGet() { return file.name; }

int File_NamedGet() { return file.named; }

int File_OpenGet() { return file.open; }

void File_NameSet(const std::string& name, int named) {
    file.name = name;
    file.named = named ? 1 : 0;
    file.open = 1;
    Title_Update();
}

int File_SaveChangesPrompt() {
    int answer = ANSWER_YES;
    if (Model_ModifiedGet() && Session_UnattendedGet()) {
        // Nobody is there to answer: the changes of a scripted run are left unsaved, and said so.
        std::fprintf(stderr, "morvane: the changes to %s are not saved (nothing is asked in a --frames run)\n",
                     file.name.c_str());
        answer = ANSWER_NO;
    } else if (Model_ModifiedGet()) {
        answer = Window_MessageBox("Save changes to " + file.name + "?", "Morvane", MESSAGE_QUESTION_YNC);
        if (answer == ANSWER_YES) {
            // A map never named gets a name from the user instead of landing in whatever folder is current.
            int saved = file.named ? File_Write(file.name) : File_SaveAs();
            if (!saved) answer = ANSWER_CANCEL;
        } else if (answer != ANSWER_NO) {
            answer = ANSWER_CANCEL;
        }
    }
    return answer;
}

void File_New() {
    if (!Model_DrawingRefuse() && File_SaveChangesPrompt() != ANSWER_CANCEL) {
        file.name = FILE_NEW_NAME;
        file.named = 0;
        file.open = 1;
        Model_ModifiedSet(0);
        MAPFile_UnloadMAP();
        CheckMap_LevelForget();
        Recovery_Remove();
        // The previous level's start means nothing in the new one; 0 is the first sector drawn.
        Sector_StartSectorSet(0);
        Sector_CurrentSectorSet(-1);
        Vector start = {0.0, NEW_LEVEL_START_HEIGHT, 0.0};
        Position_StartPosSet(&start);
        Position_PosSet(&start);
        Position_StartAngleSet(NEW_LEVEL_START_ANGLE);
        Position_AngleSet(NEW_LEVEL_START_ANGLE);
        Position_TiltSet(0.0);
        Picks_Set(PICKED_SECTOR | PICKED_WALL | PICKED_SPRITE, -1, -1, -1);
        Info_SpriteGoneForget();
        Edit_SectorHighlightSet(-1);
        Edit_WallHighlightSet(-1);
        EditMode_Reset();
        Pick_Reset();
        Step_HistoryClear();
        Title_Update();
    }
}

int File_MapLoad(const std::string& name) {
    int ok = MAPFile_LoadMAP(name.c_str());
    if (ok) {
        // The file as it was read, before the loader's repairs, for Check Map.
        CheckMap_LevelLoaded(name);
        file.name = name;
        file.named = 1;
        file.open = 1;
        Model_ModifiedSet(0);
        File_AfterLoad();
        Step_HistoryClear();
        Recovery_Remove();
        File_RepairsReport();
        Title_Update();
    } else {
        File_Report(File_FailureText("Could not load", "the level", name, MAPFile_ErrorGet()));
    }
    return ok;
}

int File_CommandLineLoad(const std::string& name) {
    std::string chosen = name;
    int go = 1;
    if (!File_NameExists(name)) {
        std::vector<std::string> matches = File_CaseMatches(name);
        if (matches.size() == 1) {
            chosen = matches[0];
            std::fprintf(stderr, "morvane: nothing is named %s; opening %s, its name in another letter case\n",
                         name.c_str(), chosen.c_str());
        } else if (matches.size() > 1) {
            std::string list;
            for (const std::string& m : matches) list += (list.empty() ? "" : ", ") + m;
            Refusal_Say("Nothing is named " + name + ", and several names differ from it only in letter case: " +
                        list + ". Give one of them exactly.");
            go = 0;
        }
    }
    const int loaded = go ? File_MapLoad(chosen) : 0;
    if (loaded) Recent_Add(chosen);
    return loaded;
}

int File_LevelFound(const std::string& name) { return File_NameExists(name); }

int File_Open() {
    int result = 0;
    if (!Model_DrawingRefuse() && File_SaveChangesPrompt() != ANSWER_CANCEL) {
        std::string path = Window_FileOpen(FILE_KIND_MAP, file.name);
        if (!path.empty()) result = File_MapLoad(path);
        if (result) Recent_Add(path);
    }
    return result;
}

int File_OpenFromGrp() {
    int result = 0;
    if (!Model_DrawingRefuse() && File_SaveChangesPrompt() != ANSWER_CANCEL) {
        const std::vector<std::string> list = File_ArchiveLevelsGet();
        int chosen = Window_LoadMapDialog(list);
        if (chosen >= 0 && chosen < static_cast<int>(list.size())) result = File_MapLoad(list[chosen]);
        if (result) Recent_Add(list[chosen]);
    }
    return result;
}

int File_Save() {
    int result = 0;
    if (Model_ModifiedGet()) result = file.named ? File_Write(file.name) : File_SaveAs();
    return result;
}

int File_SaveAs() {
    int result = 0;
    std::string path = Window_FileSave(file.name);
    if (!path.empty()) {
        int go = 1;
        if (!File_HasExtension(path)) {
            // A file of that name whose extension differs only in case is the one replaced,
            // under its own spelling: two files would leave the next open reading the old one.
            path = File_ExtensionMatch(path);
            // The dialog asked about the name as typed, not about the one with the extension.
            if (File_Exists(path)) {
                go = Window_MessageBox(path + " already exists.\nDo you want to replace it?", "Save as",
                                       MESSAGE_QUESTION_YN) == ANSWER_YES;
            }
        }
        if (go) result = File_Write(path);
    }
    return result;
}

int File_ArchiveOpen(const std::string& path) {
    int ok = GRPFile_OpenKeep(path.c_str());
    if (!ok) File_Report(File_FailureText("Could not open", "the GRP file", path, GRPFile_ErrorGet()));
    return ok;
}

std::vector<std::string> File_ArchiveLevelsGet() {
    // The library lists into a buffer of a given size: it grows until the list fits.
    std::vector<char> names;
    int room = LOADMAP_FIRST_ROOM;
    int count = 0;
    do {
        room *= 2;
        names.assign(static_cast<size_t>(room) * ENTRY_NAME_SIZE, '\0');
        count = GRPFile_FileEnum("MAP", room, names.data());
    } while (count == room);
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) {
        const char* field = names.data() + static_cast<size_t>(i) * ENTRY_NAME_SIZE;
        list.emplace_back(field, strnlen(field, ENTRY_NAME_SIZE));
    }
    return list;
}

std::vector<int> File_LevelsFilter(const std::vector<std::string>& names, const std::string& typed) {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string wanted = lower(typed);
    std::vector<int> kept;
    for (size_t i = 0; i < names.size(); ++i) {
        if (lower(names[i]).find(wanted) != std::string::npos) kept.push_back(static_cast<int>(i));
    }
    return kept;
}

std::string File_FailureText(const std::string& action, const std::string& what, const std::string& name,
                             const std::string& reason) {
    const bool named = !name.empty() && reason.find(name) != std::string::npos;
    return action + " " + (named ? what : name) + ": " + reason;
}

int LoadGrpDialog_Show() {
    int result = 0;
    std::string path = Config_StringGet(CONFIG_GRP_PATH);
    if (Session_UnattendedGet()) {
        std::fprintf(stderr, "morvane: \"Load GRP\" is not shown in a run with --frames\n");
    } else {
        // A file that does not open is reported and the dialog comes again with it, so another
        // may be tried; Cancel ends the question.
        while (!result && Window_LoadGrpDialog(&path) == ANSWER_OK) result = File_ArchiveOpen(path);
    }
    if (result) {
        if (!Config_StringSet(CONFIG_GRP_PATH, path.c_str())) {
            Window_MessageBox("The path of the GRP file is " + std::to_string(path.size()) +
                                  " bytes long; morvane.cfg holds at most " + std::to_string(CONFIG_STRING_SIZE - 1) +
                                  ", so it is used for this run only.",
                              "Morvane", MESSAGE_INFO);
        }
    }
    return result;
}
