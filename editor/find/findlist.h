// What the Find, Go To and Tags windows show and do, without the toolkit: the Find window's query
// and its results as lines, refilled when the level changed since they were made (the app's level
// revision, compared when the window asks: no rescan per frame), the replace of the typed value,
// the Go To command, and the Tags window's lines (one per record carrying a tag).
#pragma once

#include <string>

#include "find/find.h"

// A whole number as typed: optional sign and digits, spaces around allowed; 1 when it is one.
int FindText_Number(const std::string& text, long long* value);

// ---- Find ----
// Runs the query typed: kind, field and scope as chosen, the value as typed (the picked sector
// for the scope is the one Sector Info shows). A value that is not a number is refused with the
// reason and leaves the list as it was: 0. Otherwise the list holds the results: 1.
int FindList_Run(int kind, int field, int scope, const std::string& value);
// Runs the list's query again if the level changed since (or, searched in the selection, the
// selection did); 1 when it did. A change of the level also drops what the last replace did from
// the summary.
int FindList_Fresh();
// The search, its results and its summary forgotten, as the Find window closes: opened again,
// it starts empty like its controls.
void FindList_Forget();
int FindList_CountGet();        // results listed
std::string FindList_LineGet(int line);  // Find_ResultTextGet of the result; "" outside the list
// "3 walls found with texture 10.", "" before a search; after a replace it begins with what it
// did: "3 walls changed from texture 10 to 12; 0 walls found with texture 10."
std::string FindList_SummaryGet();
int FindList_RevisionGet();     // changes whenever what the list shows changed, so the window fills itself again
// Goes to the result of the line (GoTo_Record); 0 outside the list or when it is gone.
int FindList_Choose(int line);
// Replaces the searched value by the typed one in every result (Find_Replace), then refreshes
// the list; the records changed, -1 when refused (not a number, outside the range, no search yet).
int FindList_Replace(const std::string& value);

// ---- Go To ----
// Edit > Go To...: the dialog asks for a kind and a number, and GoTo_Record goes there; a number
// that is not one is refused with the reason.
void GoTo_Open();

// ---- Tags ----
int TagList_Fresh();            // rebuilt from the tag index when the level changed; 1 when it did
int TagList_CountGet();
// "Lotag 25: sector 0", "Hitag 3: wall 12", "Lotag 1: sprite 7"; "" outside the list.
std::string TagList_LineGet(int line);
std::string TagList_SummaryGet();  // "Lowest free: lotag 3, hitag 2."
int TagList_RevisionGet();         // changes whenever the lines changed
int TagList_Choose(int line);      // goes to the line's record (GoTo_Record); 0 outside the list

// ---- The windows (window/find_wx.cpp; scripted in tests) ----
// Go To: modal, a choice of Sector, Wall or Sprite and a number box; 1 with OK (kind and the
// number as typed written), 0 with Cancel.
int GoToDialog_Ask(int* kind, std::string* number);
// Find and Tags: modeless tool windows owned by the main window; each fills itself from the
// lists above and asks them to refresh as it idles.
void FindWindow_Show();   // create it if needed and raise it
void FindWindow_Close();
int FindWindow_IsOpen();
void TagsWindow_Show();
void TagsWindow_Close();
int TagsWindow_IsOpen();
// The Texture Browser (window/texturebrowser_wx.cpp): a tool window that stays open.
void TextureBrowser_Show();
void TextureBrowser_Close();
int TextureBrowser_IsOpen();
