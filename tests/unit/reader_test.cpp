// Bounded little-endian reader: values, signs, and reads that would run past the end.
#include "resources/reader.h"

#include <gtest/gtest.h>

namespace {

TEST(Reader, ReadsLittleEndianValuesWithTheirSigns) {
    // Packed without padding as FE, 34 12, FF FF, 78 56 34 12, FE FF FF FF: 1 + 2 + 2 + 4 + 4 = 13
    // bytes, so the five reads end exactly at the end of the buffer.
    static const unsigned char bytes[] = {0xFE, 0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF};
    Reader reader = Reader_Make(bytes, sizeof bytes);
    int8_t i8 = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    EXPECT_EQ(Reader_I8(&reader, &i8), 1);
    EXPECT_EQ(Reader_U16(&reader, &u16), 1);
    EXPECT_EQ(Reader_I16(&reader, &i16), 1);
    EXPECT_EQ(Reader_U32(&reader, &u32), 1);
    EXPECT_EQ(Reader_I32(&reader, &i32), 1);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -1);
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(Reader_RemainingGet(&reader), 0u);
    EXPECT_EQ(Reader_Ok(&reader), 1);
}

TEST(Reader, AShortReadWritesNothingAndEveryLaterReadFails) {
    static const unsigned char bytes[] = {1, 2, 3};
    Reader reader = Reader_Make(bytes, sizeof bytes);
    uint16_t u16 = 0;
    // A recognisable pattern instead of 0, so that even a partial write by the failed four-byte
    // read would show.
    uint32_t u32 = 0xAAAAAAAAu;
    EXPECT_EQ(Reader_U16(&reader, &u16), 1);
    EXPECT_EQ(Reader_U32(&reader, &u32), 0);
    EXPECT_EQ(u32, 0xAAAAAAAAu);
    // The failed read does not advance: the position stays behind the two bytes taken by
    // Reader_U16.
    EXPECT_EQ(Reader_PositionGet(&reader), 2u);
    uint8_t u8 = 0;
    EXPECT_EQ(Reader_U8(&reader, &u8), 0);  // the byte is there, but the reader has failed
    EXPECT_EQ(Reader_Ok(&reader), 0);
}

TEST(Reader, SkipSeekAndBytesStayInsideTheBuffer) {
    static const unsigned char bytes[] = {1, 2, 3, 4, 5};
    // The steps run as skip, seek, take, and seek is absolute: after seek 2, take 3 ends at 5,
    // whereas a relative seek would start the take at 3 and fail. In the skip failures the later
    // seek and take of 0 fit by themselves, so ok = 0 shows that a failure sticks. The huge take
    // starts at 1 because 1 + SIZE_MAX wraps to 0, which a check on the sum would accept.
    static const struct { const char* what; size_t skip, seek, take; int ok; } cases[] = {
        {"all inside", 1, 2, 3, 1},          {"take to the end", 0, 0, 5, 1},
        {"take one too many", 0, 1, 5, 0},   {"seek to the end", 0, 5, 0, 1},
        {"seek past the end", 0, 6, 0, 0},   {"skip past the end", 6, 0, 0, 0},
        {"huge skip", static_cast<size_t>(-1), 0, 0, 0}, {"huge take", 0, 1, static_cast<size_t>(-1), 0},
    };
    for (const auto& c : cases) {
        Reader reader = Reader_Make(bytes, sizeof bytes);
        unsigned char out[5] = {};
        Reader_Skip(&reader, c.skip);
        Reader_Seek(&reader, c.seek);
        Reader_Bytes(&reader, out, c.take);
        EXPECT_EQ(Reader_Ok(&reader), c.ok) << c.what;
        EXPECT_LE(Reader_PositionGet(&reader), sizeof bytes) << c.what;
        if (c.ok && c.take == 3) {
            EXPECT_EQ(out[0], 3) << c.what;
        }
    }
    Reader empty = Reader_Make(nullptr, 10);  // no buffer: nothing to read
    uint8_t u8 = 0;
    EXPECT_EQ(Reader_U8(&empty, &u8), 0);
}

}  // namespace
