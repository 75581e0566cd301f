// "Check Map": the level in memory checked by the library's level checks (MapCheck_World), one
// line per finding with its severity, and a chosen line selecting the record it names: the
// highlight and the info windows, and in the 2D view the view centred on the record. The list is
// a copy taken when the level was checked; a line is chosen only after a fresh check still finds
// its fault, so edits and loads since the check never make a line select some other record.
//
// The file as it was read: right after a load the file is checked as morvane-check checks it,
// before the loader's repairs. Its findings that the level in memory no longer has (compared by
// content) were repaired by the loader: they are listed too, marked "repaired on load", with the
// loader's own list of its repairs, until the next load or New. So on a level just loaded the
// list names what morvane-check names for its file.
#pragma once

#include <string>

#include "morvane/mapcheck.h"

// ---- The level loaded ----
void CheckMap_LevelLoaded(const std::string& name);  // call right after a load of `name` (as MAPFile_LoadMAP took it)
void CheckMap_LevelForget();                         // a new level: no file was read for it

// ---- The list ----
enum CheckMapFilter { CHECKMAP_FILTER_ALL = 0, CHECKMAP_FILTER_ERRORS = 1, CHECKMAP_FILTER_WARNINGS = 2 };
int CheckMap_Run();                        // check the level in memory and list the findings; the lines listed
int CheckMap_LineCountGet();               // lines of the list, as the filter shows it
// "Error: " or "Warning: " and the finding's message as a sentence, " (repaired on load)" after
// one the loader repaired; "Repaired on load: " and the loader's sentence for its repairs; ""
// outside the list.
std::string CheckMap_LineTextGet(int line);
int CheckMap_LineSeverityGet(int line);    // MapCheckSeverity of the line (MAPCHECK_REPAIR for the loader's); -1 outside
int CheckMap_LineRepairedGet(int line);
// The library's finding a line shows (for the loader's repairs: kind, record and index of the
// record its sentence names); null outside the list.
const MapCheckFinding* CheckMap_LineFindingGet(int line);    // 1 for a finding of the file the loader repaired and for the loader's repairs
// "No problems found.", "1 error and 2 warnings found.", with "; 1 was repaired on load" and
// what the filter hides.
std::string CheckMap_SummaryGet();
int CheckMap_RevisionGet();                // changes whenever the list is replaced, so a window knows to refill
void CheckMap_FilterSet(int filter);       // a CheckMapFilter: which severities the list shows (repairs show with all)
int CheckMap_FilterGet();

// ---- Choosing ----
// Checks the level again; when the list differs, it is replaced by the fresh one. If the chosen
// line's fault is still found, its record is selected (see below) and the result is its line in
// the list as it is now; otherwise nothing is selected and the result is -1 (also for a line
// outside the list).
//   sector: highlighted and shown in Sector Info, with its first wall
//   wall:   highlighted and shown in Wall Info, with the sector whose walls hold it
//   sprite: shown in Sprite Info, with its sector (the one holding its position when it names
//           none of the level's)
//   start position: the start sector
// In the 2D view the view's centre (the camera) moves to the record: to the point of the sector
// concerned nearest a sector's middle, a wall's middle, a sprite's or the start's position that is
// clear of the sector's walls (Placement_CameraPlace; a sprite's sector is the one it stands in),
// or onto the record's point itself when that sector has no inside. A fault of the level as a
// whole selects nothing.
int CheckMap_Choose(int line);

// The menu command: check the level and show the list in its window (opened, or refilled and
// raised when it is open).
void CheckMap_Open();

// ---- The window (checkmap_wx.cpp; scripted in tests) ----
// A modeless tool window owned by the main window: the summary, the list, "Check again" and
// "Close". It fills itself from the list above and forwards a chosen line to CheckMap_Choose.
void CheckMapWindow_Show();   // create it if needed, fill it from the list, raise it
void CheckMapWindow_Close();  // destroy it
int CheckMapWindow_IsOpen();
