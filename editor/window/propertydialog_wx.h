// Building a dialog's controls from its table (dialogs/propertydialogs.h) and placing them,
// stretched so that every control gets at least the size GTK asks for.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "dialogs/propertydialogs.h"

int PropertyDialog_WxId(int id);  // the window id of a table id (OK and Cancel become wxID_OK, wxID_CANCEL)

// Creates the table's controls as children of dialog, in the table's (tab) order, with the
// dialog's font, places them and sets the client size. custom stands for the PROPERTY_CUSTOM or
// PROPERTY_AREA entry: a child of dialog the caller made, placed at a custom entry's pixel position
// (its own size kept) or over an area's rectangle, or null. Returns one window per table entry.
std::vector<wxWindow*> PropertyDialog_Build(wxDialog* dialog, const PropertyDialog* table, wxWindow* custom);

// Moves a modal dialog to the middle of its owner (of the screen without one), keeping its size.
void PropertyDialog_CentreOver(wxDialog* dialog, wxWindow* owner);
