// The screenshot's file format (morvane/screenshot.h) and the library's own way to write one.
#pragma once

#include "morvane/screenshot.h"

// SceneShot_Write into a new file: a path that exists already (a file, a directory, a link) is
// left as it is. 0 on failure, with the errno value in *error (EEXIST: the name is taken).
int SceneShot_Create(const char* path, int width, int height, const unsigned char* rows, int* error);
