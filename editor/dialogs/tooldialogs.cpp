// The tools' dialog tables. Controls are in tab order.
#include "dialogs/tooldialogs.h"

namespace {

// Describes six tool windows as constant data and hands out a pointer to each. A control table
// gives every control's id, kind, text, position and size; for each window but Go To, a follow
// table says which edges a control keeps to or stretches with as the window grows. A
// PropertyDialog record joins the tables with a caption and a size. A follow row names its control
// by id, so a control with PROPERTY_ID_NONE cannot have one of its own.
const PropertyControl goToControls[] = {
    {GOTO_KIND, PROPERTY_CHOICE, "", 4, 4, 48, 40},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "&number", 56, 6, 26, 8},
    {GOTO_NUMBER, PROPERTY_VALUE_BOX, "", 86, 4, 40, 12},
    {PROPERTY_ID_CANCEL, PROPERTY_BUTTON, "Cancel", 34, 22, 44, 14},
    {PROPERTY_ID_OK, PROPERTY_DEFAULT_BUTTON, "OK", 82, 22, 44, 14},
};

// Neighbours and borders are 5 units apart: the message ends at 5 + 8 = 13, the list runs from 18
// to 112, and OK from 117 to 131 in a window 136 high. A changed height has to be carried through
// to the rows below and to the notice record.
const PropertyControl noticeControls[] = {
    {NOTICE_TEXT, PROPERTY_LABEL, "", 5, 5, 280, 8},
    {NOTICE_LINES, PROPERTY_TEXT_LINES, "", 5, 18, 280, 94},
    {PROPERTY_ID_OK, PROPERTY_BUTTON, "OK", 241, 117, 44, 14},
};

// The message widens with the window, the list takes what it grows by, OK keeps to the corner.
const PropertyFollow noticeFollows[] = {
    {NOTICE_TEXT, PROPERTY_FOLLOW_WIDTH},
    {NOTICE_LINES, PROPERTY_FOLLOW_WIDTH | PROPERTY_FOLLOW_HEIGHT},
    {PROPERTY_ID_OK, PROPERTY_FOLLOW_RIGHT | PROPERTY_FOLLOW_BOTTOM},
};

// The list first of the controls that take the keyboard, so that it has it when the window opens.
const PropertyControl checkMapControls[] = {
    {CHECKMAP_SUMMARY, PROPERTY_LABEL, "", 4, 4, 300, 16},
    {CHECKMAP_LIST, PROPERTY_LIST, "", 4, 24, 300, 100},
    {CHECKMAP_SHOW, PROPERTY_LABEL, "&Show:", 4, 130, 22, 8},
    {CHECKMAP_FILTER, PROPERTY_CHOICE, "", 28, 128, 56, 40},
    {CHECKMAP_AGAIN, PROPERTY_BUTTON, "Check &again", 198, 128, 56, 14},
    {CHECKMAP_CLOSE, PROPERTY_BUTTON, "&Close", 258, 128, 46, 14},
};

// The list takes what the window grows by; the row of the filter and the buttons keeps to the bottom.
const PropertyFollow checkMapFollows[] = {
    {CHECKMAP_SUMMARY, PROPERTY_FOLLOW_WIDTH},
    {CHECKMAP_LIST, PROPERTY_FOLLOW_WIDTH | PROPERTY_FOLLOW_HEIGHT},
    {CHECKMAP_SHOW, PROPERTY_FOLLOW_BOTTOM},
    {CHECKMAP_FILTER, PROPERTY_FOLLOW_BOTTOM},
    {CHECKMAP_AGAIN, PROPERTY_FOLLOW_RIGHT | PROPERTY_FOLLOW_BOTTOM},
    {CHECKMAP_CLOSE, PROPERTY_FOLLOW_RIGHT | PROPERTY_FOLLOW_BOTTOM},
};

// The list first, so that it has the keyboard when the window opens.
const PropertyControl tagsControls[] = {
    {TAGS_LIST, PROPERTY_LIST, "", 4, 16, 150, 120},
    {TAGS_SUMMARY, PROPERTY_LABEL, "", 4, 4, 150, 8},
    {TAGS_CLOSE, PROPERTY_BUTTON, "&Close", 108, 140, 46, 14},
};

// Growing by 20 across and 10 down turns the 150 x 120 list into 170 x 130 and moves Close from
// 108, 140 to 128, 150, so the 4 units between them stay.
const PropertyFollow tagsFollows[] = {
    {TAGS_LIST, PROPERTY_FOLLOW_WIDTH | PROPERTY_FOLLOW_HEIGHT},
    {TAGS_SUMMARY, PROPERTY_FOLLOW_WIDTH},
    {TAGS_CLOSE, PROPERTY_FOLLOW_RIGHT | PROPERTY_FOLLOW_BOTTOM},
};

// The query across the top, the list below it, the replacement along the bottom. Tab goes from the
// value looked for to its replacement.
const PropertyControl findControls[] = {
    {FINDWINDOW_KIND, PROPERTY_CHOICE, "", 4, 4, 44, 60},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "with", 52, 7, 15, 8},
    {FINDWINDOW_FIELD, PROPERTY_CHOICE, "", 71, 4, 46, 60},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "&value", 121, 7, 19, 8},
    {FINDWINDOW_VALUE, PROPERTY_ENTER_BOX, "", 144, 5, 40, 12},
    {FINDWINDOW_REPLACE_LABEL, PROPERTY_LABEL, "Replace the value &with", 4, 154, 75, 8},
    {FINDWINDOW_REPLACEMENT, PROPERTY_ENTER_BOX, "", 83, 152, 40, 12},
    {FINDWINDOW_SCOPE, PROPERTY_CHOICE, "", 188, 4, 84, 60},
    {FINDWINDOW_FIND, PROPERTY_BUTTON, "&Find", 276, 4, 42, 14},
    {FINDWINDOW_SUMMARY, PROPERTY_LABEL, "", 4, 24, 314, 8},
    {FINDWINDOW_LIST, PROPERTY_LIST, "", 4, 35, 314, 112},
    {FINDWINDOW_REPLACE, PROPERTY_BUTTON, "&Replace all", 127, 151, 52, 14},
    {FINDWINDOW_CLOSE, PROPERTY_BUTTON, "&Close", 276, 151, 42, 14},
};

