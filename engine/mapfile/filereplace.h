// Whole files replaced safely (FileReplace_Write is public: morvane/filereplace.h), and the
// library's own helpers of the family.
#pragma once

#include <cstddef>

#include "morvane/filereplace.h"

// A temporary file older than this whose writer is gone was left by a write that was killed.
constexpr double FILE_REPLACE_STALE_SECONDS = 60.0;

// Writes all of data to fd, again after interruptions; 1 when every byte was written (errno
// tells why not otherwise).
int FileReplace_AllWrite(int fd, const unsigned char* data, size_t size);

// Removes the temporary files NAME.TAG-PID-SERIAL (any tag above) beside path that a killed
// write left: regular files of this user, older than FILE_REPLACE_STALE_SECONDS, whose process
// is gone. A process of that number that started after the file was last written is another
// process that took the number, so the writer is gone too. The number of files removed.
int FileReplace_StaleRemove(const char* path);
