// The Sector Info window's logic without toolkit types: what it shows for a sector, how a typed
// value, a check box click and a chosen texture change the sector, and the used-tile lists of
// its "..." buttons. The window (window/infowindows_wx.cpp) forwards its events here.
#pragma once

#include <vector>

#include "dialogs/infofill.h"

// ---- Control ids ----
constexpr int SECTORINFO_SECTOR = 1022;
constexpr int SECTORINFO_FIRST_WALL = 1029;
constexpr int SECTORINFO_NUM_WALLS = 1030;
constexpr int SECTORINFO_FLOOR_HEIGHT = 1023;
constexpr int SECTORINFO_CEILING_HEIGHT = 1024;
constexpr int SECTORINFO_FLOOR_SLOPE = 1025;
constexpr int SECTORINFO_CEILING_SLOPE = 1026;
constexpr int SECTORINFO_FLOOR_TEXTURE = 1027;
constexpr int SECTORINFO_CEILING_TEXTURE = 1028;
constexpr int SECTORINFO_FLOOR_SHADE = 1031;
constexpr int SECTORINFO_CEILING_SHADE = 1041;
constexpr int SECTORINFO_FLOOR_PALETTE = 1033;
constexpr int SECTORINFO_CEILING_PALETTE = 1042;
constexpr int SECTORINFO_FLOOR_PAN_X = 1035;
constexpr int SECTORINFO_FLOOR_PAN_Z = 1037;
constexpr int SECTORINFO_CEILING_PAN_X = 1043;
constexpr int SECTORINFO_CEILING_PAN_Z = 1044;
constexpr int SECTORINFO_FLOOR_PARALLAX = 1045;   // the check boxes
constexpr int SECTORINFO_FLOOR_SWAP_XZ = 1046;
constexpr int SECTORINFO_FLOOR_FLIP_X = 1047;
constexpr int SECTORINFO_FLOOR_FLIP_Z = 1048;
constexpr int SECTORINFO_FLOOR_EXPAND = 1049;     // "Reduce Texture"
constexpr int SECTORINFO_FLOOR_ALIGN = 1050;
constexpr int SECTORINFO_CEILING_PARALLAX = 1051;
constexpr int SECTORINFO_CEILING_SWAP_XZ = 1052;
constexpr int SECTORINFO_CEILING_FLIP_X = 1053;
constexpr int SECTORINFO_CEILING_FLIP_Z = 1054;
constexpr int SECTORINFO_CEILING_EXPAND = 1055;
constexpr int SECTORINFO_CEILING_ALIGN = 1056;
constexpr int SECTORINFO_FLOOR_PICK = 1062;       // the "..." buttons
constexpr int SECTORINFO_CEILING_PICK = 1063;
constexpr int SECTORINFO_LO_TAG = 1064;
constexpr int SECTORINFO_HI_TAG = 1065;

int SectorInfo_Valid(int sector);                 // sector when it is in the store, else -1
void SectorInfo_FillGet(int sector, InfoFill* out);  // what the window shows (none for an invalid index)
int SectorInfo_BoxKind(int id);                   // INFO_BOX_SIGNED or _UNSIGNED for a box with a setter, else _NONE

// ---- Changes (each marks the map modified when it changes the sector; 1 when it did) ----
// A box's text applied: INFO_VALUE_APPLIED, _IGNORED (not a whole number of the box's form) or
// _REFUSED (outside what the file holds for the field: the refusal names the range).
int SectorInfo_ValueApply(int sector, int id, const char* text);
int SectorInfo_CheckToggle(int sector, int id);                  // the check box's flag toggled
int SectorInfo_TextureChoose(int sector, int button, int tile);  // tile (not -1) set on the button's side

// The tiles the button's side of every sector uses, ascending, into tiles; returns the index of
// the sector's own texture among them (0 when absent).
int SectorInfo_UsedTilesGet(int sector, int button, std::vector<int>* tiles);