// Of the query line only Find has a row, so it alone moves with the right edge. The replacement
// line has to follow the bottom as a whole, or the growing list would run over the part left
// behind.
const PropertyFollow findFollows[] = {
    {FINDWINDOW_FIND, PROPERTY_FOLLOW_RIGHT},
    {FINDWINDOW_SUMMARY, PROPERTY_FOLLOW_WIDTH},
    {FINDWINDOW_LIST, PROPERTY_FOLLOW_WIDTH | PROPERTY_FOLLOW_HEIGHT},
    {FINDWINDOW_REPLACE_LABEL, PROPERTY_FOLLOW_BOTTOM},
    {FINDWINDOW_REPLACEMENT, PROPERTY_FOLLOW_BOTTOM},
    {FINDWINDOW_REPLACE, PROPERTY_FOLLOW_BOTTOM},
    {FINDWINDOW_CLOSE, PROPERTY_FOLLOW_RIGHT | PROPERTY_FOLLOW_BOTTOM},
};

// The grid and the scroll bar share top 26 and height 170, and the bar starts at 4 + 365 = 369,
// just where the grid ends; change both together to keep them flush.
const PropertyControl browserControls[] = {
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Size", 4, 7, 14, 8},
    {BROWSER_SIZE, PROPERTY_CHOICE, "", 22, 4, 53, 60},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Tiles", 83, 7, 16, 8},
    {BROWSER_FROM, PROPERTY_VALUE_BOX, "0", 103, 4, 30, 13},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "to", 137, 7, 8, 8},
    {BROWSER_TO, PROPERTY_VALUE_BOX, "", 148, 4, 30, 13},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Width", 186, 7, 20, 8},
    {BROWSER_WIDTH, PROPERTY_VALUE_BOX, "", 210, 4, 30, 13},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "height", 244, 7, 21, 8},
    {BROWSER_HEIGHT, PROPERTY_VALUE_BOX, "", 269, 4, 30, 13},
    {BROWSER_USED, PROPERTY_CHECK_BOX, "&Used in this level", 308, 5, 71, 12},
    {BROWSER_SCROLL, PROPERTY_SCROLL_BAR, "", 369, 26, 8, 170},
    {BROWSER_GRID, PROPERTY_AREA, "", 4, 26, 365, 170},
    {BROWSER_SUMMARY, PROPERTY_LABEL, "", 4, 203, 320, 8},
    {BROWSER_CLOSE, PROPERTY_BUTTON, "&Close", 335, 200, 42, 14},
};

// The page takes what the window grows by, its scroll bar beside it.
const PropertyFollow browserFollows[] = {
    {BROWSER_GRID, PROPERTY_FOLLOW_WIDTH | PROPERTY_FOLLOW_HEIGHT},
    {BROWSER_SCROLL, PROPERTY_FOLLOW_RIGHT | PROPERTY_FOLLOW_HEIGHT},
    {BROWSER_SUMMARY, PROPERTY_FOLLOW_WIDTH | PROPERTY_FOLLOW_BOTTOM},
    {BROWSER_CLOSE, PROPERTY_FOLLOW_RIGHT | PROPERTY_FOLLOW_BOTTOM},
};

// Takes the table as an array reference, so N is deduced from its rows: a row added to
// goToControls raises its 5 to 6 by itself, and a mere pointer does not compile.
template <int N>
constexpr int CountOf(const PropertyControl (&)[N]) {
    return N;
}

// Follow rows are another type, so their tables need an overload of their own.
template <int N>
constexpr int CountOf(const PropertyFollow (&)[N]) {
    return N;
}

// There is no follow table, hence the null pointer with a count of 0. The size leaves 4 units
// beyond OK: 82 + 44 + 4 = 130 and 22 + 14 + 4 = 40.
const PropertyDialog goTo = {"Go To", 130, 40, goToControls, CountOf(goToControls), nullptr, 0};
const PropertyDialog checkMap = {"Check Map", 308, 146, checkMapControls, CountOf(checkMapControls), checkMapFollows,
                                 CountOf(checkMapFollows)};
const PropertyDialog tags = {"Tags", 158, 158, tagsControls, CountOf(tagsControls), tagsFollows, CountOf(tagsFollows)};
const PropertyDialog find = {"Find", 322, 169, findControls, CountOf(findControls), findFollows, CountOf(findFollows)};
const PropertyDialog browser = {"Texture Browser", 381, 218, browserControls, CountOf(browserControls), browserFollows,
                                CountOf(browserFollows)};
const PropertyDialog notice = {"", 290, 136, noticeControls, CountOf(noticeControls), noticeFollows,
                               CountOf(noticeFollows)};

}  // namespace

// The records have static storage, so the pointer returned here and by the functions below stays
// valid for the whole run and must not be freed.
const PropertyDialog* ToolDialog_GoTo() { return &goTo; }
const PropertyDialog* ToolDialog_Notice() { return &notice; }
const PropertyDialog* ToolDialog_CheckMap() { return &checkMap; }
const PropertyDialog* ToolDialog_Tags() { return &tags; }
const PropertyDialog* ToolDialog_Find() { return &find; }
const PropertyDialog* ToolDialog_TextureBrowser() { return &browser; }
