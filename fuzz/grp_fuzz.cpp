// Opens the input as a group archive, lists its members and reads every one of them.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "morvane/grpfile.h"

namespace {

constexpr int kListMax = 64;   // names listed per extension
constexpr int kNameSize = 12;  // bytes of a directory name field

// Puts the input in a fresh file, because GRPFile_Open takes a path. write may accept fewer bytes
// than asked, hence the loop; if it fails midway, the shortened file is still used. An empty
// string means no file could be made.
std::string FuzzGrp_WriteInput(const uint8_t* data, size_t size) {
    char path[] = "/tmp/morvane-fuzz-grp-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) {
        size_t written = 0;
        while (written < size) {
            ssize_t n = write(fd, data + written, size - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        close(fd);
    }
    return fd >= 0 ? std::string(path) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = FuzzGrp_WriteInput(data, size);
    if (path.empty()) return 0;
    GRPFile_Init();
    if (GRPFile_Open(path.c_str()) == 1) {
        static const char* const extensions[] = {"MAP", "ART", "DAT", ""};
        // One block of 64 fields of 12 bytes, 768 in all; name i starts at byte 12 * i.
        std::vector<char> names(static_cast<size_t>(kListMax) * kNameSize);
        std::vector<unsigned char> buffer(4096);
        for (const char* extension : extensions) {
            int listed = GRPFile_FileEnum(extension, kListMax, names.data());
            // The second bound keeps i inside names whatever count comes back.
            for (int i = 0; i < listed && i < kListMax; ++i) {
                // A 12-character name fills its field with no terminator, so the copy has a
                // thirteenth byte for one.
                char name[kNameSize + 1];
                std::memcpy(name, &names[static_cast<size_t>(i) * kNameSize], kNameSize);
                name[kNameSize] = '\0';
                int slot = GRPFile_FileOpen(name);
                if (slot >= 0) {
                    // Covers up to 16 * 4096 = 65536 bytes; results are ignored, so short members
                    // are also read past their end.
                    for (int chunk = 0; chunk < 16; ++chunk) {
                        GRPFile_FileRead(slot, buffer.data(), static_cast<int>(buffer.size()));
                    }
                    GRPFile_FileSeek(slot, -100);
                    GRPFile_FileRead(slot, buffer.data(), 64);
                    GRPFile_FileClose(slot);
                }
            }
        }
    }
    // Also runs after a failed open, pairing each GRPFile_Init.
    GRPFile_DeInit();
    unlink(path.c_str());
    return 0;
}
