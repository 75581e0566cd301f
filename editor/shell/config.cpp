// morvane.cfg: one 296-byte record, held in memory in exactly its file layout. Integers are
// 32-bit little-endian; integer setting n lies at 12 + 4n, string setting n at 40 + 256n.
#include "shell/config.h"

#include <fcntl.h>     // open flags for the temporary file
#include <sys/stat.h>  // fstat: only a regular file is read
#include <unistd.h>    // getcwd, read, close

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "morvane/filereplace.h"

namespace {

constexpr int CONFIG_INT_OFFSET = 12;      // integer setting 0
constexpr int CONFIG_INT_COUNT = 7;        // integer settings 0 .. 6
constexpr int CONFIG_STRING_OFFSET = 40;   // string setting 0
constexpr int CONFIG_STRING_COUNT = 1;     // string settings 0 .. 0
constexpr const char* CONFIG_FILE_NAME = "morvane.cfg";
constexpr size_t CONFIG_ERROR_MAX = 512;    // room for the reason a save failed (not shown: the caller says so)

// The defaults: the three leading words 1, 7, 1, window size 0, both info windows at (50, 50)
// and closed, no archive path.
constexpr unsigned char CONFIG_DEFAULTS[CONFIG_STRING_OFFSET] = {
    1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0,  // leading words, never interpreted
    0, 0, 0, 0,                          // windowSize
    50, 0, 0, 0, 50, 0, 0, 0,            // sectorInfoLeft, sectorInfoTop
    50, 0, 0, 0, 50, 0, 0, 0,            // wallInfoLeft, wallInfoTop
    0, 0, 0, 0, 0, 0, 0, 0,              // sectorInfoOpen, wallInfoOpen
};

struct ConfigState {
    unsigned char record[CONFIG_SIZE];  // the file's bytes
    std::string path;                   // absolute path written at exit, fixed at load
};

ConfigState config;


}  // namespace

std::string Config_CurrentDirectory() {
    std::string result;
    std::string buffer(PATH_MAX, '\0');
    while (getcwd(&buffer[0], buffer.size()) == nullptr && errno == ERANGE) buffer.resize(buffer.size() * 2);
    result = buffer.c_str();
    return result;
}

void Config_Load() {
    config.path = Config_CurrentDirectory() + "/" + CONFIG_FILE_NAME;
    std::memset(config.record, 0, sizeof config.record);
    // Only a regular file is read: a FIFO of that name must not block the start-up.
    int fd = open(CONFIG_FILE_NAME, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // A short file fills the record from its start; the rest stays zero.
        size_t done = 0;
        while (done < sizeof config.record) {
            ssize_t n = read(fd, config.record + done, sizeof config.record - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (!(n < 0 && errno == EINTR)) {
                break;
            }
        }
    } else {
        std::memcpy(config.record, CONFIG_DEFAULTS, sizeof CONFIG_DEFAULTS);
    }
    if (fd >= 0) close(fd);
    // The stored path is always terminated, whatever the file held.
    config.record[CONFIG_SIZE - 1] = 0;
}

int Config_FileReplace(const std::string& path, const unsigned char* data, size_t size) {
    char error[CONFIG_ERROR_MAX];
    return !path.empty() && FileReplace_Write(path.c_str(), FILE_REPLACE_TAG_SAVE, data, size, error, sizeof error);
}

int Config_Save() { return Config_FileReplace(config.path, config.record, sizeof config.record); }

int Config_IntGet(int n) {
    int result = 0;
    if (n >= 0 && n < CONFIG_INT_COUNT) {
        const unsigned char* p = config.record + CONFIG_INT_OFFSET + 4 * n;
        uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                        static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        int32_t value;
        std::memcpy(&value, &bits, sizeof value);
        result = value;
    }
    return result;
}

void Config_IntSet(int n, int value) {
    if (n >= 0 && n < CONFIG_INT_COUNT) {
        uint32_t bits;
        int32_t stored = value;
        std::memcpy(&bits, &stored, sizeof bits);
        unsigned char* p = config.record + CONFIG_INT_OFFSET + 4 * n;
        p[0] = static_cast<unsigned char>(bits);
        p[1] = static_cast<unsigned char>(bits >> 8);
        p[2] = static_cast<unsigned char>(bits >> 16);
        p[3] = static_cast<unsigned char>(bits >> 24);
    }
}

void Config_StringGet(int n, char* destination, int length) {
    if (destination != nullptr && length > 0) {
        const char* source = "";
        if (n >= 0 && n < CONFIG_STRING_COUNT) {
            source = reinterpret_cast<const char*>(config.record + CONFIG_STRING_OFFSET + CONFIG_STRING_SIZE * n);
        }
        std::strncpy(destination, source, static_cast<size_t>(length));
    }
}

std::string Config_StringGet(int n) {
    char buffer[CONFIG_STRING_SIZE];
    Config_StringGet(n, buffer, CONFIG_STRING_SIZE);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

int Config_StringSet(int n, const char* source) {
    int ok = 0;
    if (n >= 0 && n < CONFIG_STRING_COUNT && source != nullptr && std::strlen(source) < CONFIG_STRING_SIZE) {
        char* field = reinterpret_cast<char*>(config.record + CONFIG_STRING_OFFSET + CONFIG_STRING_SIZE * n);
        std::memset(field, 0, CONFIG_STRING_SIZE);
        std::memcpy(field, source, std::strlen(source));
        ok = 1;
    }
    return ok;
}

const std::string& Config_PathGet() { return config.path; }

const unsigned char* Config_RecordGet() { return config.record; }
