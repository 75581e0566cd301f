// GRPFile_ family: the group archive and the named-file service every reader uses.
// A loose file on disk wins over the archive member of the same name.
#pragma once

#include "morvane/export.h"
#include "morvane/types.h"

// ---- Archive ----
MORVANE_API void GRPFile_Init();                   // free all file slots, no archive open; call once first
MORVANE_API void GRPFile_DeInit();                 // close the archive and mark none open
MORVANE_API int GRPFile_Open(const char* path);    // close any open archive, open path; 1 on success, 0 on failure
// Open path as the archive, closing the open one only once the new one has opened and checked;
// 1 on success, 0 with the archive open before still open.
MORVANE_API int GRPFile_OpenKeep(const char* path);
MORVANE_API void GRPFile_Close();                  // close the archive (open slots are left as they are)
MORVANE_API char* GRPFile_PathGet();               // path of the open archive, "" when none is open
MORVANE_API const char* GRPFile_ErrorGet();        // reason the last open failed; "" after a success

// ---- Named files (slots 0 .. MAX_OPEN_FILES-1; -1 means no file) ----
MORVANE_API int GRPFile_FileOpen(const char* name);                // loose file or member; slot number or -1
MORVANE_API int GRPFile_FileRead(int slot, void* buffer, int size);  // read size bytes and advance; 0, or 2 with no archive
MORVANE_API void GRPFile_FileSeek(int slot, int delta);           // move the slot's position by delta bytes
MORVANE_API void GRPFile_FileClose(int slot);                     // free the slot; -1 does nothing

// Copies the 12-byte name fields of the members whose extension equals `extension`
// (case distinguished) into names (max * 12 bytes); returns the number listed. Member names
// that could not stand as a plain file name (empty, with '/', '\\', ".." or a character that
// is not printable) are never listed.
MORVANE_API int GRPFile_FileEnum(const char* extension, int max, char* names);
// Copies the name fields of the members whose name equals `name` without regard to letter case
// (at most 12 characters compared, as by GRPFile_FileOpen; only names GRPFile_FileEnum would
// list) into names (max * 12 bytes), in directory order; returns the number listed.
MORVANE_API int GRPFile_FileFind(const char* name, int max, char* names);
