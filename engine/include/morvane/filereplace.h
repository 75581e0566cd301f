// FileReplace_ family: whole files replaced safely. The new content goes to a fresh temporary
// file beside the target (created exclusively under a name of its own, never an existing file or
// link), is flushed to disk, and is renamed over the target once complete, so the old file stays
// whole until then. Levels, the checker's repaired copies, the program's settings files and its
// recovery copies are all written through here.
#pragma once

#include <cstddef>

#include "morvane/export.h"

// Tags of the temporary names, one per kind of writer.
constexpr const char* FILE_REPLACE_TAG_SAVE = "save";  // a level or a settings file saved, a recovery copy
constexpr const char* FILE_REPLACE_TAG_FIX = "fix";    // a repaired copy written

// Replaces name with data. A symbolic link is written through: the file it names is replaced
// and the link stays (a dangling link is replaced like a file). The data goes to a temporary
// file NAME.TAG-PID-SERIAL beside that file, which is renamed over it; a file being replaced
// keeps its permission bits, a new one gets those of the process's umask. Only a regular file is
// replaced: a name that is a directory, FIFO or device is refused as "not a regular file".
// Temporary files of earlier writes to the same file that were killed are removed first.
// 1 on success; 0 with the reason in error (errorSize bytes, terminated) and name untouched.
MORVANE_API int FileReplace_Write(const char* name, const char* tag, const unsigned char* data, size_t size,
                                  char* error, size_t errorSize);
