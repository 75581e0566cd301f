// Whole files replaced safely: the new content goes to a fresh temporary file beside the target
// and is renamed over it once complete and on disk, so the old file stays whole until then.
// Saving a level and writing a repaired copy both go through here.
#pragma once

#include <cstddef>

// Tags of the temporary names, one per kind of writer.
constexpr const char* FILE_REPLACE_TAG_SAVE = "save";  // a level saved
constexpr const char* FILE_REPLACE_TAG_FIX = "fix";    // a repaired copy written
// A temporary file older than this whose writer is gone was left by a write that was killed.
constexpr double FILE_REPLACE_STALE_SECONDS = 60.0;

// Writes all of data to fd, again after interruptions; 1 when every byte was written (errno
// tells why not otherwise).
int FileReplace_AllWrite(int fd, const unsigned char* data, size_t size);

// Replaces name with data. A symbolic link is written through: the file it names is replaced
// and the link stays (a dangling link is replaced like a file). The data goes to a temporary
// file NAME.TAG-PID-SERIAL beside that file (created anew, never an existing file or link of
// that name), which is renamed over it; a file being replaced keeps its permission bits. Only a
// regular file is replaced: a name that is a directory, FIFO or device is refused as "not a
// regular file".
// Temporary files of earlier writes to the same file that were killed are removed first
// (FileReplace_StaleRemove). 1 on success; 0 with the reason in error and name untouched.
int FileReplace_Write(const char* name, const char* tag, const unsigned char* data, size_t size, char* error,
                      size_t errorSize);
// Removes the temporary files NAME.TAG-PID-SERIAL (any tag above) beside path that a killed
// write left: regular files of this user, older than FILE_REPLACE_STALE_SECONDS, whose process
// is gone. A process of that number that started after the file was last written is another
// process that took the number, so the writer is gone too. The number of files removed.
int FileReplace_StaleRemove(const char* path);
