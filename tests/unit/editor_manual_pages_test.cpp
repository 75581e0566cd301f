// The manual pages name every option each program's usage text lists, and morvane's names every
// item of its menu and every window of its tables. The pages are read from the source tree as
// roff; escapes are undone and lines joined so that a name broken over two lines still counts.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "common/fixture_bytes.h"
#include "dialogs/loaddialog.h"
#include "dialogs/propertydialogs.h"
#include "shell/file.h"
#include "shell/tables.h"
#include "shell/options.h"
#include "support/tempdir.h"
#include "support/tool_run.h"

namespace {

// The page's text: "\-" and "\(en" as plain characters, font changes, quotes and request names
// dropped, every run of blanks and line breaks as one space.
std::string ManualText(const std::string& page) {
    Bytes bytes = Fixture_FileRead(std::string(MORVANE_SOURCE_DIR) + "/packaging/man/" + page + ".1");
    std::string roff(bytes.begin(), bytes.end());
    std::string text;
    size_t i = 0;
    int lineStart = 1;
    while (i < roff.size()) {
        char c = roff[i];
        if (lineStart && c == '.') {  // a request: drop its name, keep its arguments
            while (i < roff.size() && roff[i] != ' ' && roff[i] != '\n') ++i;
            lineStart = 0;
        } else if (c == '\\' && i + 1 < roff.size()) {
            char next = roff[i + 1];
            if (next == 'f' && i + 2 < roff.size()) {
                i += 3;  // \fB, \fI, \fR
            } else {
                text += next == '-' ? '-' : next;
                i += 2;
            }
            lineStart = 0;
        } else {
            if (c == '\n' || c == ' ' || c == '\t') {
                if (text.empty() || text.back() != ' ') text += ' ';
            } else if (c != '"') {
                text += c;
            }
            lineStart = c == '\n';
            ++i;
        }
    }
    return text;
}

// The long options ("--name") a usage text lists, in order of first appearance.
std::vector<std::string> UsageOptions(const std::string& usage) {
    std::vector<std::string> options;
    std::set<std::string> seen;
    for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
        size_t end = at + 2;
        while (end < usage.size() && (std::isalnum(static_cast<unsigned char>(usage[end])) || usage[end] == '-')) ++end;
        std::string option = usage.substr(at, end - at);
        if (option.size() > 2 && seen.insert(option).second) options.push_back(option);
    }
    return options;
}

// A menu item's text as shown: no mnemonic mark, no accelerator, no trailing blanks.
std::string MenuText(const char* text) {
    std::string shown;
    for (const char* c = text; *c && *c != '\t'; ++c) {
        if (*c != '&') shown += *c;
    }
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(ManualPages, EveryOptionOfEachToolsUsageIsInItsPage) {
    for (const char* tool : {"morvane-render", "morvane-check", "morvane-demo"}) {
        ScopedTempDir temp;
        ToolRun run = ToolRun_Run(tool, {"--help"}, temp.dir.path);
        ASSERT_EQ(run.status, 0) << tool;
        std::vector<std::string> options = UsageOptions(run.out);
        ASSERT_FALSE(options.empty()) << tool;
        std::string page = ManualText(tool);
        for (const std::string& option : options) EXPECT_TRUE(Contains(page, option)) << tool << ": " << option;
    }
}

TEST(ManualPages, TheProgramsPageNamesEveryOptionMenuItemAndWindow) {
    const char* argv[] = {"morvane", "--help"};
    AppOptions options;
    std::string usage;
    ASSERT_EQ(Options_Parse(2, argv, &options, &usage), OPTIONS_EXIT);
    std::string page = ManualText("morvane");
    for (const std::string& option : UsageOptions(usage)) EXPECT_TRUE(Contains(page, option)) << option;
    // Menu items, leaving out the numbered choices of the grid and window size submenus.
    for (int i = 0; i < MENU_MAIN_COUNT; ++i) {
        const MenuEntry& entry = MENU_MAIN[i];
        if (!entry.text) continue;
        std::string shown = MenuText(entry.text);
        if (std::isdigit(static_cast<unsigned char>(shown[0]))) continue;
        EXPECT_TRUE(Contains(page, shown)) << "menu item " << shown;
    }
    const char* const windows[] = {
        PropertyDialog_SectorInfo()->title, PropertyDialog_WallInfo()->title, PropertyDialog_SpriteInfo()->title,
        PropertyDialog_TexturePicker()->title, LoadDialog_MapTable()->title, LoadDialog_GrpTable()->title,
        FILE_REPAIRS_CAPTION,
    };
    for (const char* title : windows) EXPECT_TRUE(Contains(page, title)) << "window " << title;
    EXPECT_TRUE(Contains(page, "status bar"));
}
