// Bitmap file writing for screenshots.
#include "scene/screenshot.h"

#include <cstdio>

namespace {

void Put16(unsigned char* at, unsigned value) {
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// Stores the low byte first whatever the host's byte order, so 54 becomes 36 00 00 00 in hex; bits
// above the 32nd are dropped.
void Put32(unsigned char* at, unsigned long value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Adding 3 and clearing the low two bits rounds up to a multiple of 4: width 5 gives 15, then 18,
// then 16, while width 4 stays at 12.
int SceneShot_RowBytes(int width) { return (width * 3 + 3) & ~3; }

int SceneShot_Write(const char* path, int width, int height, const unsigned char* rows) {
    int result = 0;
    unsigned long pixelBytes = static_cast<unsigned long>(SceneShot_RowBytes(width)) * static_cast<unsigned long>(height);
    // Fields not set below stay zero, which for the compression field means uncompressed.
    unsigned char header[SCENE_BMP_HEADER_SIZE] = {};
    header[0] = 0x42;
    header[1] = 0x4D;
    Put32(header + 2, pixelBytes + SCENE_BMP_HEADER_SIZE);  // file size
    Put32(header + 10, SCENE_BMP_HEADER_SIZE);               // offset of the pixels
    Put32(header + 14, 40);                                  // information header size
    Put32(header + 18, static_cast<unsigned long>(width));
    Put32(header + 22, static_cast<unsigned long>(height));  // positive: bottom row first
    Put16(header + 26, 1);                                   // planes
    Put16(header + 28, 24);                                  // bits per pixel
    Put32(header + 38, 72);                                  // resolution fields hold 72 (pixels per metre in the format)
    Put32(header + 42, 72);                                  // vertical resolution
    std::FILE* file = std::fopen(path, "wb");
    if (file) {
        int written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                      std::fwrite(rows, 1, pixelBytes, file) == pixelBytes;
        // Closing flushes buffered data, so a full disk may show up only here; it is a separate
        // statement so that the file is closed even after a short write.
        int closed = std::fclose(file) == 0;
        result = written && closed;
        if (!result) std::remove(path);
    }
    return result;
}
