// The main window's title: which level is open and whether it has unsaved changes.
#pragma once

#include <string>

constexpr const char* TITLE_PROGRAM = "Morvane";      // the program's name, the title while no level is open
constexpr const char* TITLE_UNTITLED = "Untitled";    // a new level until it is saved

// "NAME - Morvane" for the level's file name (its last path part), "Untitled - Morvane" for a
// level never saved, "Morvane" while no level is open; a leading '*' while it is modified.
std::string Title_Text(const std::string& name, int named, int open, int modified);
// Sets the main window's title from the open level, its name and the modified flag, when it
// differs from the title shown.
void Title_Update();
void Title_Reset();  // forgets the title shown, so the next update sets it again
