// The tools' dialog tables. Controls are in tab order.
#include "dialogs/tooldialogs.h"

namespace {

const PropertyControl goToControls[] = {
    {GOTO_KIND, PROPERTY_CHOICE, "", 4, 4, 48, 40},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "&number", 56, 6, 26, 8},
    {GOTO_NUMBER, PROPERTY_VALUE_BOX, "", 86, 4, 40, 12},
    {PROPERTY_ID_CANCEL, PROPERTY_BUTTON, "Cancel", 34, 22, 44, 14},
    {PROPERTY_ID_OK, PROPERTY_DEFAULT_BUTTON, "OK", 82, 22, 44, 14},
};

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

template <int N>
constexpr int CountOf(const PropertyControl (&)[N]) {
    return N;
}

template <int N>
constexpr int CountOf(const PropertyFollow (&)[N]) {
    return N;
}

const PropertyDialog goTo = {"Go To", 130, 40, goToControls, CountOf(goToControls), nullptr, 0};
const PropertyDialog notice = {"", 290, 136, noticeControls, CountOf(noticeControls), noticeFollows,
                               CountOf(noticeFollows)};

}  // namespace

const PropertyDialog* ToolDialog_GoTo() { return &goTo; }
const PropertyDialog* ToolDialog_Notice() { return &notice; }
