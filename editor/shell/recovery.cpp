// Crash recovery: the copy of a modified map beside morvane.cfg, its removal, the offer at
// start-up, and the termination signals.
#include "shell/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "morvane/mapfile.h"
#include "shell/app.h"
#include "shell/config.h"
#include "shell/file.h"
#include "shell/history.h"
#include "shell/timer.h"
#include "shell/window.h"

namespace {

constexpr const char* LEVEL_EXTENSION = ".map";
constexpr const char* NAME_EXTENSION = ".name";
constexpr const char* TEMPORARY_EXTENSION = ".tmp";
// First line of a name file; the second is "named 0" or "named 1", the rest is the name.
constexpr const char* NAME_HEADER = "morvane recovery 1\n";
constexpr size_t NAME_FILE_MAX = 1 << 20;  // a longer name file is not ours

struct RecoveryState {
    int written;       // a copy was written in this run
    double lastWrite;  // timer reading of that write, seconds
    int reported;      // a failed write was reported (until one succeeds)
    int exiting;       // the signal exit ran
};

RecoveryState recovery;

volatile sig_atomic_t signalCaught;  // written by the handler only

void SignalNote(int number) { signalCaught = number; }

// A copy left behind: the process that wrote it, and what its name file says.
struct LeftCopy {
    long pid;
    std::string name;
    int named;
};

// Writes text to path through a temporary file beside it, flushed to disk, then renamed over
// it. 1 on success; on failure the old file is intact and the temporary one gone.
int TextReplace(const std::string& path, const std::string& text) {
    int ok = 0;
    const std::string temporary = path + TEMPORARY_EXTENSION;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        int flushed = done == text.size() && fsync(fd) == 0;
        int closed = close(fd) == 0;
        ok = flushed && closed && rename(temporary.c_str(), path.c_str()) == 0;
        if (!ok) unlink(temporary.c_str());
    }
    return ok;
}

// The whole file, at most NAME_FILE_MAX bytes; 1 when read.
int TextRead(const std::string& path, std::string* text) {
    int ok = 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f != nullptr) {
        char buffer[4096];
        size_t n = 0;
        text->clear();
        while (text->size() <= NAME_FILE_MAX && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            text->append(buffer, n);
        }
        ok = !std::ferror(f) && text->size() <= NAME_FILE_MAX;
        std::fclose(f);
    }
    return ok;
}

int RegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
}

// A process of that number runs (it may be another program that took a dead one's number; its
// copy then waits until that one ends too).
int ProcessRuns(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) ? 1 : 0; }

// The process number of a name file's name "PID.name", 0 when the name is not one.
long NameFilePid(const char* entry) {
    char* end = nullptr;
    long pid = std::strtol(entry, &end, 10);
    int digits = end != entry && entry[0] >= '0' && entry[0] <= '9';
    return digits && pid > 0 && std::strcmp(end, NAME_EXTENSION) == 0 ? pid : 0;
}

// Reads a copy's name file; 1 when it is ours and its level is there.
int CopyRead(long pid, LeftCopy* copy) {
    int ok = 0;
    std::string text;
    const size_t header = std::strlen(NAME_HEADER);
    if (RegularFile(Recovery_LevelPathGet(pid)) && TextRead(Recovery_NamePathGet(pid), &text) &&
        text.compare(0, header, NAME_HEADER) == 0) {
        const std::string flag = text.substr(header, 8);
        if (flag == "named 0\n" || flag == "named 1\n") {
            copy->pid = pid;
            copy->named = flag[6] == '1' ? 1 : 0;
            copy->name = text.substr(header + 8);
            ok = !copy->name.empty();
        }
    }
    return ok;
}

void CopyRemove(long pid) {
    // The level first: a name without its level is no copy.
    unlink(Recovery_LevelPathGet(pid).c_str());
    unlink(Recovery_NamePathGet(pid).c_str());
    unlink((Recovery_NamePathGet(pid) + TEMPORARY_EXTENSION).c_str());
    rmdir(Recovery_FolderGet().c_str());  // only once empty
}

