// The dialogs of the tools beside the info windows, as control tables (propertydialogs.h): "Go To",
// which asks for a kind of record and its number, the notice window, a message with a list
// below it (its caption is the notice's own), "Check Map", the checker's findings, "Tags", the
// tags in use, "Find", finding and replacing a field's value, and the "Texture Browser".
#pragma once

#include "dialogs/propertydialogs.h"

// ---- Control ids ----
constexpr int GOTO_KIND = 1200;    // Go To: the kind of record (sector, wall, sprite)
constexpr int GOTO_NUMBER = 1201;  // Go To: the record's number
constexpr int NOTICE_TEXT = 1210;   // the notice's message
constexpr int NOTICE_LINES = 1211;  // the notice's list, one item a line
constexpr int CHECKMAP_SUMMARY = 1220;  // Check Map: what was found, wrapped to the list's width (two lines)
constexpr int CHECKMAP_LIST = 1221;     // Check Map: one finding a line
constexpr int CHECKMAP_FILTER = 1222;   // Check Map: the severities shown
constexpr int CHECKMAP_SHOW = 1225;     // Check Map: the filter's label (named so that it can follow the bottom edge)
constexpr int CHECKMAP_AGAIN = 1223;    // Check Map: "Check again"
constexpr int CHECKMAP_CLOSE = 1224;    // Check Map: "Close"
constexpr int TAGS_LIST = 1230;         // Tags: one record carrying a tag a line
constexpr int TAGS_SUMMARY = 1231;      // Tags: how many tags are in use
constexpr int TAGS_CLOSE = 1232;        // Tags: "Close"
constexpr int FINDWINDOW_KIND = 1240;         // Find: the kind of record looked for
constexpr int FINDWINDOW_FIELD = 1241;        // Find: the field compared
constexpr int FINDWINDOW_VALUE = 1242;        // Find: the value looked for (Enter finds)
constexpr int FINDWINDOW_REPLACE_LABEL = 1243;  // Find: the replacement's label (named so that it can follow the bottom edge)
constexpr int FINDWINDOW_REPLACEMENT = 1244;  // Find: the value written by "Replace all" (Enter replaces)
constexpr int FINDWINDOW_SCOPE = 1245;        // Find: where it looks (the whole level, the picked sector, the selection)
constexpr int FINDWINDOW_FIND = 1246;         // Find: "Find"
constexpr int FINDWINDOW_SUMMARY = 1247;      // Find: what the search found or the replace changed
constexpr int FINDWINDOW_LIST = 1248;         // Find: one record found a line
constexpr int FINDWINDOW_REPLACE = 1249;      // Find: "Replace all"
constexpr int FINDWINDOW_CLOSE = 1250;        // Find: "Close"
constexpr int BROWSER_SIZE = 1260;     // Texture Browser: the thumbnails' side
constexpr int BROWSER_FROM = 1261;     // Texture Browser: the first tile shown
constexpr int BROWSER_TO = 1262;       // Texture Browser: the last tile shown
constexpr int BROWSER_WIDTH = 1263;    // Texture Browser: only tiles this wide (empty: any)
constexpr int BROWSER_HEIGHT = 1264;   // Texture Browser: only tiles this high (empty: any)
constexpr int BROWSER_USED = 1265;     // Texture Browser: only tiles used in the level
constexpr int BROWSER_SCROLL = 1266;   // Texture Browser: the page's scroll bar
constexpr int BROWSER_GRID = 1267;     // Texture Browser: the page of thumbnails (the window's own area)
constexpr int BROWSER_SUMMARY = 1268;  // Texture Browser: how many tiles, the chosen one and its uses
constexpr int BROWSER_CLOSE = 1269;    // Texture Browser: "Close"

const PropertyDialog* ToolDialog_GoTo();
const PropertyDialog* ToolDialog_Notice();
const PropertyDialog* ToolDialog_CheckMap();
const PropertyDialog* ToolDialog_Tags();
const PropertyDialog* ToolDialog_Find();
const PropertyDialog* ToolDialog_TextureBrowser();
