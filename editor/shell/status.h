// The status bar's texts: where the pointer is, the grid, what lies under the pointer and what
// is selected, brought up to date once a frame; the message field is set by whoever has
// something to say (Refusal_Say, a save, a screenshot) through Window_StatusSet.
#pragma once

#include <string>

// ---- Texts (pure) ----
// "12.5, -40 (MAP 200, -640)": x and z: a point in world units and in the file's units.
std::string Status_PointText(double x, double z);
std::string Status_GridText(int division);  // "Grid 32", "Grid off" for 0
// What lies under the pointer: "Sector 3", "Wall 17 (sector 3)", "Floor of sector 3",
// "Ceiling of sector 3", "Sprite 5", "Point of wall 17", "" for nothing.
std::string Status_UnderText(int kind, int index, int sector);
// The selection of many: "3 sectors, 1 wall, 12 points, 2 sprites", kinds with none left out (short,
// so that the narrow field shows most of it).
std::string Status_SelectionCountText(int sectors, int walls, int points, int sprites);
constexpr int STATUS_NOTHING = 0;
constexpr int STATUS_SECTOR = 1;
constexpr int STATUS_WALL = 2;
constexpr int STATUS_FLOOR = 3;
constexpr int STATUS_CEILING = 4;
constexpr int STATUS_SPRITE = 5;
constexpr int STATUS_POINT = 6;

// ---- The frame ----
// The four view fields from the view shown, set where they changed; a refusal's reason is taken
// out of the message field once it has shown STATUS_MESSAGE_HOLD_MS.
void Status_Frame();
void Status_Reset();   // forgets what was set, so the next frame sets every field again
// The message field: a message of the program's own (a save, a screenshot's name).
void Status_MessageSay(const std::string& text);
