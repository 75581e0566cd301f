// Whole files replaced safely: the new content goes to a fresh temporary file beside the target
// and is renamed over it once complete and on disk, so the old file stays whole until then.
#pragma once

#include <cstddef>

// Writes all of data to fd, again after interruptions; 1 when every byte was written (errno
// tells why not otherwise).
int FileReplace_AllWrite(int fd, const unsigned char* data, size_t size);

// Writes data to a temporary file named NAME.TAG-PID-SERIAL (created anew, never an existing
// file or link of that name) and renames it over name; a file being replaced keeps its
// permission bits. 1 on success; 0 with the reason in error and name untouched.
int FileReplace_Write(const char* name, const char* tag, const unsigned char* data, size_t size, char* error,
                      size_t errorSize);
