// The Sprite Info window's logic without toolkit types: what it shows for a sprite, how a typed
// value, a check box click, a list choice and a chosen tile change the sprite, and the used-tile
// list of its "..." button. The window (infowindows_wx.cpp) forwards its events here.
#pragma once

#include <vector>

#include "dialogs/infofill.h"

// ---- Control ids ----
constexpr int SPRITEINFO_SPRITE = 1201;        // number fields
constexpr int SPRITEINFO_SECTOR = 1202;
constexpr int SPRITEINFO_POS_X = 1203;         // decimal boxes (world units, degrees)
constexpr int SPRITEINFO_POS_Y = 1204;
constexpr int SPRITEINFO_POS_Z = 1205;
constexpr int SPRITEINFO_ANGLE = 1206;
constexpr int SPRITEINFO_TILE = 1207;          // shown only; set through the "..." button
constexpr int SPRITEINFO_SHADE = 1208;         // integer boxes
constexpr int SPRITEINFO_PALETTE = 1209;
constexpr int SPRITEINFO_REPEAT_X = 1210;
constexpr int SPRITEINFO_REPEAT_Y = 1211;
constexpr int SPRITEINFO_OFFSET_X = 1212;
constexpr int SPRITEINFO_OFFSET_Y = 1213;
constexpr int SPRITEINFO_CLIP_DISTANCE = 1214;
constexpr int SPRITEINFO_LO_TAG = 1215;
constexpr int SPRITEINFO_HI_TAG = 1216;
constexpr int SPRITEINFO_EXTRA = 1217;
constexpr int SPRITEINFO_BLOCKING = 1220;      // check boxes 1220 .. 1225
constexpr int SPRITEINFO_HITSCAN = 1221;
constexpr int SPRITEINFO_INVISIBLE = 1222;
constexpr int SPRITEINFO_ONE_SIDED = 1223;
constexpr int SPRITEINFO_FLIP_X = 1224;
constexpr int SPRITEINFO_FLIP_Y = 1225;
constexpr int SPRITEINFO_KIND = 1230;          // drop-down lists
constexpr int SPRITEINFO_TRANSLUCENCE = 1231;
constexpr int SPRITEINFO_TILE_PICK = 1235;     // the "..." button
constexpr int SPRITEINFO_KINDS = 3;            // entries of the kind list (face, wall, floor)

int SpriteInfo_Valid(int sprite);                 // sprite when its slot is in use, else -1
void SpriteInfo_FillGet(int sprite, InfoFill* out);  // what the window shows (none for an invalid index)
// INFO_BOX_DECIMAL, _SIGNED or _UNSIGNED for a box with a setter, else INFO_BOX_NONE.
int SpriteInfo_BoxKind(int id);
int SpriteInfo_ListCount(int id);                 // entries of a drop-down list, 0 for another control
const char* SpriteInfo_ListText(int id, int entry);  // text of a list entry ("" for none)

// ---- Changes (each marks the map modified when it changes the sprite; 1 when it did) ----
// A box's text applied: INFO_VALUE_APPLIED for a value of the box's form inside the range a
// saved level holds for the field (a position or an angle the file can store, bytes
// and tags of their file widths); _REFUSED, with the refusal naming the range, for one
// outside it; _IGNORED for text that is not a value of the box's form. A position follows the
// sprite-sector rule (Sprite_SectorFor): the sprite stays in its sector within the tolerance of
// it, else goes to the sector holding the point; a point farther than the tolerance from every
// sector is refused, and so is a typed height outside the floor and ceiling of the sprite's sector
// there. A plan move keeps a height that lay within the room's within the new room's.
int SpriteInfo_ValueApply(int sprite, int id, const char* text);
int SpriteInfo_CheckToggle(int sprite, int id);              // the check box's flag toggled
int SpriteInfo_ListChoose(int sprite, int id, int entry);    // kind or translucence list entry
int SpriteInfo_TextureChoose(int sprite, int button, int tile);  // tile (0 .. MAX_TILES - 1) from "..."

// The tiles the sprites in use show, ascending, into tiles; returns the index of the sprite's
// own among them (0 when absent).
int SpriteInfo_UsedTilesGet(int sprite, int button, std::vector<int>* tiles);
