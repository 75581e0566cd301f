// Bounded little-endian reader over a byte buffer: the only way file bytes become values.
// Every getter checks the remaining length first; on a short buffer it writes nothing,
// returns 0 and marks the reader failed. Once failed, every later read fails too, so a
// sequence of reads can be checked once at the end with Reader_Ok.
// The getters are defined here so that decoders reading many small fields inline them.
#pragma once

#include <cstddef>
#include <cstdint>

struct Reader {
    const unsigned char* data;  // first byte of the buffer (not owned)
    size_t size;                // bytes in the buffer
    size_t position;            // next byte to read, 0 .. size
    int failed;                 // 1 once a read or move ran past the end
};

Reader Reader_Make(const void* data, size_t size);  // reader at position 0
int Reader_Ok(const Reader* reader);                // 1 while no read has failed
size_t Reader_PositionGet(const Reader* reader);    // bytes consumed so far
size_t Reader_RemainingGet(const Reader* reader);   // bytes left after the position

inline int Reader_U8(Reader* reader, uint8_t* out);
inline int Reader_I8(Reader* reader, int8_t* out);
inline int Reader_U16(Reader* reader, uint16_t* out);
inline int Reader_I16(Reader* reader, int16_t* out);
inline int Reader_U32(Reader* reader, uint32_t* out);
inline int Reader_I32(Reader* reader, int32_t* out);
int Reader_Bytes(Reader* reader, void* out, size_t count);  // copy count raw bytes
int Reader_Skip(Reader* reader, size_t count);              // advance by count bytes
int Reader_Seek(Reader* reader, size_t position);           // move to an absolute position (<= size)

// ---- Definitions of the getters ----

// Claims count bytes at the position; null (and the reader failed) when they are not there.
inline const unsigned char* Reader_Take(Reader* reader, size_t count) {
    const unsigned char* bytes = nullptr;
    if (!reader->failed && count <= reader->size - reader->position) {
        bytes = reader->data + reader->position;
        reader->position += count;
    } else {
        reader->failed = 1;
    }
    return bytes;
}

// The little-endian value of count (1 .. 4) bytes.
inline uint32_t Reader_Word(const unsigned char* b, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | b[i];
    }
    return value;
}

inline int Reader_U8(Reader* reader, uint8_t* out) {
    const unsigned char* b = Reader_Take(reader, 1);
    if (b != nullptr) *out = b[0];
    return b != nullptr;
}

inline int Reader_I8(Reader* reader, int8_t* out) {
    const unsigned char* b = Reader_Take(reader, 1);
    if (b != nullptr) *out = static_cast<int8_t>(b[0]);
    return b != nullptr;
}

inline int Reader_U16(Reader* reader, uint16_t* out) {
    const unsigned char* b = Reader_Take(reader, 2);
    if (b != nullptr) *out = static_cast<uint16_t>(Reader_Word(b, 2));
    return b != nullptr;
}

inline int Reader_I16(Reader* reader, int16_t* out) {
    const unsigned char* b = Reader_Take(reader, 2);
    if (b != nullptr) *out = static_cast<int16_t>(static_cast<uint16_t>(Reader_Word(b, 2)));
    return b != nullptr;
}

inline int Reader_U32(Reader* reader, uint32_t* out) {
    const unsigned char* b = Reader_Take(reader, 4);
    if (b != nullptr) *out = Reader_Word(b, 4);
    return b != nullptr;
}

inline int Reader_I32(Reader* reader, int32_t* out) {
    const unsigned char* b = Reader_Take(reader, 4);
    if (b != nullptr) *out = static_cast<int32_t>(Reader_Word(b, 4));
    return b != nullptr;
}
