// The Help menu's texts: the keys of both views, listed from the key tables themselves, and what
// the About box says.
#pragma once

#include <string>

// Lines "KEY: what it does", under a heading line for each group (the 3D and 2D views'
// movement, the 3D view's property keys, the 2D view's edit keys, keys of both views).
std::string Help_KeysText();
// The program's, the library's and the toolkit's versions, one a line.
std::string Help_AboutText(const std::string& toolkitVersion);
void Help_KeysShow();   // Help > Keys: the list in a window of its own that does not block
void Help_AboutShow();  // Help > About Morvane
