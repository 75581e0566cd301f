// Group archive and named-file service: one archive at a time, MAX_OPEN_FILES file slots.
// A loose file on disk is tried before the archive directory, so it overrides the member.
#include "morvane/grpfile.h"

#include <fcntl.h>     // open with O_NONBLOCK: a FIFO of a member's name must not block the lookup
#include <strings.h>   // strncasecmp: names looked up without regard to case
#include <sys/stat.h>  // fstat: only regular files are accepted as loose files or archives
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "resources/reader.h"
#include "resources/resources.h"

namespace {

constexpr int GRP_HEADER_SIZE = 16;     // signature (12) and member count (4)
constexpr int GRP_ENTRY_SIZE = 16;      // name (12) and size (4)
constexpr int GRP_NAME_SIZE = 12;       // member name field, not terminated when full
constexpr int GRP_SIGNATURE_SIZE = 12;  // skipped, never examined
constexpr int GRP_MAX_PATH = 4096;      // archive path including its terminator
constexpr int GRP_ERROR_SIZE = 512;     // reason text including its terminator

struct GRPEntry {
    char name[GRP_NAME_SIZE];  // zero-padded, not terminated when 12 long
    int32_t size;              // bytes of member data
};

struct GRPSlot {
    FILE* looseFile;   // the loose file this slot reads, or null for a member
    int32_t inUse;     // 1 while open, 0 when free
    int32_t base;      // 0 for a loose file, the member's data offset for a member
    int32_t position;  // bytes read or skipped so far, relative to the file or member
    int32_t member;    // directory index of the member, -1 for a loose file (for its size)
};

struct GRPState {
    int open;                        // 1 while an archive is open
    FILE* archive;                   // the open archive file
    int64_t archiveSize;             // length of the archive file in bytes
    int32_t memberCount;             // n
    GRPEntry* directory;             // n entries as read
    int32_t* offsets;                // n data offsets, computed at open
    char path[GRP_MAX_PATH];         // path the archive was opened with, "" when none is open
    GRPSlot slots[MAX_OPEN_FILES];   // the handles GRPFile_FileOpen gives out
    char error[GRP_ERROR_SIZE];      // reason of the last failed open, "" after a success
};

// An archive read and checked, not yet the open one.
struct GRPArchive {
    FILE* file;            // the archive file
    int64_t size;          // its length in bytes
    int32_t memberCount;   // n
    GRPEntry* directory;   // n entries as read
    int32_t* offsets;      // n data offsets
};

GRPState grpState;

__attribute__((format(printf, 1, 2))) void GRPFile_ErrorSet(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(grpState.error, sizeof grpState.error, format, args);
    va_end(args);
}

// Opens a regular file for binary reading; null for anything else (missing, directory, FIFO, device).
FILE* GRPFile_RegularFileOpen(const char* path, int64_t* size) {
    FILE* file = nullptr;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            int flags = fcntl(fd, F_GETFL);
            if (flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1) {
                file = fdopen(fd, "rb");
            }
            if (file != nullptr && size != nullptr) *size = static_cast<int64_t>(info.st_size);
        }
        if (file == nullptr) close(fd);
    }
    return file;
}

// Loose files are looked up only for plain names, so names from outside data cannot pick a path.
int GRPFile_IsPlainName(const char* name) {
    return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strstr(name, "..") == nullptr;
}

// A member name is data from the file. Only one that can stand as a plain file name in the
// working folder is listed: not empty, printable characters only, no '/', '\\' or "..".
int GRPFile_MemberNameSafe(const char* field, size_t length) {
    int safe = length > 0 ? 1 : 0;
    for (size_t i = 0; safe && i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        safe = c >= 0x20 && c < 0x7F && c != '/' && c != '\\' && !(c == '.' && i + 1 < length && field[i + 1] == '.');
    }
    return safe;
}

size_t GRPFile_MemberNameLength(const char* field) {
    size_t length = 0;
    while (length < GRP_NAME_SIZE && field[length] != '\0') ++length;
    return length;
}

int GRPFile_SlotIsOpen(int slot) {
    return slot >= 0 && slot < MAX_OPEN_FILES && grpState.slots[slot].inUse != 0;
}

int32_t GRPFile_Saturate(int64_t value) {
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return static_cast<int32_t>(value);
}

