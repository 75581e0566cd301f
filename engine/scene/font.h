// The overlay font: one glBitmap display list per character code 32 to 127.
#pragma once

constexpr int SCENE_FONT_FIRST_CODE = 32;  // code of the first list
constexpr int SCENE_FONT_LISTS = 96;       // codes 32 .. 127

// Builds the lists from a 12-pixel monospace face (fontconfig's match for "Courier New"); the
// raster position of each glyph is the left end of its baseline. Returns the first list, 0 when
// GL gave no lists. A code without a glyph gets an empty list.
// NOTE: needs a current GL context.
unsigned int SceneFont_ListsBuild();
void SceneFont_ListsDelete(unsigned int firstList);  // ignores 0
