// The Wall Info window's logic without toolkit types: what it shows for a wall, how a typed
// value, a check box click, a translucence choice and a chosen texture change the wall, and the
// used-tile lists of its "..." buttons. The window (wallinfo_wx.cpp) forwards its events here.
#pragma once

#include <vector>

#include "dialogs/infofill.h"

// ---- Control ids ----
constexpr int WALLINFO_WALL = 1033;
constexpr int WALLINFO_NEXT_POINT = 1034;
constexpr int WALLINFO_PREV_POINT = 1045;
constexpr int WALLINFO_NEXT_WALL = 1035;
constexpr int WALLINFO_NEXT_SECTOR = 1036;
constexpr int WALLINFO_TEXTURE = 1037;
constexpr int WALLINFO_MASK_TEXTURE = 1046;
constexpr int WALLINFO_PALETTE = 1039;
constexpr int WALLINFO_SHADE = 1038;
constexpr int WALLINFO_POS_X = 1043;
constexpr int WALLINFO_POS_Z = 1044;
constexpr int WALLINFO_PAN_X = 1040;
constexpr int WALLINFO_PAN_Y = 1041;
constexpr int WALLINFO_REPEAT_X = 1042;
constexpr int WALLINFO_REPEAT_Y = 1047;
constexpr int WALLINFO_TRANSLUCENCE = 1055;
constexpr int WALLINFO_MASKED = 1048;        // the check boxes
constexpr int WALLINFO_ALIGN_BOTTOM = 1049;
constexpr int WALLINFO_FLIP_X = 1050;
constexpr int WALLINFO_FLIP_Y = 1051;
constexpr int WALLINFO_BLOCKING = 1052;
constexpr int WALLINFO_HITSCAN = 1053;
constexpr int WALLINFO_SWAP_BOTTOM = 1054;
constexpr int WALLINFO_ONE_WAY = 1056;
constexpr int WALLINFO_TEXTURE_PICK = 1066;  // the "..." buttons
constexpr int WALLINFO_MASK_PICK = 1067;
constexpr int WALLINFO_LO_TAG = 1068;
constexpr int WALLINFO_HI_TAG = 1069;
constexpr int WALLINFO_LEVELS = 3;           // entries of the translucence list

const char* WallInfo_LevelText(int level);   // "Level 0" .. "Level 2"
int WallInfo_Valid(int wall);                // wall when it is in the store, else -1
void WallInfo_FillGet(int wall, InfoFill* out);  // what the window shows (none for an invalid index)
int WallInfo_BoxKind(int id);                // INFO_BOX_SIGNED for boxes with a setter, else INFO_BOX_NONE

// ---- Changes (each marks the map modified when it changes the wall; 1 when it did) ----
// A box's text applied: INFO_VALUE_APPLIED, _IGNORED (not a whole number) or _REFUSED (outside
// what the file holds for the field: the refusal names the range).
int WallInfo_ValueApply(int wall, int id, const char* text);
int WallInfo_CheckToggle(int wall, int id);                  // the check box's flag toggled
int WallInfo_TranslucenceChoose(int wall, int level);        // list entry 0 .. 2
// Tile (not -1) from a "..." button: the texture button sets the top and the bottom texture,
// the mask button the mask texture.
int WallInfo_TextureChoose(int wall, int button, int tile);

// The tiles the button's texture of every wall uses (mask textures of -1 left out), ascending,
// into tiles; returns the index of the wall's own among them (0 when absent).
int WallInfo_UsedTilesGet(int wall, int button, std::vector<int>* tiles);
