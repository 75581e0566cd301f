// The field ranges' checks and the texts that name them.
#include "model/fieldrange.h"

#include <cstdio>
#include <cstring>

#include "model/refusal.h"

namespace {

// Four decimals, trailing zeros and a bare point dropped ("12.5", "-3").
std::string DecimalFormat(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    char* point = std::strchr(text, '.');
    if (point != nullptr) {
        // Starts at the last decimal and never passes the point: "12.5000" ends as "12.5",
        // "-3.0000" as "-3." until the point goes too.
        char* end = point + std::strlen(point) - 1;
        while (end > point && *end == '0') *end-- = '\0';
        if (end == point) *end = '\0';
    }
    // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
    return std::strcmp(text, "-0") == 0 ? std::string("0") : std::string(text);
}

void Refuse(const std::string& field, const std::string& range, const std::string& value) {
    Refusal_Say(field + " takes values " + range + ", what a level file holds; " + value + " was not applied.");
}

}  // namespace

int FieldRange_Admit(const std::string& field, FieldRange range, long long value, const char* typed) {
    int inside = value >= range.min && value <= range.max ? 1 : 0;
    if (!inside) Refuse(field, FieldRange_Text(range), typed != nullptr ? typed : std::to_string(value));
    return inside;
}

int FieldRange_AdmitDecimal(const std::string& field, DecimalRange range, double value, const char* typed) {
    // NaN fails both comparisons, so it is refused.
    int inside = value >= range.min && value <= range.max ? 1 : 0;
    if (!inside) Refuse(field, FieldRange_DecimalText(range), typed != nullptr ? typed : DecimalFormat(value));
    return inside;
}

int FieldRange_Step(FieldRange range, int value, int step) {
    // Widened before adding, so the sum cannot overflow int ahead of the limit checks.
    long long next = static_cast<long long>(value) + step;
    // With FIELD_SLOPE, 2040 + 16 gives 2047, while 3000 stays 3000.
    if (step > 0 && next > range.max) next = value > range.max ? value : range.max;
    // Only the end ahead is checked: 3000 - 16 gives 2984, still above the slope limit.
    if (step < 0 && next < range.min) next = value < range.min ? value : range.min;
    return static_cast<int>(next);
}

std::string FieldRange_Text(FieldRange range) {
    return "from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

std::string FieldRange_DecimalText(DecimalRange range) {
    // FIELD_ANGLE reads "from -5760 to 5759.8242", its upper end 5759.82421875 being rounded.
    return "from " + DecimalFormat(range.min) + " to " + DecimalFormat(range.max);
}
