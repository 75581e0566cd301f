// Where a new tool window of the program goes (find_wx.cpp).
#pragma once

#include <wx/gdicmn.h>

// Beside the main window, right of it or below it, so that the middle of the view stays in sight;
// else over the lower part of the display.
wxPoint ToolWindow_Placement(wxSize size);
