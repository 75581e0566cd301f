// "Check Map": the level in memory checked by the library's level checks (MapCheck_World), one
// line per finding, and a chosen line selecting the record it names: the highlight and the info
// windows, and in the 2D view the view centred on the record. The list is a copy taken when the
// level was checked; a line is chosen only after a fresh check still finds its fault, so edits
// and loads since the check never make a line select some other record.
#pragma once

#include <string>

// ---- The list ----
int CheckMap_Run();                        // check the level in memory and list the findings; the lines listed
int CheckMap_LineCountGet();               // lines of the list
std::string CheckMap_LineTextGet(int line);  // the finding's message as a sentence; "" outside the list
std::string CheckMap_SummaryGet();         // "No problems found.", "3 problems found.", ...
int CheckMap_RevisionGet();                // changes whenever the list is replaced, so a window knows to refill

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
// In the 2D view the view's centre moves to the record: a sector's middle, a wall's middle, a
// sprite's or the start's position. A fault of the level as a whole selects nothing.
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
