/*
 * Appends integers to a growing buffer lowest byte first, reads them back at an offset, and moves
 * whole buffers to and from disk. The signed variants cast and go through the unsigned ones, so
 * each width has its byte order set in one writer and one reader.
 */
#include "common/fixture_bytes.h"

#include <cstdio>

void Fixture_PutU8(Bytes* out, uint8_t value) {
    out->push_back(value);
}

void Fixture_PutU16(Bytes* out, uint16_t value) {
    out->push_back(static_cast<uint8_t>(value & 0xFF));
    out->push_back(static_cast<uint8_t>(value >> 8));
}

void Fixture_PutI16(Bytes* out, int16_t value) {
    Fixture_PutU16(out, static_cast<uint16_t>(value));
}

void Fixture_PutU32(Bytes* out, uint32_t value) {
    // Shifting keeps the result independent of the host's byte order: 0x01020304 is appended as 04
    // 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) {
        out->push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
    }
}

void Fixture_PutI32(Bytes* out, int32_t value) {
    Fixture_PutU32(out, static_cast<uint32_t>(value));
}

void Fixture_PutBytes(Bytes* out, const Bytes& bytes) {
    out->insert(out->end(), bytes.begin(), bytes.end());
}

uint16_t Fixture_U16At(const Bytes& bytes, size_t offset) {
    uint16_t value = 0;
    // The whole value must fit: in 5 bytes, offset 3 is read but offset 4 gives 0, not half a
    // value.
    if (offset + 2 <= bytes.size()) {
        value = static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    }
    return value;
}

int16_t Fixture_I16At(const Bytes& bytes, size_t offset) {
    return static_cast<int16_t>(Fixture_U16At(bytes, offset));
}

uint32_t Fixture_U32At(const Bytes& bytes, size_t offset) {
    uint32_t value = 0;
    if (offset + 4 <= bytes.size()) {
        // Starts at the highest byte, since each later one shifts the earlier ones up.
        for (int i = 3; i >= 0; i--) {
            value = (value << 8) | bytes[offset + static_cast<size_t>(i)];
        }
    }
    return value;
}

int32_t Fixture_I32At(const Bytes& bytes, size_t offset) {
    return static_cast<int32_t>(Fixture_U32At(bytes, offset));
}

int Fixture_FileWrite(const std::string& path, const Bytes& bytes) {
    int result = 0;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Closing flushes buffered bytes, so a write can still fail here after fwrite took them
        // all.
        int closed = std::fclose(file);
        result = (written == bytes.size() && closed == 0) ? 1 : 0;
    }
    return result;
}

Bytes Fixture_FileRead(const std::string& path) {
    Bytes bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) {
        uint8_t block[4096];
        size_t got = 0;
        while ((got = std::fread(block, 1, sizeof(block), file)) > 0) {
            bytes.insert(bytes.end(), block, block + got);
        }
        std::fclose(file);
    }
    return bytes;
}