// Reads the count, directory and offsets of the archive at the start of `file` into archive;
// 1 when sound, else 0 with the reason set and nothing allocated.
int GRPFile_DirectoryRead(FILE* file, int64_t fileSize, const char* path, GRPArchive* archive) {
    int ok = 0;
    unsigned char header[GRP_HEADER_SIZE];
    int32_t count = -1;
    if (fileSize >= GRP_HEADER_SIZE && std::fread(header, 1, sizeof header, file) == sizeof header) {
        Reader reader = Reader_Make(header, sizeof header);
        Reader_Skip(&reader, GRP_SIGNATURE_SIZE);
        Reader_I32(&reader, &count);
    }
    // The directory must lie inside the file; this also bounds the allocation by the file's size.
    if (fileSize < GRP_HEADER_SIZE) {
        GRPFile_ErrorSet("%s is not a GRP archive: %lld bytes are too few for its header", path,
                         static_cast<long long>(fileSize));
    } else if (count < 0 || static_cast<int64_t>(count) * GRP_ENTRY_SIZE > fileSize - GRP_HEADER_SIZE) {
        GRPFile_ErrorSet("%s is not a GRP archive: a directory of %d entries does not fit in the file", path,
                         static_cast<int>(count));
    } else {
        size_t directoryBytes = static_cast<size_t>(count) * GRP_ENTRY_SIZE;
        unsigned char* raw = static_cast<unsigned char*>(std::malloc(directoryBytes > 0 ? directoryBytes : 1));
        GRPEntry* directory = static_cast<GRPEntry*>(std::malloc(sizeof(GRPEntry) * (count > 0 ? count : 1)));
        int32_t* offsets = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * (count > 0 ? count : 1)));
        ok = raw != nullptr && directory != nullptr && offsets != nullptr &&
             std::fread(raw, 1, directoryBytes, file) == directoryBytes;
        if (!ok) GRPFile_ErrorSet("%s: the directory cannot be read", path);
        Reader reader = Reader_Make(raw, directoryBytes);
        int64_t offset = static_cast<int64_t>(count + 1) * GRP_ENTRY_SIZE;
        for (int32_t i = 0; ok && i < count; ++i) {
            Reader_Bytes(&reader, directory[i].name, GRP_NAME_SIZE);
            Reader_I32(&reader, &directory[i].size);
            // Offsets are 32-bit: negative sizes and data beyond 2 GiB make the archive unsound.
            ok = Reader_Ok(&reader) && directory[i].size >= 0 && offset <= INT32_MAX;
            if (!ok) GRPFile_ErrorSet("%s is not a GRP archive: member %d has an unusable size or offset", path, i);
            offsets[i] = static_cast<int32_t>(offset);
            offset += directory[i].size;
        }
        std::free(raw);
        if (ok) {
            archive->memberCount = count;
            archive->directory = directory;
            archive->offsets = offsets;
        } else {
            std::free(directory);
            std::free(offsets);
        }
    }
    return ok;
}

// Opens and checks the archive at path without touching the open one; 1 with archive filled,
// else 0 with the reason set.
int GRPFile_ArchiveRead(const char* path, GRPArchive* archive) {
    int ok = 0;
    *archive = GRPArchive{};
    if (path == nullptr || path[0] == '\0') {
        GRPFile_ErrorSet("no archive path given");
    } else if (std::strlen(path) >= GRP_MAX_PATH) {
        GRPFile_ErrorSet("the archive path is longer than %d bytes", GRP_MAX_PATH - 1);
    } else {
        int64_t size = 0;
        errno = 0;
        FILE* file = GRPFile_RegularFileOpen(path, &size);
        if (file == nullptr) {
            struct stat info;
            if (errno == 0 && stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
                GRPFile_ErrorSet("%s is not a regular file", path);
            } else {
                GRPFile_ErrorSet("cannot open %s: %s", path, std::strerror(errno != 0 ? errno : ENOENT));
            }
        } else if (GRPFile_DirectoryRead(file, size, path, archive)) {
            archive->file = file;
            archive->size = size;
            ok = 1;
        } else {
            std::fclose(file);
        }
    }
    return ok;
}

