// The dialogs that choose what to load, as control tables (propertydialogs.h): "Load MAP", the
// archive's levels with a filter box, and "Load GRP", the archive's path with "Select...".
#pragma once

#include "dialogs/propertydialogs.h"

// ---- Control ids ----
constexpr int LOADMAP_LIST = 1000;    // Load MAP: the archive's levels
constexpr int LOADMAP_FILTER = 1001;  // Load MAP: the box whose text filters the list
constexpr int LOADGRP_SELECT = 1018;  // Load GRP: "Select..."
constexpr int LOADGRP_PATH = 1020;    // Load GRP: the label showing the path

const PropertyDialog* LoadDialog_MapTable();
const PropertyDialog* LoadDialog_GrpTable();
