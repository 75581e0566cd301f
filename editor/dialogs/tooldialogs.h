// The dialogs of the tools beside the info windows, as control tables (propertydialogs.h): "Go To",
// which asks for a kind of record and its number, and the notice window, a message with a list
// below it (its caption is the notice's own).
#pragma once

#include "dialogs/propertydialogs.h"

// ---- Control ids ----
constexpr int GOTO_KIND = 1200;    // Go To: the kind of record (sector, wall, sprite)
constexpr int GOTO_NUMBER = 1201;  // Go To: the record's number
constexpr int NOTICE_TEXT = 1210;   // the notice's message
constexpr int NOTICE_LINES = 1211;  // the notice's list, one item a line

const PropertyDialog* ToolDialog_GoTo();
const PropertyDialog* ToolDialog_Notice();
