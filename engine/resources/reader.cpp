// Bounded little-endian reader: the parts that are not getters of single values.
#include "resources/reader.h"

#include <cstring>

// Sets up a reader over a buffer it does not own and moves it: copies and skips claim their bytes
// through Reader_Take, seeks check their own target, and a failure in either sticks.
Reader Reader_Make(const void* data, size_t size) {
    Reader reader;
    reader.data = static_cast<const unsigned char*>(data);
    // A null buffer counts as empty, so reading even one byte fails.
    reader.size = data != nullptr ? size : 0;
    reader.position = 0;
    reader.failed = 0;
    return reader;
}

int Reader_Ok(const Reader* reader) { return reader->failed ? 0 : 1; }

size_t Reader_PositionGet(const Reader* reader) { return reader->position; }

size_t Reader_RemainingGet(const Reader* reader) { return reader->size - reader->position; }

int Reader_Bytes(Reader* reader, void* out, size_t count) {
    const unsigned char* b = Reader_Take(reader, count);
    if (b != nullptr && count > 0) std::memcpy(out, b, count);
    return b != nullptr;
}

int Reader_Skip(Reader* reader, size_t count) { return Reader_Take(reader, count) != nullptr; }

int Reader_Seek(Reader* reader, size_t position) {
    int ok = 0;
    // With size 16, seeking to 16 succeeds and leaves nothing to read; 17 fails. Seeking back
    // cannot revive a failed reader.
    if (!reader->failed && position <= reader->size) {
        reader->position = position;
        ok = 1;
    } else {
        reader->failed = 1;
    }
    return ok;
}
