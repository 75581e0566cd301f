// The one map the program edits: its name and state, and the file commands around it.
#pragma once

#include <string>
#include <vector>

constexpr const char* FILE_NEW_NAME = "Newboard.map";  // name of a map never saved
constexpr const char* FILE_REPAIRS_CAPTION = "Level repaired";  // the notice after a load that repaired

void File_Init();                       // "Newboard.map", not named, not modified
const std::string& File_NameGet();      // the current map's name
int File_NamedGet();                    // 1 once opened or saved under that name
int File_OpenGet();                     // 1 once New, a load or a restored copy gave a level
void File_NameSet(const std::string& name, int named);  // both at once (a restored recovery copy)

// ---- Commands; 1 when a map was loaded or written ----
// New, Open and Open from GRP are refused while a drawing is open (Model_DrawingRefuse).
void File_New();
int File_Open();
int File_OpenFromGrp();
int File_Save();
int File_SaveAs();
// The question "Save changes to %s?" when the map is modified: ANSWER_YES (also without
// asking when it is not modified, and after Yes saved it), ANSWER_NO, or ANSWER_CANCEL (also
// when the Yes could not save, so the command that asked does not go on). In a scripted run
// (Session_UnattendedGet) nothing is asked: ANSWER_NO, said on standard error.
int File_SaveChangesPrompt();
// Loads a level by name as Open does (named, not modified, start sector selected). A failure
// is reported in a message box with the reason and changes nothing; 1 when loaded.
int File_MapLoad(const std::string& name);
// Loads the level named on the command line as File_MapLoad does. When nothing on disk and no
// archive member has exactly that name, a file of its folder or (for a plain name) an archive
// member whose name differs only in letter case is loaded instead, under its own spelling, and
// named on standard error; several such names are refused with their list. 1 when loaded.
int File_CommandLineLoad(const std::string& name);
// 1 when a level of that name is there to open: a file, or for a plain name an archive member.
int File_LevelFound(const std::string& name);
// "Load GRP": the archive the user confirms replaces the open one only once it has opened; a
// failure is reported and leaves the open archive and the configured path as they were.
// 1 when a new archive is open.
int LoadGrpDialog_Show();
// Opens path as the archive, keeping the open one on failure; a failure is reported in a
// message box (and on standard error). 1 when open.
int File_ArchiveOpen(const std::string& path);

// A failure the user must see: on standard error and, unless nobody watches the run, in an error box.
void File_Report(const std::string& text);

// ---- Texts and lists of the file dialogs ----
// The names of the open archive's levels (members ending in .MAP), all of them, in directory order.
std::vector<std::string> File_ArchiveLevelsGet();
// The indices of the names holding `typed` without regard to letter case, in order ("" keeps all).
std::vector<int> File_LevelsFilter(const std::vector<std::string>& names, const std::string& typed);
// "ACTION NAME: REASON", or "ACTION WHAT: REASON" when the reason names the file already, so a
// message says the path once ("Could not open the GRP file: cannot open /a/b.grp: ...").
std::string File_FailureText(const std::string& action, const std::string& what, const std::string& name,
                             const std::string& reason);
