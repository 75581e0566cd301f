// The modal "Texture Picker" dialog.
#pragma once

#include <wx/window.h>

#include "dialogs/tilelist.h"

// Runs the dialog over owner with the caller's used-tile list shown first; the chosen tile
// number, or -1 when it was cancelled or nothing could be chosen (an empty list).
int TexturePicker_Show(wxWindow* owner, const TileList* used);
