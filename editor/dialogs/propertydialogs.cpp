// The Sector Info, Wall Info, Sprite Info and Texture Picker dialogs. Each label sits left of its field,
// ending two units before it, and is lowered to the field's text line.
#include "dialogs/propertydialogs.h"

#include "dialogs/sectorinfo.h"
#include "dialogs/spriteinfo.h"
#include "dialogs/texturepicker.h"
#include "dialogs/wallinfo.h"

namespace {

// A label must stay directly before the control it names, because PropertyDialog_LabelOf looks
// only at the preceding row. A label starts two units lower than its value box (27 against 25) and
// one lower than a sunken field (8 against 7), so the two move together. The ceiling block repeats
// the floor block 61 or 62 units further down: floor height at 25, ceiling height at 87. The
// doubled ampersand in "Swap X && Z" shows as one, since a single one would mark a keyboard
// shortcut.
const PropertyControl sectorInfoControls[] = {
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Sector:", 7, 8, 28, 8},
    {SECTORINFO_SECTOR, PROPERTY_SUNKEN_LABEL, "0", 37, 7, 40, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Num walls:", 85, 8, 39, 8},
    {SECTORINFO_NUM_WALLS, PROPERTY_SUNKEN_LABEL, "0", 126, 7, 40, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "First wall:", 171, 8, 39, 8},
    {SECTORINFO_FIRST_WALL, PROPERTY_SUNKEN_LABEL, "0", 212, 7, 40, 10},

    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Floor height:", 7, 27, 47, 8},
    {SECTORINFO_FLOOR_HEIGHT, PROPERTY_VALUE_BOX, "", 56, 25, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Floor slope:", 7, 41, 47, 8},
    {SECTORINFO_FLOOR_SLOPE, PROPERTY_VALUE_BOX, "", 56, 39, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Floor texture:", 7, 55, 47, 8},
    {SECTORINFO_FLOOR_TEXTURE, PROPERTY_READONLY_BOX, "", 56, 53, 40, 12},
    {SECTORINFO_FLOOR_PICK, PROPERTY_BUTTON, "...", 97, 53, 12, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Floor shade:", 7, 69, 47, 8},
    {SECTORINFO_FLOOR_SHADE, PROPERTY_VALUE_BOX, "", 56, 67, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Floor palette:", 113, 27, 47, 8},
    {SECTORINFO_FLOOR_PALETTE, PROPERTY_VALUE_BOX, "", 162, 25, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Floor pan X:", 113, 41, 47, 8},
    {SECTORINFO_FLOOR_PAN_X, PROPERTY_VALUE_BOX, "", 162, 39, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Floor pan Z:", 113, 55, 47, 8},
    {SECTORINFO_FLOOR_PAN_Z, PROPERTY_VALUE_BOX, "", 162, 53, 40, 12},

    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Ceiling height:", 7, 89, 47, 8},
    {SECTORINFO_CEILING_HEIGHT, PROPERTY_VALUE_BOX, "", 56, 87, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Ceiling slope:", 7, 103, 47, 8},
    {SECTORINFO_CEILING_SLOPE, PROPERTY_VALUE_BOX, "", 56, 101, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Ceiling texture:", 7, 116, 47, 8},
    {SECTORINFO_CEILING_TEXTURE, PROPERTY_READONLY_BOX, "", 56, 114, 40, 12},
    {SECTORINFO_CEILING_PICK, PROPERTY_BUTTON, "...", 97, 114, 12, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Ceiling shade:", 7, 130, 47, 8},
    {SECTORINFO_CEILING_SHADE, PROPERTY_VALUE_BOX, "", 56, 128, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Ceiling palette:", 113, 89, 47, 8},
    {SECTORINFO_CEILING_PALETTE, PROPERTY_VALUE_BOX, "", 162, 87, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Ceiling pan X:", 113, 103, 47, 8},
    {SECTORINFO_CEILING_PAN_X, PROPERTY_VALUE_BOX, "", 162, 101, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Ceiling pan Z:", 113, 116, 47, 8},
    {SECTORINFO_CEILING_PAN_Z, PROPERTY_VALUE_BOX, "", 162, 114, 40, 12},

    {SECTORINFO_FLOOR_PARALLAX, PROPERTY_CHECK_BOX, "Parallax", 215, 25, 60, 10},
    {SECTORINFO_FLOOR_SWAP_XZ, PROPERTY_CHECK_BOX, "Swap X && Z", 215, 37, 60, 10},
    {SECTORINFO_FLOOR_FLIP_X, PROPERTY_CHECK_BOX, "Flip X", 215, 48, 60, 10},
    {SECTORINFO_FLOOR_FLIP_Z, PROPERTY_CHECK_BOX, "Flip Z", 215, 60, 60, 10},
    {SECTORINFO_FLOOR_EXPAND, PROPERTY_CHECK_BOX, "Reduce Texture", 279, 25, 67, 10},
    {SECTORINFO_FLOOR_ALIGN, PROPERTY_CHECK_BOX, "Align To First Wall", 279, 37, 71, 10},
    {SECTORINFO_CEILING_PARALLAX, PROPERTY_CHECK_BOX, "Parallax", 215, 87, 60, 10},
    {SECTORINFO_CEILING_SWAP_XZ, PROPERTY_CHECK_BOX, "Swap X && Z", 215, 99, 60, 10},
    {SECTORINFO_CEILING_FLIP_X, PROPERTY_CHECK_BOX, "Flip X", 215, 110, 60, 10},
    {SECTORINFO_CEILING_FLIP_Z, PROPERTY_CHECK_BOX, "Flip Z", 215, 122, 60, 10},
    {SECTORINFO_CEILING_EXPAND, PROPERTY_CHECK_BOX, "Reduce Texture", 279, 87, 67, 10},
    {SECTORINFO_CEILING_ALIGN, PROPERTY_CHECK_BOX, "Align To First Wall", 279, 99, 71, 10},

    // The tags, below the controls above.
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Lo tag:", 7, 150, 47, 8},
    {SECTORINFO_LO_TAG, PROPERTY_VALUE_BOX, "", 56, 148, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Hi tag:", 113, 150, 47, 8},
    {SECTORINFO_HI_TAG, PROPERTY_VALUE_BOX, "", 162, 148, 40, 12},
};

// The wall's number, links and position are sunken labels or read-only boxes, so they cannot be
// typed over here; each texture box is read-only too, with a "..." button next to it. The
// Translucence list is 42 units high from 99, which reaches 141 in a window 136 high: that height
// belongs to the opened list, not to the closed control. The check boxes form two columns at 218
// and 282, and the widest ends at 282 + 73 = 355, seven short of the window's width.
const PropertyControl wallInfoControls[] = {
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Wall:", 7, 8, 39, 8},
    {WALLINFO_WALL, PROPERTY_SUNKEN_LABEL, "0", 48, 7, 40, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Next point:", 96, 8, 38, 8},
    {WALLINFO_NEXT_POINT, PROPERTY_SUNKEN_LABEL, "0", 136, 7, 40, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Prev point:", 184, 8, 39, 8},
    {WALLINFO_PREV_POINT, PROPERTY_SUNKEN_LABEL, "0", 225, 7, 40, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Next wall:", 7, 23, 39, 8},
    {WALLINFO_NEXT_WALL, PROPERTY_SUNKEN_LABEL, "0", 48, 22, 40, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Next sector:", 96, 23, 38, 8},
    {WALLINFO_NEXT_SECTOR, PROPERTY_SUNKEN_LABEL, "0", 136, 22, 40, 10},

    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Texture:", 7, 44, 47, 8},
    {WALLINFO_TEXTURE, PROPERTY_READONLY_BOX, "", 56, 42, 40, 12},
    {WALLINFO_TEXTURE_PICK, PROPERTY_BUTTON, "...", 97, 42, 12, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Mask texture:", 7, 58, 47, 8},
    {WALLINFO_MASK_TEXTURE, PROPERTY_READONLY_BOX, "", 56, 56, 40, 12},
    {WALLINFO_MASK_PICK, PROPERTY_BUTTON, "...", 97, 56, 12, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Shade:", 7, 72, 47, 8},
    {WALLINFO_SHADE, PROPERTY_VALUE_BOX, "", 56, 70, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Pos X:", 7, 86, 47, 8},
    {WALLINFO_POS_X, PROPERTY_READONLY_BOX, "", 56, 84, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Pos Z:", 7, 100, 47, 8},
    {WALLINFO_POS_Z, PROPERTY_READONLY_BOX, "", 56, 98, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Palette:", 117, 44, 47, 8},
    {WALLINFO_PALETTE, PROPERTY_VALUE_BOX, "", 166, 42, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Pan X:", 117, 58, 47, 8},
    {WALLINFO_PAN_X, PROPERTY_VALUE_BOX, "", 166, 56, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Pan Y:", 117, 72, 47, 8},
    {WALLINFO_PAN_Y, PROPERTY_VALUE_BOX, "", 166, 70, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Repeat X:", 117, 86, 47, 8},
    {WALLINFO_REPEAT_X, PROPERTY_VALUE_BOX, "", 166, 84, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Repeat Y:", 117, 100, 47, 8},
    {WALLINFO_REPEAT_Y, PROPERTY_VALUE_BOX, "", 166, 98, 40, 12},

    {WALLINFO_BLOCKING, PROPERTY_CHECK_BOX, "Blocking", 218, 42, 60, 10},
    {WALLINFO_HITSCAN, PROPERTY_CHECK_BOX, "Hitscan", 218, 54, 60, 10},
    {WALLINFO_MASKED, PROPERTY_CHECK_BOX, "Masked", 218, 65, 60, 10},
    {WALLINFO_ALIGN_BOTTOM, PROPERTY_CHECK_BOX, "Align to bottom", 218, 77, 63, 10},
    {WALLINFO_FLIP_X, PROPERTY_CHECK_BOX, "Flip X", 282, 42, 67, 10},
    {WALLINFO_FLIP_Y, PROPERTY_CHECK_BOX, "Flip Y", 282, 54, 71, 10},
    {WALLINFO_SWAP_BOTTOM, PROPERTY_CHECK_BOX, "Swap wall bottoms", 282, 65, 73, 10},
    {WALLINFO_ONE_WAY, PROPERTY_CHECK_BOX, "One way", 282, 77, 63, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Translucence:", 218, 101, 51, 8},
    {WALLINFO_TRANSLUCENCE, PROPERTY_CHOICE, "", 271, 99, 73, 42},

    // The tags, below the controls above.
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Lo tag:", 7, 120, 47, 8},
    {WALLINFO_LO_TAG, PROPERTY_VALUE_BOX, "", 56, 118, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Hi tag:", 117, 120, 47, 8},
    {WALLINFO_HI_TAG, PROPERTY_VALUE_BOX, "", 166, 118, 40, 12},
};

// A sprite's record: position and look on the left and in the middle, flags and lists on the right.
const PropertyControl spriteInfoControls[] = {
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Sprite:", 7, 8, 39, 8},
    {SPRITEINFO_SPRITE, PROPERTY_SUNKEN_LABEL, "0", 48, 7, 40, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Sector:", 96, 8, 38, 8},
    {SPRITEINFO_SECTOR, PROPERTY_SUNKEN_LABEL, "0", 136, 7, 40, 10},

    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Pos X:", 7, 28, 47, 8},
    {SPRITEINFO_POS_X, PROPERTY_VALUE_BOX, "", 56, 26, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Pos Y:", 7, 42, 47, 8},
    {SPRITEINFO_POS_Y, PROPERTY_VALUE_BOX, "", 56, 40, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Pos Z:", 7, 56, 47, 8},
    {SPRITEINFO_POS_Z, PROPERTY_VALUE_BOX, "", 56, 54, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Angle:", 7, 70, 47, 8},
    {SPRITEINFO_ANGLE, PROPERTY_VALUE_BOX, "", 56, 68, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Tile:", 7, 84, 47, 8},
    {SPRITEINFO_TILE, PROPERTY_READONLY_BOX, "", 56, 82, 40, 12},
    {SPRITEINFO_TILE_PICK, PROPERTY_BUTTON, "...", 97, 82, 12, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Shade:", 7, 98, 47, 8},
    {SPRITEINFO_SHADE, PROPERTY_VALUE_BOX, "", 56, 96, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Palette:", 7, 112, 47, 8},
    {SPRITEINFO_PALETTE, PROPERTY_VALUE_BOX, "", 56, 110, 40, 12},

    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Repeat X:", 117, 28, 47, 8},
    {SPRITEINFO_REPEAT_X, PROPERTY_VALUE_BOX, "", 166, 26, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Repeat Y:", 117, 42, 47, 8},
    {SPRITEINFO_REPEAT_Y, PROPERTY_VALUE_BOX, "", 166, 40, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Offset X:", 117, 56, 47, 8},
    {SPRITEINFO_OFFSET_X, PROPERTY_VALUE_BOX, "", 166, 54, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Offset Y:", 117, 70, 47, 8},
    {SPRITEINFO_OFFSET_Y, PROPERTY_VALUE_BOX, "", 166, 68, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Clip distance:", 117, 84, 47, 8},
    {SPRITEINFO_CLIP_DISTANCE, PROPERTY_VALUE_BOX, "", 166, 82, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Lo tag:", 117, 98, 47, 8},
    {SPRITEINFO_LO_TAG, PROPERTY_VALUE_BOX, "", 166, 96, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Hi tag:", 117, 112, 47, 8},
    {SPRITEINFO_HI_TAG, PROPERTY_VALUE_BOX, "", 166, 110, 40, 12},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Extra:", 117, 126, 47, 8},
    {SPRITEINFO_EXTRA, PROPERTY_VALUE_BOX, "", 166, 124, 40, 12},

    {SPRITEINFO_BLOCKING, PROPERTY_CHECK_BOX, "Blocking", 218, 26, 60, 10},
    {SPRITEINFO_HITSCAN, PROPERTY_CHECK_BOX, "Hitscan", 218, 38, 60, 10},
    {SPRITEINFO_INVISIBLE, PROPERTY_CHECK_BOX, "Invisible", 218, 50, 60, 10},
    {SPRITEINFO_ONE_SIDED, PROPERTY_CHECK_BOX, "One sided", 282, 26, 63, 10},
    {SPRITEINFO_FLIP_X, PROPERTY_CHECK_BOX, "Flip X", 282, 38, 63, 10},
    {SPRITEINFO_FLIP_Y, PROPERTY_CHECK_BOX, "Flip Y", 282, 50, 63, 10},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Kind:", 218, 70, 51, 8},
    {SPRITEINFO_KIND, PROPERTY_CHOICE, "", 271, 68, 73, 42},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Translucence:", 218, 86, 51, 8},
    {SPRITEINFO_TRANSLUCENCE, PROPERTY_CHOICE, "", 271, 84, 73, 42},
};

// The two radio rows must stay adjacent with PROPERTY_RADIO_FIRST leading, because PROPERTY_RADIO
// joins the group above it. The table mixes units: the grid's 441 by 428 are pixels, while the
// buttons at 320 across and the row at 280 down are dialog units, so these figures cannot be
// compared directly.
const PropertyControl texturePickerControls[] = {
    {PROPERTY_ID_OK, PROPERTY_DEFAULT_BUTTON, "OK", 320, 7, 50, 14},
    {PROPERTY_ID_CANCEL, PROPERTY_BUTTON, "Cancel", 320, 24, 50, 14},
    // The grid places itself: 11 pixels in, its 424-pixel picture, a border and its scroll bar.
    // The entries after it form the row beneath it, which the dialog moves up or down to stand
    // just under the grid whatever pixels the dialog units come to.
    {PICKER_CONTROL, PROPERTY_CUSTOM, "TexturePicker", 11, 11, 441, 428},
    {PROPERTY_ID_NONE, PROPERTY_LABEL, "Tile Num:", 7, 280, 31, 8},
    {PICKER_TILE_LABEL, PROPERTY_SUNKEN_LABEL, "0", 39, 280, 34, 9},
    {PICKER_SHOW_ALL, PROPERTY_RADIO_FIRST, "Show All Textures", 88, 279, 73, 10},
    {PICKER_SHOW_USED, PROPERTY_RADIO, "Show Used Textures", 88, 291, 82, 10},
};

// Takes the array by reference so that N is deduced from its type; a plain pointer would not
// compile, which keeps a wrong count from slipping in. The seven rows of texturePickerControls
// give 7.
template <int N>
constexpr int CountOf(const PropertyControl (&)[N]) {
    // This is a constant expression, so the dialogs below are initialised before any dynamic
    // initialiser runs.
    return N;
}

// Nothing derives the width and height from the table, so a row added at the bottom needs them
// checked by hand: the tag boxes end at 148 + 12 = 160, six above the bottom edge of 166. The
// closing null and 0 mean no follow entries, a window of fixed size.
const PropertyDialog sectorInfo = {"Sector Info", 369, 166, sectorInfoControls, CountOf(sectorInfoControls), nullptr, 0};
// The tag row ends at 118 + 12 = 130, so one more row 14 units down would need a height greater
// than 136.
const PropertyDialog wallInfo = {"Wall Info", 362, 136, wallInfoControls, CountOf(wallInfoControls), nullptr, 0};
// The Extra box is the lowest control, ending at 124 + 12 = 136 of 142.
const PropertyDialog spriteInfo = {"Sprite Info", 362, 142, spriteInfoControls, CountOf(spriteInfoControls), nullptr,
                                   0};
// The lower radio button ends at 291 + 10 = 301, seven units above the bottom, before the row is
// moved to fit the grid.
const PropertyDialog texturePicker = {"Texture Picker", 377, 308, texturePickerControls,
                                      CountOf(texturePickerControls), nullptr, 0};

}  // namespace

// Each of these four returns the address of a constant with static storage: the same pointer on
// each call, never null, and not the caller's to free.
const PropertyDialog* PropertyDialog_SectorInfo() { return &sectorInfo; }
const PropertyDialog* PropertyDialog_WallInfo() { return &wallInfo; }
const PropertyDialog* PropertyDialog_SpriteInfo() { return &spriteInfo; }
const PropertyDialog* PropertyDialog_TexturePicker() { return &texturePicker; }

// Scans the table from the front and returns a pointer into it, which lasts as long as the
// dialog's table does. When two rows share an id the first one wins, so a repeated id leaves the
// later row unreachable. The dialog must not be null, as it is read at once.
const PropertyControl* PropertyDialog_ControlFind(const PropertyDialog* dialog, int id) {
    const PropertyControl* found = nullptr;
    // The test of found ends the scan at the first match; an empty table makes no pass and leaves
    // null.
    for (int i = 0; i < dialog->count && found == nullptr; i++) {
        // Labels share PROPERTY_ID_NONE, so without the second test a search for -1 would return
        // the first label instead of nothing.
        if (dialog->controls[i].id == id && id != PROPERTY_ID_NONE) found = &dialog->controls[i];
    }
    return found;
}

// Names a control by table order, not by its place on screen. For SECTORINFO_FLOOR_SHADE the row
// before holds "Floor shade:", which gives "Floor shade". SECTORINFO_FLOOR_PICK follows the
// texture box, so it gives an empty string, as do the check boxes, and a caller building a message
// must expect that.
std::string PropertyDialog_LabelOf(const PropertyDialog* dialog, int id) {
    // Empty stands for both "not found yet" and "no label", which is why the loop condition can
    // test it.
    std::string label;
    // Starts at 1 because each pass reads the row before; the first row of a table can therefore
    // never have a label.
    for (int i = 1; i < dialog->count && label.empty(); i++) {
        const PropertyControl& before = dialog->controls[i - 1];
        // Only the plain label kind counts: PICKER_SHOW_ALL follows a sunken label, whose text is
        // a value and not a name, so it gets none.
        if (dialog->controls[i].id == id && id != PROPERTY_ID_NONE && before.kind == PROPERTY_LABEL) {
            // Copies the text, so dropping the colon leaves the table's literal untouched.
            label = before.text;
            // The empty test comes first because back() on an empty string is undefined. One
            // trailing colon is dropped, so a text without one passes unchanged.
            if (!label.empty() && label.back() == ':') label.pop_back();
        }
    }
    return label;
}
