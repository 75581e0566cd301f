// Bounded little-endian reader.
#include "resources/reader.h"

#include <cstring>

namespace {

// Claims count bytes at the position; null (and the reader failed) when they are not there.
const unsigned char* Reader_Take(Reader* reader, size_t count) {
    const unsigned char* bytes = nullptr;
    // Comparing with the bytes left, rather than adding count to position, cannot wrap for a huge
    // count, since position never exceeds size. With size 10 and position 8, count 3 fails because
    // 3 > 2.
    if (!reader->failed && count <= reader->size - reader->position) {
        bytes = reader->data + reader->position;
        reader->position += count;
    } else {
        // The position stays where it was, and only a new Reader_Make clears the flag.
        reader->failed = 1;
    }
    return bytes;
}

// Goes from the last byte down, so the first ends up lowest whatever the host's byte order or
// alignment: bytes 34 12 (hex) give 0x12, then 0x1234. count is at most 4, or high bytes would be
// shifted out.
uint32_t Reader_Word(const unsigned char* b, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | b[i];
    }
    return value;
}

}  // namespace

Reader Reader_Make(const void* data, size_t size) {
    Reader reader;
    reader.data = static_cast<const unsigned char*>(data);
    // A null buffer counts as empty, so reading one or more bytes fails before data is
    // dereferenced.
    reader.size = data != nullptr ? size : 0;
    reader.position = 0;
    reader.failed = 0;
    return reader;
}

int Reader_Ok(const Reader* reader) { return reader->failed ? 0 : 1; }

size_t Reader_PositionGet(const Reader* reader) { return reader->position; }

size_t Reader_RemainingGet(const Reader* reader) { return reader->size - reader->position; }

int Reader_U8(Reader* reader, uint8_t* out) {
    const unsigned char* b = Reader_Take(reader, 1);
    if (b != nullptr) *out = b[0];
    return b != nullptr;
}

int Reader_I8(Reader* reader, int8_t* out) {
    const unsigned char* b = Reader_Take(reader, 1);
    if (b != nullptr) *out = static_cast<int8_t>(b[0]);
    return b != nullptr;
}

int Reader_U16(Reader* reader, uint16_t* out) {
    const unsigned char* b = Reader_Take(reader, 2);
    if (b != nullptr) *out = static_cast<uint16_t>(Reader_Word(b, 2));
    return b != nullptr;
}

int Reader_I16(Reader* reader, int16_t* out) {
    const unsigned char* b = Reader_Take(reader, 2);
    // Narrowing to 16 bits first makes bit 15 the sign: 0xFFFE becomes -2, not 65534.
    if (b != nullptr) *out = static_cast<int16_t>(static_cast<uint16_t>(Reader_Word(b, 2)));
    return b != nullptr;
}

int Reader_U32(Reader* reader, uint32_t* out) {
    const unsigned char* b = Reader_Take(reader, 4);
    if (b != nullptr) *out = Reader_Word(b, 4);
    return b != nullptr;
}

int Reader_I32(Reader* reader, int32_t* out) {
    const unsigned char* b = Reader_Take(reader, 4);
    if (b != nullptr) *out = static_cast<int32_t>(Reader_Word(b, 4));
    return b != nullptr;
}

int Reader_Bytes(Reader* reader, void* out, size_t count) {
    const unsigned char* b = Reader_Take(reader, count);
    if (b != nullptr && count > 0) std::memcpy(out, b, count);
    return b != nullptr;
}

int Reader_Skip(Reader* reader, size_t count) { return Reader_Take(reader, count) != nullptr; }

// Moves backwards as well as forwards; position == size is accepted and leaves nothing to read. A
// seek cannot revive a failed reader.
int Reader_Seek(Reader* reader, size_t position) {
    int ok = 0;
    if (!reader->failed && position <= reader->size) {
        reader->position = position;
        ok = 1;
    } else {
        reader->failed = 1;
    }
    return ok;
}
