// Internal services of the named-file family for the library's own readers.
#pragma once

// Bytes that a read from the start of the slot's file can actually deliver: the loose
// file's length, or the member's declared size cut to what the archive holds (0 when the
// member lies beyond the archive's end). -1 for a slot that is not open or with no archive.
int GRPFile_FileSizeGet(int slot);

// Opens `name`, reads everything GRPFile_FileSizeGet reports into a new buffer
// (free with std::free), closes it. 1 on success with *data and *size set, else 0
// (*data null). NOTE: at most maxSize bytes are accepted; a larger file fails.
int GRPFile_FileLoad(const char* name, int maxSize, unsigned char** data, int* size);