// Copies whose process no longer runs, in the order of their process numbers. Pieces of a copy
// that never completed (a name without its level) are removed on the way.
std::vector<LeftCopy> CopiesLeftBehind() {
    std::vector<LeftCopy> copies;
    DIR* dir = opendir(Recovery_FolderGet().c_str());
    if (dir != nullptr) {
        std::vector<long> pids;
        for (struct dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir)) {
            long pid = NameFilePid(entry->d_name);
            if (pid != 0 && pid != static_cast<long>(getpid()) && !ProcessRuns(pid)) pids.push_back(pid);
        }
        closedir(dir);
        std::sort(pids.begin(), pids.end());
        for (long pid : pids) {
            LeftCopy copy;
            if (CopyRead(pid, &copy)) {
                copies.push_back(copy);
            } else if (!RegularFile(Recovery_LevelPathGet(pid))) {
                CopyRemove(pid);
            }
        }
    }
    return copies;
}

// Loads a copy under its own name, modified, and makes it this process's copy. 1 when loaded;
// a copy that cannot be loaded is reported (by File_MapLoad) and removed, not offered again.
int Restore(const LeftCopy& copy) {
    int ok = File_MapLoad(Recovery_LevelPathGet(copy.pid));
    if (ok) {
        File_NameSet(copy.name, copy.named);
        // Modified, and no undo leads back to a saved level: the copy was never saved.
        App_HistorySavedForget();
        // Ours from now on: written again at once, and the old copy goes once ours is safe.
        if (Recovery_Write()) CopyRemove(copy.pid);
        recovery.written = 1;
        recovery.lastWrite = Timer_SecondsGet();
    } else {
        CopyRemove(copy.pid);
    }
    return ok;
}

}  // namespace

std::string Recovery_FolderGet() {
    const std::string& config = Config_PathGet();
    size_t slash = config.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : config.substr(0, slash + 1);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + RECOVERY_FOLDER;
}

std::string Recovery_LevelPathGet(long pid) { return Recovery_FolderGet() + "/" + std::to_string(pid) + LEVEL_EXTENSION; }

std::string Recovery_NamePathGet(long pid) { return Recovery_FolderGet() + "/" + std::to_string(pid) + NAME_EXTENSION; }

int Recovery_Write() {
    const long pid = static_cast<long>(getpid());
    std::string folder = Recovery_FolderGet();
    int ok = mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
    std::string reason = ok ? "" : std::strerror(errno);
    if (ok) {
        std::string text = std::string(NAME_HEADER) + "named " + (File_NamedGet() ? "1" : "0") + "\n" + File_NameGet();
        ok = TextReplace(Recovery_NamePathGet(pid), text);
        if (!ok) reason = std::strerror(errno);
    }
    if (ok) {
        ok = MAPFile_SaveMAP(Recovery_LevelPathGet(pid).c_str());
        if (!ok) reason = MAPFile_ErrorGet();
    }
    if (!ok && !recovery.reported) {
        std::fprintf(stderr, "morvane: cannot write the recovery copy in %s: %s\n", folder.c_str(), reason.c_str());
    }
    recovery.reported = !ok;
    return ok;
}

void Recovery_Remove() { CopyRemove(static_cast<long>(getpid())); }

int Recovery_StartUp() {
    recovery = RecoveryState{};
    int restored = 0;
    std::vector<LeftCopy> copies = CopiesLeftBehind();
    for (size_t i = 0; i < copies.size() && !restored; ++i) {
        int answer = Window_MessageBox("Restore the unsaved changes to " + copies[i].name + "?", "Morvane",
                                       MESSAGE_QUESTION_YN);
        if (answer == ANSWER_YES) {
            restored = Restore(copies[i]);
        } else if (answer == ANSWER_NO) {
            CopyRemove(copies[i].pid);
        }
    }
    return restored;
}

void Recovery_FrameTick(double now) {
    if (App_ModifiedGet() && (!recovery.written || now - recovery.lastWrite >= RECOVERY_INTERVAL_SECONDS)) {
        // A failed write is tried again after the same interval, not in every frame.
        Recovery_Write();
        recovery.written = 1;
        recovery.lastWrite = now;
    }
}

void Recovery_SignalsInstall() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SignalNote;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int Recovery_SignalCaught() { return signalCaught; }

void Recovery_SignalExit() {
    if (!recovery.exiting) {
        recovery.exiting = 1;
        int number = signalCaught;
        if (App_RunningGet() && App_ModifiedGet()) Recovery_Write();
        if (App_RunningGet() && !App_ModalActiveGet()) {
            App_ShutDown();
            Window_MainClose();
        } else {
            if (App_RunningGet()) Config_Save();
            std::_Exit(128 + number);
        }
    }
}
