// What a level file holds in each kind of field, in the units of the library's getters and
// setters, and the one check that refuses a value outside it (through the refusal routine).
// The value boxes of the info windows and the property keys use these, so a value the file
// cannot store never reaches a record.
#pragma once

#include <string>

struct FieldRange {
    long long min, max;  // whole numbers, both ends included
};

struct DecimalRange {
    double min, max;  // both ends included
};

// Sector heights, world units: the file keeps -256 x height in 32 bits.
constexpr FieldRange FIELD_HEIGHT = {-8388607, 8388608};
// Slopes (256 is 45 degrees): the file keeps 16 x slope in 16 bits.
constexpr FieldRange FIELD_SLOPE = {-2048, 2047};
constexpr FieldRange FIELD_SIGNED_BYTE = {-128, 127};  // shades, sprite offsets
constexpr FieldRange FIELD_BYTE = {0, 255};            // palettes, pannings, repeats
constexpr FieldRange FIELD_WORD = {-32768, 32767};     // tiles, tags, extra
// Sprite clip distance: the file keeps 4 x distance in a signed byte.
constexpr FieldRange FIELD_CLIP_DISTANCE = {-32, 31};
// Sprite positions, world units: the file keeps 16 x x and 16 x z, and -256 x y, in 32 bits.
constexpr DecimalRange FIELD_POS_HORIZONTAL = {-134217727.0, 134217727.0};
constexpr DecimalRange FIELD_POS_VERTICAL = {-8388607.0, 8388607.0};
// Sprite angles, degrees: the file keeps 2048 units to a turn in 16 bits.
constexpr DecimalRange FIELD_ANGLE = {-32768 * 360.0 / 2048, 32767 * 360.0 / 2048};

// 1 when value lies in range; otherwise the refusal names the field, the range and the value
// (typed, the text as the user entered it, when given), and 0.
int FieldRange_Admit(const std::string& field, FieldRange range, long long value, const char* typed = nullptr);
int FieldRange_AdmitDecimal(const std::string& field, DecimalRange range, double value, const char* typed = nullptr);
// value moved by step, stopping at the end of range it moves towards (a value already beyond
// that end stays where it is): the property keys stop at the limits instead of wrapping.
int FieldRange_Step(FieldRange range, int value, int step);
std::string FieldRange_Text(FieldRange range);            // "from -128 to 127"
std::string FieldRange_DecimalText(DecimalRange range);   // "from -360 to 360", four decimals at most
