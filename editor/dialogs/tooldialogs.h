// The dialogs of the tools beside the info windows, as control tables (propertydialogs.h): "Go To",
// which asks for a kind of record and its number.
#pragma once

#include "dialogs/propertydialogs.h"

// ---- Control ids ----
constexpr int GOTO_KIND = 1200;    // Go To: the kind of record (sector, wall, sprite)
constexpr int GOTO_NUMBER = 1201;  // Go To: the record's number

const PropertyDialog* ToolDialog_GoTo();