// Makes a checked archive the open one (none may be open).
void GRPFile_ArchiveInstall(const GRPArchive* archive, const char* path) {
    grpState.archive = archive->file;
    grpState.archiveSize = archive->size;
    grpState.memberCount = archive->memberCount;
    grpState.directory = archive->directory;
    grpState.offsets = archive->offsets;
    std::strcpy(grpState.path, path);
    grpState.open = 1;
    grpState.error[0] = '\0';
}

}  // namespace

void GRPFile_Init() {
    // An archive still open is closed, so marking none open leaks nothing and empties the path.
    GRPFile_Close();
    for (int i = 0; i < MAX_OPEN_FILES; ++i) {
        GRPSlot* slot = &grpState.slots[i];
        if (slot->looseFile != nullptr) std::fclose(slot->looseFile);
        slot->looseFile = nullptr;
        slot->inUse = 0;
        slot->base = 0;
        slot->position = 0;
        slot->member = 0;
    }
    grpState.open = 0;
}

void GRPFile_DeInit() {
    GRPFile_Close();
    grpState.open = 0;
}

int GRPFile_Open(const char* path) {
    int result = 0;
    // The path is copied before closing: it may be the stored path (GRPFile_PathGet), which
    // closing empties.
    char requested[GRP_MAX_PATH];
    requested[0] = '\0';
    if (path != nullptr && std::strlen(path) < GRP_MAX_PATH) std::strcpy(requested, path);
    GRPFile_Close();
    GRPArchive archive;
    if (path != nullptr && std::strlen(path) >= GRP_MAX_PATH) {
        GRPFile_ErrorSet("the archive path is longer than %d bytes", GRP_MAX_PATH - 1);
    } else if (GRPFile_ArchiveRead(requested, &archive)) {
        GRPFile_ArchiveInstall(&archive, requested);
        result = 1;
    }
    return result;
}

int GRPFile_OpenKeep(const char* path) {
    int result = 0;
    char requested[GRP_MAX_PATH];
    requested[0] = '\0';
    if (path != nullptr && std::strlen(path) < GRP_MAX_PATH) std::strcpy(requested, path);
    GRPArchive archive;
    if (path != nullptr && std::strlen(path) >= GRP_MAX_PATH) {
        GRPFile_ErrorSet("the archive path is longer than %d bytes", GRP_MAX_PATH - 1);
    } else if (GRPFile_ArchiveRead(requested, &archive)) {
        GRPFile_Close();
        GRPFile_ArchiveInstall(&archive, requested);
        result = 1;
    }
    return result;
}

void GRPFile_Close() {
    if (grpState.open) {
        std::free(grpState.directory);
        std::free(grpState.offsets);
        std::fclose(grpState.archive);
        grpState.directory = nullptr;
        grpState.offsets = nullptr;
        grpState.archive = nullptr;
        grpState.archiveSize = 0;
        grpState.memberCount = 0;
        grpState.path[0] = '\0';
        grpState.open = 0;
    }
}

char* GRPFile_PathGet() { return grpState.path; }

const char* GRPFile_ErrorGet() { return grpState.error; }

int GRPFile_FileOpen(const char* name) {
    int result = -1;
    if (grpState.open && name != nullptr) {
        FILE* loose = GRPFile_IsPlainName(name) ? GRPFile_RegularFileOpen(name, nullptr) : nullptr;
        int member = -1;
        for (int32_t i = 0; loose == nullptr && member < 0 && i < grpState.memberCount; ++i) {
            if (std::strncmp(name, grpState.directory[i].name, GRP_NAME_SIZE) == 0) member = i;
        }
        if (loose != nullptr || member >= 0) {
            for (int i = 0; result < 0 && i < MAX_OPEN_FILES; ++i) {
                if (!grpState.slots[i].inUse) result = i;
            }
            if (result >= 0) {
                GRPSlot* slot = &grpState.slots[result];
                slot->looseFile = loose;
                slot->inUse = 1;
                slot->base = loose != nullptr ? 0 : grpState.offsets[member];
                slot->member = loose != nullptr ? -1 : member;
            } else if (loose != nullptr) {
                std::fclose(loose);
            }
        }
    }
    return result;
}

