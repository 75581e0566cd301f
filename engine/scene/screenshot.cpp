// Bitmap file writing for screenshots.
#include "scene/screenshot.h"

#include <fcntl.h>  // open with O_EXCL: a new file only
#include <unistd.h>

#include <cerrno>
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

// Header and rows into the open file, which is closed; 1 when all of it was written, else the
// partial file is removed.
int ShotFileWrite(std::FILE* file, const char* path, int width, int height, const unsigned char* rows) {
    unsigned long pixelBytes = static_cast<unsigned long>(SceneShot_RowBytes(width)) * static_cast<unsigned long>(height);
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
    int written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                  std::fwrite(rows, 1, pixelBytes, file) == pixelBytes;
    int closed = std::fclose(file) == 0;
    int result = written && closed;
    if (!result) std::remove(path);
    return result;
}

}  // namespace

// Adding 3 and clearing the low two bits rounds up to a multiple of 4: width 5 gives 15, then 18,
// then 16, while width 4 stays at 12.
int SceneShot_RowBytes(int width) { return (width * 3 + 3) & ~3; }

int SceneShot_Write(const char* path, int width, int height, const unsigned char* rows) {
    std::FILE* file = std::fopen(path, "wb");
    return file ? ShotFileWrite(file, path, width, height, rows) : 0;
}

int SceneShot_Create(const char* path, int width, int height, const unsigned char* rows, int* error) {
    int result = 0;
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    *error = fd < 0 ? errno : 0;
    std::FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && file == nullptr) {
        *error = errno;
        close(fd);
        std::remove(path);
    }
    if (file != nullptr) {
        errno = 0;
        result = ShotFileWrite(file, path, width, height, rows);
        if (!result) *error = errno != 0 ? errno : EIO;
    }
    return result;
}
