// morvane-extra.cfg: settings that morvane.cfg's fixed 296-byte record has no room for, in a
// file of their own beside it. The file is text, one setting a line:
//
//   # comment
//   sprite-info-left 50
//   sprite-info-top 50
//   sprite-info-open 0
//
// Each line is a name, one space, and a decimal 32-bit integer, except "recent-file NAME" lines:
// the levels opened or saved last, newest first, NAME the rest of the line. Lines of names this
// program does not know are kept and written back as they were; malformed lines are dropped. A missing file
// gives the defaults. A file longer than CONFIG_EXTRA_MAX_BYTES is read up to there and never
// rewritten, so nothing beyond is lost.
#pragma once

#include <string>
#include <vector>

constexpr int CONFIG_EXTRA_SPRITE_INFO_LEFT = 0;  // integer settings
constexpr int CONFIG_EXTRA_SPRITE_INFO_TOP = 1;
constexpr int CONFIG_EXTRA_SPRITE_INFO_OPEN = 2;
constexpr int CONFIG_EXTRA_SPLIT_DIVIDER = 3;  // the split view's divider, thousandths of the drawing area's width from its left
constexpr int CONFIG_EXTRA_COUNT = 4;

constexpr int CONFIG_EXTRA_RECENT_MAX = 8;     // "recent-file" lines kept
constexpr int CONFIG_EXTRA_MAX_BYTES = 65536;  // a longer file is read up to here
constexpr int CONFIG_EXTRA_MAX_LINE = 256;     // longer lines are malformed

// Reads morvane-extra.cfg of the current directory and fixes the path ConfigExtra_Save writes to.
void ConfigExtra_Load();
// Parses a file's bytes as ConfigExtra_Load does (the settings it names replace the defaults).
void ConfigExtra_Parse(const std::string& text);
// Writes it beside, then renames; 1 on success. A file that was not read whole is left as it is
// (said on standard error; 1 as well).
int ConfigExtra_Save();
std::string ConfigExtra_Text();          // the file as ConfigExtra_Save writes it
int ConfigExtra_IntGet(int n);           // setting 0 .. CONFIG_EXTRA_COUNT - 1; 0 for another n
void ConfigExtra_IntSet(int n, int value);  // other n are ignored
const std::string& ConfigExtra_PathGet();   // absolute path of morvane-extra.cfg
const std::vector<std::string>& ConfigExtra_RecentGet();  // the recent levels, newest first
// Replaces the list: names that cannot stand on a line (empty, a control character, too long)
// and those past CONFIG_EXTRA_RECENT_MAX are left out.
void ConfigExtra_RecentSet(const std::vector<std::string>& names);
