// Export marker of the library: everything else builds with hidden visibility.
#pragma once

#if defined(MORVANE_BUILDING_LIBRARY)
#define MORVANE_API __attribute__((visibility("default")))
#else
#define MORVANE_API
#endif
