// SceneShot_ family: the screenshot's file format, an uncompressed 24-bit bottom-up bitmap, for
// hosts and tools that write a picture of their own (the headless renderer).
#pragma once

#include "morvane/export.h"

constexpr int SCENE_BMP_HEADER_SIZE = 54;  // file header (14) and information header (40)

MORVANE_API int SceneShot_RowBytes(int width);  // bytes of one stored row: width * 3 padded to a multiple of 4
// Writes rows (height rows of SceneShot_RowBytes(width) bytes, blue green red, bottom row first)
// to path. Returns 1 when the whole file was written; 0 when it could not be opened (nothing is
// written) or a write failed (the partial file is removed).
MORVANE_API int SceneShot_Write(const char* path, int width, int height, const unsigned char* rows);
