// The Load MAP and Load GRP tables. Controls are in tab order: the buttons first, then the
// boxes, as the dialogs have always been.
#include "dialogs/loaddialog.h"

namespace {

// The Filter label stands directly before its box, so PropertyDialog_LabelOf finds "Filter" for
// LOADMAP_FILTER; the list's label comes after the list, so LOADMAP_LIST gets none.
const PropertyControl loadMapControls[] = {
    {PROPERTY_ID_OK, PROPERTY_DEFAULT_BUTTON, "OK", 70, 134, 50, 14},
    {PROPERTY_ID_CANCEL, PROPERTY_BUTTON, "Cancel", 124, 134, 50, 14},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Filter:", 7, 9, 57, 8},
    {LOADMAP_FILTER, PROPERTY_VALUE_BOX, "", 68, 7, 106, 12},
    {LOADMAP_LIST, PROPERTY_LIST, "", 68, 23, 106, 107},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "MAPs in GRP file:", 7, 25, 57, 8},
};

// The path label ends at 7 + 292 = 299, eleven units short of the Select button at 310.
const PropertyControl loadGrpControls[] = {
    {PROPERTY_ID_OK, PROPERTY_DEFAULT_BUTTON, "OK", 256, 45, 50, 14},
    {PROPERTY_ID_CANCEL, PROPERTY_BUTTON, "Cancel", 310, 45, 50, 14},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Location of GRP file:", 7, 10, 66, 8},
    {LOADGRP_SELECT, PROPERTY_BUTTON, "Select...", 310, 19, 50, 14},
    {LOADGRP_PATH, PROPERTY_PATH_LABEL, "", 7, 20, 292, 11},
};

// N comes from the array's type, so a row added to a table is counted without another edit.
template <int N>
constexpr int CountOf(const PropertyControl (&)[N]) {
    return N;
}

const PropertyDialog loadMap = {"Load MAP", 181, 155, loadMapControls, CountOf(loadMapControls), nullptr, 0};
const PropertyDialog loadGrp = {"Load GRP", 367, 66, loadGrpControls, CountOf(loadGrpControls), nullptr, 0};

}  // namespace

// The tables live as long as the program, so callers free nothing.
const PropertyDialog* LoadDialog_MapTable() { return &loadMap; }
const PropertyDialog* LoadDialog_GrpTable() { return &loadGrp; }