int GRPFile_FileRead(int slot, void* buffer, int size) {
    int result = 2;
    if (grpState.open) {
        result = 1;
        if (GRPFile_SlotIsOpen(slot)) {
            GRPSlot* s = &grpState.slots[slot];
            FILE* file = s->looseFile != nullptr ? s->looseFile : grpState.archive;
            int64_t at = static_cast<int64_t>(s->base) + s->position;
            // A position before the start delivers nothing; past the end fread delivers nothing.
            if (size > 0 && buffer != nullptr && at >= 0 && fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0) {
                size_t got = std::fread(buffer, 1, static_cast<size_t>(size), file);
                (void)got;  // short reads are not reported: the rest of the buffer stays as it was
            }
            if (size > 0) s->position = GRPFile_Saturate(static_cast<int64_t>(s->position) + size);
            result = 0;
        }
    }
    return result;
}

void GRPFile_FileSeek(int slot, int delta) {
    if (grpState.open && GRPFile_SlotIsOpen(slot)) {
        GRPSlot* s = &grpState.slots[slot];
        s->position = GRPFile_Saturate(static_cast<int64_t>(s->position) + delta);
    }
}

void GRPFile_FileClose(int slot) {
    if (grpState.open && GRPFile_SlotIsOpen(slot)) {
        GRPSlot* s = &grpState.slots[slot];
        if (s->looseFile != nullptr) std::fclose(s->looseFile);
        s->looseFile = nullptr;
        s->inUse = 0;
        s->base = 0;
        s->position = 0;
        s->member = 0;
    }
}

int GRPFile_FileEnum(const char* extension, int max, char* names) {
    int count = 0;
    if (grpState.open && extension != nullptr && names != nullptr && max > 0) {
        size_t extensionLength = std::strlen(extension);
        for (int32_t i = 0; count < max && i < grpState.memberCount; ++i) {
            const char* field = grpState.directory[i].name;
            size_t length = GRPFile_MemberNameLength(field);
            const char* dot = static_cast<const char*>(std::memchr(field, '.', length));
            if (dot != nullptr && GRPFile_MemberNameSafe(field, length)) {
                size_t tailLength = length - static_cast<size_t>(dot + 1 - field);
                if (tailLength == extensionLength && std::memcmp(dot + 1, extension, tailLength) == 0) {
                    std::memcpy(names + static_cast<size_t>(count) * GRP_NAME_SIZE, field, GRP_NAME_SIZE);
                    ++count;
                }
            }
        }
    }
    return count;
}

int GRPFile_FileFind(const char* name, int max, char* names) {
    int count = 0;
    if (grpState.open && name != nullptr && names != nullptr && max > 0) {
        for (int32_t i = 0; count < max && i < grpState.memberCount; ++i) {
            const char* field = grpState.directory[i].name;
            if (GRPFile_MemberNameSafe(field, GRPFile_MemberNameLength(field)) &&
                strncasecmp(name, field, GRP_NAME_SIZE) == 0) {
                std::memcpy(names + static_cast<size_t>(count) * GRP_NAME_SIZE, field, GRP_NAME_SIZE);
                ++count;
            }
        }
    }
    return count;
}

int GRPFile_FileSizeGet(int slot) {
    int64_t size = -1;
    if (grpState.open && GRPFile_SlotIsOpen(slot)) {
        GRPSlot* s = &grpState.slots[slot];
        if (s->looseFile != nullptr) {
            struct stat info;
            size = fstat(fileno(s->looseFile), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
        } else {
            int32_t declared = s->member >= 0 && s->member < grpState.memberCount ? grpState.directory[s->member].size : 0;
            int64_t available = grpState.archiveSize - s->base;
            size = declared < available ? declared : available;
            if (size < 0) size = 0;
        }
        if (size > INT32_MAX) size = INT32_MAX;
    }
    return static_cast<int>(size);
}

int GRPFile_FileLoad(const char* name, int maxSize, unsigned char** data, int* size) {
    int ok = 0;
    *data = nullptr;
    *size = 0;
    int slot = GRPFile_FileOpen(name);
    if (slot >= 0) {
        int length = GRPFile_FileSizeGet(slot);
        if (length >= 0 && length <= maxSize) {
            unsigned char* bytes = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
            if (bytes != nullptr) {
                GRPFile_FileRead(slot, bytes, length);
                *data = bytes;
                *size = length;
                ok = 1;
            }
        }
        GRPFile_FileClose(slot);
    }
    return ok;
}
