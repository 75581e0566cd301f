// Checks the input as a level file, repairs it into a copy and checks the copy: no input may
// make the checks or the repair read outside the records, every finding is found among the keys
// of its own check, and a copy that was written has no link fault left.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "morvane/mapcheck.h"

namespace {

// Makes a fresh directory current once per process, in memory where the system has such a
// file system (every repaired copy is synced to disk before it is renamed), else under /tmp.
void Fuzz_DirEnter() {
    static bool entered = false;
    if (!entered) {
        char memory[] = "/dev/shm/morvane-fuzz-XXXXXX";
        char disk[] = "/tmp/morvane-fuzz-XXXXXX";
        const char* made = mkdtemp(memory);
        if (made == nullptr) made = mkdtemp(disk);
        if (made != nullptr && chdir(made) == 0) entered = true;
    }
}

bool Fuzz_IsLinkFault(int kind) {
    return kind == MAPCHECK_DANGLING_LINK || kind == MAPCHECK_ONE_WAY_LINK || kind == MAPCHECK_PARTNER_POINTS ||
           kind == MAPCHECK_NEXT_SECTOR;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_DirEnter();
    FILE* file = std::fopen("./in.map", "wb");
    if (file != nullptr) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        MapCheck_File("./in.map");
        static uint64_t keys[MAPCHECK_MAX_KEYS];
        const int count = MapCheck_KeysGet(keys, MAPCHECK_MAX_KEYS);
        for (int i = 0; i < MapCheck_CountGet(); i++) {
            if (MapCheck_FindingIsNewGet(i, keys, count < MAPCHECK_MAX_KEYS ? count : MAPCHECK_MAX_KEYS)) {
                std::fprintf(stderr, "a finding is new against its own check: %s\n", MapCheck_FindingGet(i)->message);
                std::abort();
            }
        }
        if (MapCheck_FixFile("./in.map", "./out.map") >= 0) {
            MapCheck_File("./out.map");
            for (int i = 0; i < MapCheck_CountGet(); i++) {
                if (Fuzz_IsLinkFault(MapCheck_FindingGet(i)->kind)) {
                    std::fprintf(stderr, "link fault left after the repair: %s\n", MapCheck_FindingGet(i)->message);
                    std::abort();
                }
            }
        }
    }
    return 0;
}
