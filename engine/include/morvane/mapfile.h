// MAPFile_ family: reading a level file into the world and writing the world back.
// All three operations run on the thread that owns the OpenGL context (loading creates
// textures); loading needs Morvane_Init, ARTFile_Init and an open archive.
#pragma once

#include "morvane/export.h"

// ---- Actions ----
// Reads `name` through the named-file service (a loose file wins over the archive member;
// a name with a directory part is read from disk), checks it completely and only then
// replaces the world with it. 1 when the level was
// loaded; 0 when the file cannot be opened or is refused (an index that would lead outside
// the stores), the world unchanged and the reason in MAPFile_ErrorGet. Two inconsistencies
// are repaired instead, each named in MAPFile_WarningsGet: a wall whose next wall and next
// sector are not both set or both -1 becomes one-sided; a start sector that is not a sector
// of the level becomes the first sector holding the start position, else sector 0.
MORVANE_API int MAPFile_LoadMAP(const char* name);
// Writes the world to the file `name` on disk through a temporary file beside it that is
// renamed over it when complete. 1 on success; 0 with a reason, the old file intact.
MORVANE_API int MAPFile_SaveMAP(const char* name);
MORVANE_API void MAPFile_UnloadMAP();  // world reset: every store empty, prims and tessellator renewed

// ---- Queries ----
MORVANE_API const char* MAPFile_ErrorGet();  // reason of the last refused load or failed save; "" after a success
MORVANE_API const char* MAPFile_WarningsGet();  // repairs of the last load, one line each ("\n" between; past 16 KiB a last line counts the rest); "" when none or refused
