// Logic of the info windows that needs no world: value parsing, used-tile lists, index
// arithmetic of renumbering edits, and the placement of the property dialogs.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "dialogs/dialoglayout.h"
#include "dialogs/infofill.h"
#include "model/infowindows.h"
#include "dialogs/tilelist.h"
#include "dialogs/loaddialog.h"
#include "dialogs/tooldialogs.h"
#include "dialogs/propertydialogs.h"

// Rows come in pairs around each limit. 2147483647 is taken and 2147483648 refused, on the
// unsigned form as well, so that form is bounded by the int it is stored in. INFO_BOX_NONE refuses
// even a plain digit.
TEST(EditorInfoDialogs, ABoxAppliesOnlyAWholeIntegerOfItsForm) {
    struct Case {
        const char* text;
        int kind;
        int valid;
        // Compared only when valid is 1. The zeros in the refused rows are filler, since the loop
        // then expects the number it planted beforehand.
        int value;
    };
    static const Case cases[] = {
        {"12", INFO_BOX_SIGNED, 1, 12},
        {"-40", INFO_BOX_SIGNED, 1, -40},
        {"-0", INFO_BOX_SIGNED, 1, 0},
        {"2147483647", INFO_BOX_SIGNED, 1, 2147483647},
        {"-2147483648", INFO_BOX_SIGNED, 1, -2147483647 - 1},
        {"2147483648", INFO_BOX_SIGNED, 0, 0},
        {"-2147483649", INFO_BOX_SIGNED, 0, 0},
        {"99999999999999999999999", INFO_BOX_SIGNED, 0, 0},
        {"", INFO_BOX_SIGNED, 0, 0},
        {"-", INFO_BOX_SIGNED, 0, 0},
        {"1-", INFO_BOX_SIGNED, 0, 0},
        {"--1", INFO_BOX_SIGNED, 0, 0},
        {"12a", INFO_BOX_SIGNED, 0, 0},
        {" 12", INFO_BOX_SIGNED, 0, 0},
        {"300", INFO_BOX_UNSIGNED, 1, 300},
        {"-3", INFO_BOX_UNSIGNED, 0, 0},
        {"2147483648", INFO_BOX_UNSIGNED, 0, 0},
        {"5", INFO_BOX_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        // No row expects 777, so this shows both mistakes: a refused text that still writes to the
        // caller's value, and an accepted one that writes nothing.
        int value = 777;
        EXPECT_EQ(Info_ValueParse(c.text, c.kind, &value), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(value, c.valid ? c.value : 777) << '"' << c.text << '"';
    }
    int value = 0;
    // A null text is answered with 0 like a malformed one. A caller need not test for it first.
    EXPECT_EQ(Info_ValueParse(nullptr, INFO_BOX_SIGNED, &value), 0);
}

// One digit on either side of the point is enough, so "-.25" and "7." pass while "." and "-." do
// not. Exponents, "inf" and hexadecimal are refused although strtod would take them, so a bare
// strtod could not replace the parser. Length counts too: 31 characters pass, 32 fail.
TEST(EditorInfoDialogs, ADecimalBoxAppliesASignedNumberWithAtMostOnePoint) {
    struct Case {
        const char* text;
        int valid;
        double value;
    };
    static const Case cases[] = {
        {"12", 1, 12.0},   {"-3.5", 1, -3.5}, {"-.25", 1, -0.25}, {"7.", 1, 7.0},
        {"0.0625", 1, 0.0625}, {"", 0, 0},    {"-", 0, 0},        {".", 0, 0},
        {"-.", 0, 0},      {"1.2.3", 0, 0},   {"1e5", 0, 0},      {" 1", 0, 0},
        {"--1", 0, 0},     {"1-", 0, 0},      {"inf", 0, 0},      {"0x10", 0, 0},
        {"1234567890123456789012345678901", 1, 1234567890123456789012345678901.0},
        {"12345678901234567890123456789012", 0, 0},  // longer than a box's text
    };
    for (const Case& c : cases) {
        double value = 777.0;
        EXPECT_EQ(Info_DecimalParse(c.text, &value), c.valid) << '"' << c.text << '"';
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the 31-digit row does not
        // demand the exact same rounding as the compiler's literal.
        EXPECT_DOUBLE_EQ(value, c.valid ? c.value : 777.0) << '"' << c.text << '"';
    }
    double value = 0.0;
    EXPECT_EQ(Info_DecimalParse(nullptr, &value), 0);
}

// The rows follow rounding, then trimming: 1.23456 gives 1.2346, and 0.00004 gives 0.0000 and then
// "0". The negative twin must lose its sign as well, or "-0" would show. Trimming has to stop at
// the point, or -100 would shrink to "-1", and 134217727 must keep all nine digits instead of
// turning to exponent form.
TEST(EditorInfoDialogs, DecimalsShowFourPlacesWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    static const Case cases[] = {
        {12.0, "12"}, {12.5, "12.5"}, {-3.25, "-3.25"}, {0.00004, "0"}, {-0.00004, "0"},
        {1.23456, "1.2346"}, {-100.0, "-100"}, {134217727.0, "134217727"},
    };
    for (const Case& c : cases) {
        InfoFill fill;
        Info_FillClear(&fill, 0);
        Info_DecimalAdd(&fill, 5, c.value);
        // Must be an ASSERT, because the following lines read entry 0 and would look at an
        // unfilled one if nothing had been added.
        ASSERT_EQ(fill.textCount, 1);
        EXPECT_STREQ(fill.texts[0].text, c.text) << c.value;
        double back = 0.0;
        // What is shown must be accepted when the box is read back, which an exponent form would
        // not be. Only acceptance is checked, not equality, since 1.23456 comes back as 1.2346.
        EXPECT_EQ(Info_DecimalParse(fill.texts[0].text, &back), 1) << c.value;
    }
}

namespace {

// RecordTexture receives nothing but an index, so a test passes its data through this variable. It
// has to be filled before TileList_UsedBuild is called, or the row before would be read again.
std::vector<int> records;
// There is no range check: indices must stay below the count handed to TileList_UsedBuild, which
// is why the test passes the size of this same vector.
int RecordTexture(int i) { return records[static_cast<size_t>(i)]; }

}  // namespace

TEST(EditorInfoDialogs, UsedTileListsHoldEachTileOnceInAscendingOrder) {
    struct Case {
        std::vector<int> textures;
        int own;
        std::vector<int> tiles;
        // An index into tiles, not a tile number. It is 0 when own is not in the list, and also
        // for an empty list, so a 0 alone does not prove that an entry exists.
        int selected;
    };
    // In the first row 5, 5, 9 becomes 5, 9, and own 9 sits at index 1. In the 9216 row a record
    // does carry own, but 9215 is the last tile number let through, so the selection falls back to
    // index 0.
    const Case cases[] = {
        {{5, 5, 9}, 9, {5, 9}, 1},
        {{5, 5, 9}, 5, {5, 9}, 0},
        {{9, 5, 5}, 7, {5, 9}, 0},                   // a texture no record uses: the first entry
        {{-1, 30, -1, 2}, 30, {2, 30}, 1},           // masks of -1 are no tile
        {{9215, 9216, -7, 0}, 9216, {0, 9215}, 0},   // numbers outside the tile range are left out
        {{}, 3, {}, 0},
    };
    for (const Case& c : cases) {
        records = c.textures;
        // A leftover entry that no row expects. It proves the list is replaced rather than added
        // to, so callers may reuse a vector.
        std::vector<int> tiles = {123};
        int selected = TileList_UsedBuild(static_cast<int>(records.size()), RecordTexture, c.own, &tiles);
        EXPECT_EQ(tiles, c.tiles);
        EXPECT_EQ(selected, c.selected);
    }
}

TEST(EditorInfoDialogs, AShownRecordFollowsTheRenumberingOfStructuralEdits) {
    // Sector 4 deleted: 3 stays, 4 is gone, 5 becomes 4; none stays none.
    EXPECT_EQ(InfoIndex_AfterSectorDelete(3, 4), 3);
    // The deleted sector's own index must become -1. Left at 4, it would silently point at the
    // former sector 5.
    EXPECT_EQ(InfoIndex_AfterSectorDelete(4, 4), -1);
    EXPECT_EQ(InfoIndex_AfterSectorDelete(5, 4), 4);
    EXPECT_EQ(InfoIndex_AfterSectorDelete(-1, 4), -1);
    // A deleted index of -1 means nothing was removed. A bare "greater than the deleted one" test
    // would wrongly turn 5 into 4 here.
    EXPECT_EQ(InfoIndex_AfterSectorDelete(5, -1), 5);
    // Walls from 10 move by +2 (a gap opens) or by -3 (walls 10 .. 12 are removed).
    EXPECT_EQ(InfoIndex_AfterWallsMove(9, 10, 2), 9);
    EXPECT_EQ(InfoIndex_AfterWallsMove(10, 10, 2), 12);
    // Plain addition would give 7, a wall that still exists but is a different one. Indices from
    // the first wall up to first plus 2 are therefore reported as gone.
    EXPECT_EQ(InfoIndex_AfterWallsMove(10, 10, -3), -1);
    EXPECT_EQ(InfoIndex_AfterWallsMove(12, 10, -3), -1);
    // The first wall behind the removed range: 13 - 3 = 10, so it takes the place where the range
    // began.
    EXPECT_EQ(InfoIndex_AfterWallsMove(13, 10, -3), 10);
    EXPECT_EQ(InfoIndex_AfterWallsMove(-1, 0, 5), -1);
}

namespace {

// Best sizes a toolkit might report for each control, from a text width per character.
std::vector<LayoutSize> BestSizes(const PropertyDialog* dialog, int charWidth, int textHeight, int boxHeight,
                                  int buttonPadding, int checkIndicator) {
    // Filled in table order with one entry per control. The tests and DialogLayout_Place pair
    // best[i] with controls[i], so no control may be skipped, not even one without text.
    std::vector<LayoutSize> best;
    for (int i = 0; i < dialog->count; i++) {
        const PropertyControl& c = dialog->controls[i];
        // Every control's text must be a real string, since building a std::string from null is
        // undefined. Use "" for a control that shows none.
        int text = charWidth * static_cast<int>(std::string(c.text).size());
        // Stands for the kinds the switch does not list, such as path labels, lists and custom
        // controls.
        LayoutSize size = {text, textHeight};
        switch (c.kind) {
            case PROPERTY_SUNKEN_LABEL: size = {text + 4, textHeight + 4}; break;
            case PROPERTY_VALUE_BOX:
            case PROPERTY_ENTER_BOX:
            case PROPERTY_READONLY_BOX: size = {150, boxHeight}; break;  // a wide default, never a need
            case PROPERTY_BUTTON:
            // Padding counts on both sides: six characters at 8 pixels with a padding of 16 need
            // 48 + 32 = 80.
            case PROPERTY_DEFAULT_BUTTON: size = {text + 2 * buttonPadding, boxHeight}; break;
            case PROPERTY_CHECK_BOX:
            case PROPERTY_RADIO_FIRST:
            case PROPERTY_RADIO: size = {text + checkIndicator, checkIndicator}; break;
            case PROPERTY_CHOICE: size = {120, boxHeight}; break;
            default: break;
        }
        best.push_back(size);
    }
    return best;
}

}  // namespace

TEST(EditorInfoDialogs, DialogTablesNameEachControlOnceAndKeepThemInsideTheWindow) {
    for (const PropertyDialog* dialog :
         {PropertyDialog_SectorInfo(), PropertyDialog_WallInfo(), PropertyDialog_SpriteInfo(),
          PropertyDialog_TexturePicker(), LoadDialog_MapTable(), LoadDialog_GrpTable(), ToolDialog_GoTo(),
          ToolDialog_Notice(), ToolDialog_CheckMap(), ToolDialog_Tags(),
          ToolDialog_Find(), ToolDialog_TextureBrowser()}) {
        // Made anew for each dialog, so two dialogs may share an id but one dialog may not use it
        // twice.
        std::set<int> ids;
        for (int i = 0; i < dialog->count; i++) {
            const PropertyControl& c = dialog->controls[i];
            if (c.id != PROPERTY_ID_NONE) {
                EXPECT_TRUE(ids.insert(c.id).second) << dialog->title << " id " << c.id;
            }
            if (c.kind != PROPERTY_CUSTOM) {
                EXPECT_LE(c.x + c.width, dialog->width) << dialog->title << " " << c.text;
                // A drop-down list's height is its open list's, which may reach past the window.
                if (c.kind != PROPERTY_CHOICE) {
                    EXPECT_LE(c.y + c.height, dialog->height) << dialog->title << " " << c.text;
                }
            }
            // Compares addresses, so the lookup must return the table's own entry and not a copy
            // or an earlier control with the same id. PROPERTY_ID_NONE may be repeated and for
            // that reason finds nothing.
            EXPECT_EQ(PropertyDialog_ControlFind(dialog, c.id), c.id == PROPERTY_ID_NONE ? nullptr : &c);
        }
    }
    // The sums give 52 controls here and 46 for the wall dialog. Adding or removing a table entry
    // means changing these numbers too.
    EXPECT_EQ(PropertyDialog_SectorInfo()->count, 3 + 3 + 14 + 14 + 2 + 12 + 4);
    EXPECT_EQ(PropertyDialog_WallInfo()->count, 5 + 5 + 10 + 10 + 2 + 8 + 2 + 4);
}

TEST(EditorInfoDialogs, PlacedControlsReachTheirBestSizesWithoutOverlapping) {
    struct Metrics {
        double unitX, unitY;  // pixels per dialog unit
        int charWidth, textHeight, boxHeight, buttonPadding, checkIndicator;
    };
    // Text grows faster than the dialog unit. A six-character button needs 36 + 16 = 52 pixels in
    // the first row and 66 + 40 = 106 in the last, about twice as much, while the horizontal unit
    // grows only from 1.5 to 2.5. Scaling the table alone therefore need not make enough room.
    static const Metrics metrics[] = {
        {1.5, 1.6, 6, 13, 25, 8, 16},   // the layout's own small font
        {1.9, 2.1, 8, 17, 34, 16, 24},  // GTK's default theme: tall entries, padded buttons
        {2.5, 2.8, 11, 22, 44, 20, 30}, // a large desktop font
    };
    for (const Metrics& m : metrics) {
        for (const PropertyDialog* dialog :
             {PropertyDialog_SectorInfo(), PropertyDialog_WallInfo(), PropertyDialog_SpriteInfo(),
          PropertyDialog_TexturePicker(), LoadDialog_MapTable(), LoadDialog_GrpTable(), ToolDialog_GoTo(),
          ToolDialog_Notice(), ToolDialog_CheckMap(), ToolDialog_Tags(),
          ToolDialog_Find(), ToolDialog_TextureBrowser()}) {
            SCOPED_TRACE(testing::Message() << dialog->title << " at " << m.unitX << " x " << m.unitY);
            std::vector<LayoutSize> best =
                BestSizes(dialog, m.charWidth, m.textHeight, m.boxHeight, m.buttonPadding, m.checkIndicator);
            std::vector<LayoutRect> rects(static_cast<size_t>(dialog->count));
            LayoutSize client = {0, 0};
            // Writes one rectangle per control into rects, so that vector must already have the
            // table's count as its size.
            DialogLayout_Place(dialog, m.unitX, m.unitY, best.data(), rects.data(), &client);
            for (int i = 0; i < dialog->count; i++) {
                const PropertyControl& c = dialog->controls[i];
                const LayoutRect& r = rects[static_cast<size_t>(i)];
                const LayoutSize& b = best[static_cast<size_t>(i)];
                // Lists and text lines are held to the table's size and not to what they contain,
                // so neither dimension is compared for them.
                if (c.kind != PROPERTY_CUSTOM && c.kind != PROPERTY_LIST && c.kind != PROPERTY_TEXT_LINES) {
                    EXPECT_GE(r.height, b.height) << c.text;
                    // These kinds must be tall enough but may be narrower than reported. Their
                    // width is a toolkit default such as 150, or follows a path's length, and
                    // neither says how much room is needed.
                    if (c.kind != PROPERTY_VALUE_BOX && c.kind != PROPERTY_READONLY_BOX && c.kind != PROPERTY_CHOICE &&
                        c.kind != PROPERTY_PATH_LABEL && c.kind != PROPERTY_ENTER_BOX) {
                        EXPECT_GE(r.width, b.width) << c.text;
                    }
                }
                // Covers every kind, including the custom controls and drop-down lists that the
                // table check partly exempts: once placed, they too must lie inside the client
                // area.
                EXPECT_LE(r.x + r.width, client.width) << c.text;
                EXPECT_LE(r.y + r.height, client.height) << c.text;
                for (int j = i + 1; j < dialog->count; j++) {
                    EXPECT_EQ(DialogLayout_Overlap(r, rects[static_cast<size_t>(j)]), 0)
                        << c.text << " (" << c.id << ") and " << dialog->controls[j].text << " ("
                        << dialog->controls[j].id << ")";
                }
            }
        }
    }
}

// A list box and a path label report best sizes that follow what they hold (a long list, a deep
// path); the dialog keeps the size its table gives whatever that is.
TEST(EditorInfoDialogs, ListsAndPathsKeepTheirDialogsAtTheTablesSize) {
    for (const PropertyDialog* dialog : {LoadDialog_MapTable(), LoadDialog_GrpTable(), ToolDialog_Notice()}) {
        SCOPED_TRACE(dialog->title);
        LayoutSize clients[2] = {};
        // The two passes differ only in the reported sizes of content-bound controls, so equal
        // client sizes show that the contents had no influence.
        for (int full = 0; full < 2; full++) {
            std::vector<LayoutSize> best = BestSizes(dialog, 8, 17, 34, 16, 24);
            for (int i = 0; i < dialog->count; i++) {
                int kind = dialog->controls[i].kind;
                if (full && (kind == PROPERTY_LIST || kind == PROPERTY_TEXT_LINES)) best[static_cast<size_t>(i)] = {900, 5000};
                // Only the width is inflated. A path label's height is still honoured by the
                // layout, so changing it could rightly change the dialog.
                if (full && kind == PROPERTY_PATH_LABEL) best[static_cast<size_t>(i)].width = 3000;
            }
            std::vector<LayoutRect> rects(static_cast<size_t>(dialog->count));
            DialogLayout_Place(dialog, 1.9, 2.1, best.data(), rects.data(), &clients[full]);
        }
        EXPECT_EQ(clients[1].width, clients[0].width);
        EXPECT_EQ(clients[1].height, clients[0].height);
    }
}

// In a resizable window the controls its table names grow or move by what the window grew, the
// others stay; a window held at its table's size or below moves nothing.
TEST(EditorInfoDialogs, AResizedWindowsControlsFollowByWhatItGrewAndNoneMovesBelowTheTablesSize) {
    const PropertyDialog* dialog = ToolDialog_Notice();
    std::vector<LayoutSize> best = BestSizes(dialog, 8, 17, 34, 16, 24);
    std::vector<LayoutRect> placed(static_cast<size_t>(dialog->count));
    LayoutSize client = {0, 0};
    DialogLayout_Place(dialog, 1.9, 2.1, best.data(), placed.data(), &client);
    // Positions in the table, not control ids. Reordering the notice table breaks the expectations
    // below, which the two asserts report first.
    const int text = 0, lines = 1, ok = 2;
    ASSERT_EQ(dialog->controls[lines].id, NOTICE_LINES);
    ASSERT_EQ(dialog->controls[ok].id, PROPERTY_ID_OK);
    std::vector<LayoutRect> out(placed.size());
    // The window grows by 100 and 40. The text stretches sideways only, the lines stretch both
    // ways, and OK keeps its size and moves by both amounts.
    DialogLayout_Follow(dialog, placed.data(), client, LayoutSize{client.width + 100, client.height + 40}, out.data());
    EXPECT_EQ(out[text].x, placed[text].x);
    EXPECT_EQ(out[text].width, placed[text].width + 100);
    EXPECT_EQ(out[text].height, placed[text].height);
    EXPECT_EQ(out[lines].width, placed[lines].width + 100);
    EXPECT_EQ(out[lines].height, placed[lines].height + 40);
    EXPECT_EQ(out[lines].y, placed[lines].y);
    EXPECT_EQ(out[ok].x, placed[ok].x + 100);
    EXPECT_EQ(out[ok].y, placed[ok].y + 40);
    EXPECT_EQ(out[ok].width, placed[ok].width);
    for (int i = 0; i < dialog->count; i++) {
        // The lines' bottom edge and the OK button both go down by 40, which keeps the gap between
        // them. Had only one of them followed, they could collide.
        for (int j = i + 1; j < dialog->count; j++) EXPECT_EQ(DialogLayout_Overlap(out[i], out[j]), 0) << i << " " << j;
    }
    // Growth of -50 must count as 0, not as a shrink. The call starts again from placed, so
    // resizes do not add up, and out still holds the grown rectangles, so each one has to be
    // rewritten.
    DialogLayout_Follow(dialog, placed.data(), client, LayoutSize{client.width - 50, client.height - 50}, out.data());
    for (int i = 0; i < dialog->count; i++) {
        EXPECT_EQ(out[i].x, placed[i].x);
        EXPECT_EQ(out[i].y, placed[i].y);
        EXPECT_EQ(out[i].width, placed[i].width);
        EXPECT_EQ(out[i].height, placed[i].height);
    }
    // A table of fixed size follows nothing.
    const PropertyDialog* goTo = ToolDialog_GoTo();
    std::vector<LayoutSize> goToBest = BestSizes(goTo, 8, 17, 34, 16, 24);
    std::vector<LayoutRect> goToPlaced(static_cast<size_t>(goTo->count)), goToOut(goToPlaced.size());
    // Overwrites client with this dialog's own size, against which the extra 90 by 90 is then
    // measured.
    DialogLayout_Place(goTo, 1.9, 2.1, goToBest.data(), goToPlaced.data(), &client);
    DialogLayout_Follow(goTo, goToPlaced.data(), client, LayoutSize{client.width + 90, client.height + 90},
                        goToOut.data());
    for (int i = 0; i < goTo->count; i++) EXPECT_EQ(goToOut[i].x + goToOut[i].width, goToPlaced[i].x + goToPlaced[i].width);
}

TEST(EditorInfoDialogs, ARestoredPositionOffEveryDisplayIsBroughtBackOntoThePrimaryOne) {
    // The first entry is the primary display. The second one starts where it ends and reaches to x
    // 3200, so x 3300 in the cases is past both.
    static const LayoutRect displays[] = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    struct Case {
        int x, y;
        int expectX, expectY;
    };
    // At 1270 just 10 pixels remain on the primary display, but the 800 wide window runs on over
    // the second, so it stays. At 3300 it goes to 1280 - 800 = 480 on the primary display,
    // although the second is nearer. An axis that already fits is kept: -5000, 300 becomes 0, 300.
    static const Case cases[] = {
        {50, 50, 50, 50},          // on the primary display
        {2000, 500, 2000, 500},    // on the second one
        {1270, 700, 1270, 700},    // hanging off the right edge, caption still reachable
        {-5000, 300, 0, 300},      // far left of everything
        {400, 5000, 400, 1024 - 300},
        {-790, -50, 0, 0},         // caption above and left of the screen
        {3300, 10, 1280 - 800, 10},
        // Places from a settings file at the ends of the int range: no sum may overflow.
        {INT_MAX, INT_MAX, 1280 - 800, 1024 - 300},
        {INT_MAX - 5, 100, 1280 - 800, 100},
        {INT_MIN, INT_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        // x and y are read and replaced in place, so the loop works on copies and keeps the row
        // for the messages.
        DialogLayout_PositionClamp(&x, &y, 800, 300, displays, 2);
        EXPECT_EQ(x, c.expectX) << c.x << ", " << c.y;
        EXPECT_EQ(y, c.expectY) << c.x << ", " << c.y;
    }
    int x = -100;
    int y = -100;
    DialogLayout_PositionClamp(&x, &y, 800, 300, displays, 0);  // no display known: left as it is
    EXPECT_EQ(x, -100);
}
