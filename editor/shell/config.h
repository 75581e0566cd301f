// morvane.cfg: the program's settings, one 296-byte record held in memory in its file layout.
#pragma once

constexpr int CONFIG_SIZE = 296;            // bytes of the record
constexpr int CONFIG_STRING_SIZE = 256;     // bytes of a string setting, terminator included
constexpr int CONFIG_WINDOW_SIZE = 0;       // integer settings
constexpr int CONFIG_SECTOR_INFO_LEFT = 1;
constexpr int CONFIG_SECTOR_INFO_TOP = 2;
constexpr int CONFIG_WALL_INFO_LEFT = 3;
constexpr int CONFIG_WALL_INFO_TOP = 4;
constexpr int CONFIG_SECTOR_INFO_OPEN = 5;
constexpr int CONFIG_WALL_INFO_OPEN = 6;
constexpr int CONFIG_GRP_PATH = 0;          // string setting

void Config_Load();                                          // read morvane.cfg of the current directory, or the defaults
int Config_Save();                                           // write it beside, then rename; 1 on success
int Config_IntGet(int n);                                    // integer setting 0 .. 6
void Config_IntSet(int n, int value);
void Config_StringGet(int n, char* destination, int length); // bounded copy, NUL-padded
void Config_StringSet(int n, const char* source);           // at most 255 characters are stored
