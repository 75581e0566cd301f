// Shared filling and parsing of the info windows.
#include "dialogs/infofill.h"

#include <climits>
#include <cstdio>

int Info_ValueParse(const char* text, int kind, int* value) {
    int valid = 0;
    if (text != nullptr && (kind == INFO_BOX_SIGNED || kind == INFO_BOX_UNSIGNED)) {
        const char* p = text;
        bool negative = kind == INFO_BOX_SIGNED && *p == '-';
        if (negative) p++;
        long long magnitude = 0;
        bool digits = *p != '\0';
        bool inRange = true;
        for (; *p != '\0' && digits; p++) {
            digits = *p >= '0' && *p <= '9';
            if (digits && inRange) {
                magnitude = magnitude * 10 + (*p - '0');
                inRange = magnitude <= static_cast<long long>(INT_MAX) + 1;
            }
        }
        long long v = negative ? -magnitude : magnitude;
        if (digits && inRange && v >= INT_MIN && v <= INT_MAX) {
            *value = static_cast<int>(v);
            valid = 1;
        }
    }
    return valid;
}

void Info_FillClear(InfoFill* fill, int shown) {
    fill->shown = shown;
    fill->textCount = 0;
    fill->checkCount = 0;
    fill->listSelection = 0;
}

void Info_TextAdd(InfoFill* fill, int id, const char* text) {
    if (fill->textCount < INFO_FILL_MAX) {
        InfoText& entry = fill->texts[fill->textCount++];
        entry.id = id;
        std::snprintf(entry.text, sizeof entry.text, "%s", text);
    }
}

void Info_NumberAdd(InfoFill* fill, int id, int value) {
    char text[INFO_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%d", value);
    Info_TextAdd(fill, id, text);
}

void Info_CheckAdd(InfoFill* fill, int id, int value) {
    if (fill->checkCount < INFO_FILL_MAX) fill->checks[fill->checkCount++] = InfoCheck{id, value ? 1 : 0};
}
