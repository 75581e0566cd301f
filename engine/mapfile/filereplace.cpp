// Whole files replaced through a temporary file and a rename (see filereplace.h).
#include "mapfile/filereplace.h"

#include <fcntl.h>     // open flags for the temporary file
#include <sys/stat.h>  // mode of the file being replaced
#include <unistd.h>    // write, fsync, close, unlink, getpid

#include <cerrno>
#include <climits>  // PATH_MAX
#include <cstdio>
#include <cstring>

namespace {

constexpr int TEMP_ATTEMPTS = 100;      // temporary names tried before a write gives up
constexpr size_t TEMP_SUFFIX_MAX = 64;  // room for ".TAG-PID-SERIAL" beyond the longest path

struct FileReplaceState {
    unsigned int tempSerial;  // makes temporary names unique within the run
};

FileReplaceState fileReplace = {};

}  // namespace

int FileReplace_AllWrite(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    int ok = 1;
    while (ok && done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0) errno = EIO;
            ok = 0;
        }
    }
    return ok;
}

int FileReplace_Write(const char* name, const char* tag, const unsigned char* data, size_t size, char* error,
                      size_t errorSize) {
    int ok = 0;
    char temp[PATH_MAX + TEMP_SUFFIX_MAX];
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < TEMP_ATTEMPTS; ++attempt) {
        int length = std::snprintf(temp, sizeof temp, "%s.%s-%ld-%u", name, tag, static_cast<long>(getpid()),
                                   fileReplace.tempSerial++);
        if (length < 0 || static_cast<size_t>(length) >= sizeof temp) {
            errno = ENAMETOOLONG;
            break;
        }
        fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        std::snprintf(error, errorSize, "cannot create a temporary file beside %s: %s", name, std::strerror(errno));
    } else {
        struct stat info;
        if (stat(name, &info) == 0 && S_ISREG(info.st_mode)) fchmod(fd, info.st_mode & 07777);
        const int written = FileReplace_AllWrite(fd, data, size) && fsync(fd) == 0;
        const int writeError = errno;
        const int closed = close(fd) == 0;
        if (!written || !closed) {
            std::snprintf(error, errorSize, "writing %s failed: %s", name, std::strerror(written ? errno : writeError));
        } else if (std::rename(temp, name) != 0) {
            std::snprintf(error, errorSize, "cannot replace %s: %s", name, std::strerror(errno));
        } else {
            ok = 1;
        }
        if (!ok) unlink(temp);
    }
    return ok;
}
