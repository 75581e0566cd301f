// The property dialogs built by the window layer with GTK's real controls: every control is at
// least as large as GTK asks for, and no two controls share a pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>

#include "window/propertydialog_wx.h"
#include "dialogs/loaddialog.h"
#include "dialogs/tooldialogs.h"
#include "dialogs/propertydialogs.h"
#include "support/gui_session.h"

namespace {

class DialogLayoutWx : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::getenv("DISPLAY") != nullptr) {
            // Static, because wxWidgets takes argc by reference and keeps using the arguments
            // after this function returns.
            static int argc = 1;
            static char name[] = "editor_dialoglayout_wx_test";
            static char* argv[] = {name, nullptr};
            wxApp::SetInstance(new wxApp());  // a GUI application object: its start-up opens the display
            started = wxEntryStart(argc, argv) && wxTheApp != nullptr && wxTheApp->CallOnInit();
        }
    }

    static void TearDownTestSuite() {
        if (started) {
            wxTheApp->OnExit();
            wxEntryCleanup();
            started = false;
        }
    }

    void SetUp() override {
        if (!started && GuiSession::DisplayRequired()) FAIL() << "the toolkit did not start on the display scripts/test started";
        if (!started) GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    }

    static bool started;
};

bool DialogLayoutWx::started = false;

// Rectangles that only touch do not intersect: x 0 with width 10 covers pixels 0 to 9, so a
// neighbour at x 10 passes.
bool Overlap(const wxRect& a, const wxRect& b) { return a.Intersects(b); }

}  // namespace

TEST_F(DialogLayoutWx, EveryControlGetsItsBestHeightAndNoneOverlapsAnother) {
    for (const PropertyDialog* table :
         {PropertyDialog_SectorInfo(), PropertyDialog_WallInfo(), PropertyDialog_SpriteInfo(),
          PropertyDialog_TexturePicker(), LoadDialog_MapTable(), LoadDialog_GrpTable(), ToolDialog_GoTo(),
          ToolDialog_Notice(), ToolDialog_CheckMap(), ToolDialog_Tags(),
          ToolDialog_Find(), ToolDialog_TextureBrowser()}) {
        SCOPED_TRACE(table->title);
        wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, table->title);
        // The picker's grid stands in as a window of its own size.
        wxWindow* custom = new wxWindow(dialog, wxID_ANY, wxDefaultPosition, wxSize(441, 428));
        std::vector<wxWindow*> controls = PropertyDialog_Build(dialog, table, custom);
        ASSERT_EQ(controls.size(), static_cast<size_t>(table->count));
        wxSize client = dialog->GetClientSize();
        for (int i = 0; i < table->count; i++) {
            const PropertyControl& c = table->controls[i];
            wxWindow* control = controls[static_cast<size_t>(i)];
            wxRect r = control->GetRect();
            wxSize best = control->GetBestSize();
            std::string what = std::string(c.text) + " (" + std::to_string(c.id) + ")";
            // An area its owner paints is held to the table's rectangle whatever its window asks.
            const bool area = c.kind == PROPERTY_AREA;
            if (!area) {
                EXPECT_GE(r.height, best.y) << what;
            }
            // Boxes, lists and paths are held to the table's width, not to their best one.
            bool box = c.kind == PROPERTY_VALUE_BOX || c.kind == PROPERTY_READONLY_BOX || c.kind == PROPERTY_ENTER_BOX ||
                       c.kind == PROPERTY_CHOICE || c.kind == PROPERTY_LIST || c.kind == PROPERTY_PATH_LABEL || area;
            if (!box) {
                EXPECT_GE(r.width, best.x) << what;
            }
            EXPECT_LE(r.GetRight(), client.x - 1) << what;
            EXPECT_LE(r.GetBottom(), client.y - 1) << what;
            for (int j = i + 1; j < table->count; j++) {
                EXPECT_FALSE(Overlap(r, controls[static_cast<size_t>(j)]->GetRect()))
                    << what << " and " << table->controls[j].text << " (" << table->controls[j].id << ")";
            }
        }
        dialog->Destroy();
    }
}
