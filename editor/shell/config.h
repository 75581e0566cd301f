// morvane.cfg: the program's settings, one 296-byte record held in memory in its file layout.
#pragma once

#include <cstddef>
#include <string>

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

// Reads morvane.cfg of the current directory (a short file is zero-filled, a missing one gives
// the defaults) and fixes the path Config_Save writes to for the whole run.
void Config_Load();
int Config_Save();                                           // write it beside, then rename; 1 on success
// Writes a settings file whole: to a fresh temporary name beside it, flushed to disk, then
// renamed over it (through a symbolic link, to the file it names). 1 on success; on failure the
// old file is intact and no temporary file is left.
int Config_FileReplace(const std::string& path, const unsigned char* data, size_t size);
int Config_IntGet(int n);                                    // integer setting 0 .. 6; 0 for any other n
void Config_IntSet(int n, int value);                        // other n are ignored
void Config_StringGet(int n, char* destination, int length); // bounded copy, NUL-padded
std::string Config_StringGet(int n);                         // the whole setting ("" for another n)
// Stores a string of at most 255 characters with its terminator; 1 when stored, 0 (setting
// unchanged) for a longer string, which the record cannot hold.
int Config_StringSet(int n, const char* source);
const std::string& Config_PathGet();                         // absolute path of morvane.cfg
std::string Config_CurrentDirectory();                       // absolute; where the settings files are
const unsigned char* Config_RecordGet();                     // the 296 bytes as they would be written
