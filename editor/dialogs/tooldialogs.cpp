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

template <int N>
constexpr int CountOf(const PropertyControl (&)[N]) {
    return N;
}

const PropertyDialog goTo = {"Go To", 130, 40, goToControls, CountOf(goToControls)};

}  // namespace

const PropertyDialog* ToolDialog_GoTo() { return &goTo; }
