// Whole files replaced through a temporary file and a rename (see filereplace.h).
#include "mapfile/filereplace.h"

#include <dirent.h>    // the target's folder, searched for temporary files left behind
#include <fcntl.h>     // open flags for the temporary file
#include <signal.h>    // kill(pid, 0): does the writer of a temporary file still run
#include <sys/stat.h>  // mode of the file being replaced; lstat: links and owners
#include <unistd.h>    // write, fsync, close, unlink, getpid, sysconf

#include <cerrno>
#include <climits>  // PATH_MAX
#include <cstdio>
#include <cstdlib>  // realpath, strtod, strtoull
#include <cstring>
#include <ctime>

namespace {

constexpr int TEMP_ATTEMPTS = 100;      // temporary names tried before a write gives up
constexpr size_t TEMP_SUFFIX_MAX = 64;  // room for ".TAG-PID-SERIAL" beyond the longest path
constexpr size_t PROC_TEXT_MAX = 1024;  // bytes read of /proc/PID/stat and /proc/uptime
constexpr int PROC_START_FIELD = 22;    // field of /proc/PID/stat: start time, clock ticks after boot
constexpr const char* STALE_TAGS[] = {FILE_REPLACE_TAG_SAVE, FILE_REPLACE_TAG_FIX};

struct FileReplaceState {
    unsigned int tempSerial;  // makes temporary names unique within the run
};

FileReplaceState fileReplace = {};

// The start of a small file of /proc as text, terminated; 1 when something was read.
int ProcTextRead(const char* path, char* text, size_t size) {
    int ok = 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ssize_t n = read(fd, text, size - 1);
        if (n > 0) {
            text[n] = '\0';
            ok = 1;
        }
        close(fd);
    }
    return ok;
}

// Seconds since the process pid started; 1 when known (a process of that number runs and /proc
// tells its start).
int ProcessAgeGet(long pid, double* seconds) {
    int ok = 0;
    char path[64];
    char stat[PROC_TEXT_MAX];
    char uptime[PROC_TEXT_MAX];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    if (ProcTextRead(path, stat, sizeof stat) && ProcTextRead("/proc/uptime", uptime, sizeof uptime)) {
        // The command name in parentheses may hold spaces; the fields after the last ')' are 3 on.
        const char* field = std::strrchr(stat, ')');
        int number = 2;
        while (field != nullptr && number < PROC_START_FIELD) {
            field = std::strchr(field + 1, ' ');
            number++;
        }
        const long ticks = sysconf(_SC_CLK_TCK);
        char* end = nullptr;
        const double sinceBoot = std::strtod(uptime, &end);
        if (field != nullptr && ticks > 0 && end != uptime) {
            char* fieldEnd = nullptr;
            const unsigned long long started = std::strtoull(field + 1, &fieldEnd, 10);
            if (fieldEnd != field + 1) {
                *seconds = sinceBoot - static_cast<double>(started) / static_cast<double>(ticks);
                ok = 1;
            }
        }
    }
    return ok;
}

// The process that wrote a file last changed ageSeconds ago under number pid has ended: no
// process has the number, or the one that has it started after the file was written.
int WriterGone(long pid, double ageSeconds) {
    int gone = 0;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        gone = 1;
    } else {
        double processAge = 0.0;
        gone = ProcessAgeGet(pid, &processAge) && processAge < ageSeconds ? 1 : 0;
    }
    return gone;
}

// The writer's process number when entry is base.TAG-PID-SERIAL for one of the tags; 0 otherwise.
long TempNamePid(const char* entry, const char* base) {
    long pid = 0;
    const size_t baseLength = std::strlen(base);
    if (std::strncmp(entry, base, baseLength) == 0 && entry[baseLength] == '.') {
        const char* rest = entry + baseLength + 1;
        for (const char* tag : STALE_TAGS) {
            const size_t tagLength = std::strlen(tag);
            if (pid == 0 && std::strncmp(rest, tag, tagLength) == 0 && rest[tagLength] == '-') {
                const char* p = rest + tagLength + 1;
                const char* pidStart = p;
                while (*p >= '0' && *p <= '9') p++;
                const char* pidEnd = p;
                int serialDigits = 0;
                if (*p == '-') {
                    for (p++; *p >= '0' && *p <= '9'; p++) serialDigits++;
                }
                if (pidEnd > pidStart && pidEnd - pidStart < 10 && *pidEnd == '-' && serialDigits > 0 && *p == '\0') {
                    pid = std::strtol(pidStart, nullptr, 10);
                }
            }
        }
    }
    return pid;
}

// Writes data to a fresh temporary file NAME.TAG-PID-SERIAL and renames it over name (a regular
// file or none); a file being replaced keeps its permission bits. 1 on success.
int TempWriteRename(const char* name, const char* tag, const unsigned char* data, size_t size, char* error,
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

int FileReplace_StaleRemove(const char* path) {
    int removed = 0;
    char folder[PATH_MAX];
    const char* slash = std::strrchr(path, '/');
    const char* base = slash != nullptr ? slash + 1 : path;
    const size_t folderLength = slash != nullptr ? static_cast<size_t>(slash - path) : 0;
    if (folderLength < sizeof folder && base[0] != '\0') {
        if (slash == nullptr) {
            std::strcpy(folder, ".");
        } else if (folderLength == 0) {
            std::strcpy(folder, "/");
        } else {
            std::memcpy(folder, path, folderLength);
            folder[folderLength] = '\0';
        }
        DIR* dir = opendir(folder);
        const time_t now = std::time(nullptr);
        for (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr; entry != nullptr; entry = readdir(dir)) {
            const long pid = TempNamePid(entry->d_name, base);
            char temp[PATH_MAX + TEMP_SUFFIX_MAX];
            struct stat info;
            const int length = std::snprintf(temp, sizeof temp, "%s/%s", folder, entry->d_name);
            if (pid > 0 && length > 0 && static_cast<size_t>(length) < sizeof temp &&
                lstat(temp, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
                const double age = std::difftime(now, info.st_mtime);
                if (age > FILE_REPLACE_STALE_SECONDS && WriterGone(pid, age) && unlink(temp) == 0) removed++;
            }
        }
        if (dir != nullptr) closedir(dir);
    }
    return removed;
}

int FileReplace_Write(const char* target, const char* tag, const unsigned char* data, size_t size, char* error,
                      size_t errorSize) {
    int ok = 0;
    char resolved[PATH_MAX];
    struct stat info;
    const char* name = target;
    if (lstat(target, &info) == 0 && S_ISLNK(info.st_mode) && realpath(target, resolved) != nullptr) {
        name = resolved;
    }
    if (stat(name, &info) == 0 && !S_ISREG(info.st_mode)) {
        // A rename would put the data in place of a device, a FIFO or a folder of that name.
        std::snprintf(error, errorSize, "%s is not a regular file", name);
    } else {
        FileReplace_StaleRemove(name);
        ok = TempWriteRename(name, tag, data, size, error, errorSize);
    }
    return ok;
}
