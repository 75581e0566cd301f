// Edit_Refuse: the reason of a refused edit written into the caller's buffer.
#include "edit/refuse.h"

#include <cstdarg>
#include <cstdio>

int Edit_Refuse(char* reason, int reasonSize, const char* format, ...) {
    if (reason != nullptr && reasonSize > 0) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(reason, static_cast<size_t>(reasonSize), format, args);
        va_end(args);
    }
    return 0;
}
