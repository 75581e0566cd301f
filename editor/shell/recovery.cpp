// Crash recovery: the copy of a modified map beside morvane.cfg, its removal, the offer at
// start-up, and the termination signals.
#include "shell/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <semaphore.h>  // the signal handler wakes the watchdog (sem_post may be called there)
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "editmode/editmode.h"
#include "editmode/paste.h"
#include "morvane/filereplace.h"
#include "morvane/mapfile.h"
#include "shell/app.h"
#include "shell/config.h"
#include "shell/file.h"
#include "model/step.h"
#include "shell/timer.h"
#include "model/window.h"
#include "model/model.h"
#include "model/session.h"

namespace {

constexpr const char* LEVEL_EXTENSION = ".map";
constexpr const char* NAME_EXTENSION = ".name";
constexpr size_t RECOVERY_ERROR_MAX = 512;  // room for the reason a copy could not be written
// First line of a name file; the second is "named 0" or "named 1", the rest is the name.
constexpr const char* NAME_HEADER = "morvane recovery 1\n";
constexpr off_t NAME_FILE_MAX = 1 << 20;  // a longer name file is not ours
constexpr mode_t FOLDER_MODE = 0700;      // the folder as it is made
constexpr mode_t COPY_UMASK = 077;        // copies are written 0600
// After a signal, how long the main loop is given to write the copy and end before the
// watchdog does it (its loop may be blocked), and how much longer a copy being written gets.
constexpr double SIGNAL_GRACE_SECONDS = 3.0;
constexpr double SIGNAL_WRITE_GRACE_SECONDS = 10.0;
constexpr int WATCHDOG_POLL_MILLISECONDS = 20;
// A copy left under this process's own number is moved to a number no process can have: at
// least the system's largest process number plus one (this default when it cannot be read).
constexpr long PID_MAX_FALLBACK = 4194304;
constexpr int MOVE_ASIDE_ATTEMPTS = 1000;

// Stages of the exit after a termination signal, shared by the main thread and the watchdog:
// whoever moves it from NONE to WRITING writes the copy.
constexpr int EXIT_NONE = 0;     // no exit started
constexpr int EXIT_WRITING = 1;  // the copy is being written
constexpr int EXIT_WRITTEN = 2;  // written (or nothing to write): the shut-down runs

struct RecoveryState {
    int written;            // a copy was written since the map was last saved, loaded or made new
    double lastWrite;       // timer reading of that write, seconds
    int reported;           // a failed write was reported (until one succeeds)
    int refusedSaid;        // a folder that cannot hold copies was reported (once a run)
    int sharedRefusedSaid;  // the shared folder's refusal was reported (once a run)
};

RecoveryState recovery;

volatile sig_atomic_t signalCaught;   // written by the handler only
std::atomic<int> exitStage{EXIT_NONE};
sem_t watchdogWake;                   // posted by the handler
std::atomic<int> watchdogStarted{0};

void SignalNote(int number) {
    signalCaught = number;
    if (watchdogStarted.load()) sem_post(&watchdogWake);
}

// A copy left behind: the process that wrote it, and what its name file says.
struct LeftCopy {
    std::string folder;  // where it lies
    long pid;
    std::string name;
    int named;
};

// What keeps a folder from holding copies, "" when nothing: it must be a directory (not a link)
// of this user that neither group nor others may write, so nobody else can plant a file or a
// link in it.
std::string FolderFault(const struct stat& info) {
    std::string fault;
    if (!S_ISDIR(info.st_mode)) {
        fault = "is not a folder";
    } else if (info.st_uid != geteuid()) {
        fault = "belongs to another user";
    } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        fault = "may be written by other users";
    }
    return fault;
}

// The folder beside morvane.cfg that everyone's copies share by default.
std::string SharedFolderGet() {
    const std::string& config = Config_PathGet();
    size_t slash = config.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : config.substr(0, slash + 1);
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + RECOVERY_FOLDER;
}

// This user's own folder beside it, used when others could write the shared one.
std::string OwnFolderGet() { return SharedFolderGet() + "-" + std::to_string(static_cast<long>(geteuid())); }

// Checks the folder Recovery_FolderGet names and, when asked, makes it (0700) if it is missing.
// 1 when it may hold copies. Why the shared folder is passed by, or why none is used, is said
// once a run on standard error.
int FolderReady(int make) {
    const std::string shared = SharedFolderGet();
    const std::string folder = Recovery_FolderGet();
    struct stat info;
    std::string sharedFault;
    if (folder != shared && lstat(shared.c_str(), &info) == 0) sharedFault = FolderFault(info);
    if (make && mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST) return 0;
    const int exists = lstat(folder.c_str(), &info) == 0;
    const std::string fault = exists ? FolderFault(info) : std::string();
    if (!fault.empty() && !recovery.refusedSaid) {
        recovery.refusedSaid = 1;
        const std::string before = sharedFault.empty() ? "" : shared + " " + sharedFault + " and ";
        std::fprintf(stderr, "morvane: %s%s %s, so no recovery copy is kept or offered in this run\n", before.c_str(),
                     folder.c_str(), fault.c_str());
    } else if (exists && fault.empty() && !sharedFault.empty() && !recovery.sharedRefusedSaid) {
        recovery.sharedRefusedSaid = 1;
        std::fprintf(stderr, "morvane: %s %s, so recovery copies are kept in %s instead\n", shared.c_str(),
                     sharedFault.c_str(), folder.c_str());
    }
    return exists && fault.empty() ? 1 : 0;
}

// A regular file of this user, not a link; its size in *size.
int OwnFile(const std::string& path, off_t* size) {
    struct stat info;
    int own = lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() ? 1 : 0;
    if (own && size != nullptr) *size = info.st_size;
    return own;
}

// The whole of a name file: opened without blocking or following a link, and read only when
// it is a regular file of this user of at most NAME_FILE_MAX bytes. 1 when read.
int TextRead(const std::string& path, std::string* text) {
    int ok = 0;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat info;
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        info.st_size <= NAME_FILE_MAX) {
        char buffer[4096];
        ssize_t n = 0;
        ok = 1;
        text->clear();
        while (ok && (n = read(fd, buffer, sizeof buffer)) != 0) {
            if (n > 0) {
                text->append(buffer, static_cast<size_t>(n));
                ok = text->size() <= static_cast<size_t>(NAME_FILE_MAX);
            } else if (errno != EINTR) {
                ok = 0;
            }
        }
    }
    if (fd >= 0) close(fd);
    return ok;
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

// A process's copy in a folder: its level and its name file.
std::string CopyLevelPath(const std::string& folder, long pid) {
    return folder + "/" + std::to_string(pid) + LEVEL_EXTENSION;
}
std::string CopyNamePath(const std::string& folder, long pid) {
    return folder + "/" + std::to_string(pid) + NAME_EXTENSION;
}

// The folders that may hold this user's copies now, each only while it is a private folder of
// this user: the user's own (see Recovery_FolderGet) and the shared one. Copies written while one
// was in use stay findable after the other one comes or goes.
std::vector<std::string> CopyFoldersGet() {
    std::vector<std::string> folders;
    const std::string shared = SharedFolderGet();
    for (const std::string& folder : {OwnFolderGet(), shared}) {
        struct stat info;
        if (lstat(folder.c_str(), &info) == 0 && FolderFault(info).empty()) folders.push_back(folder);
    }
    return folders;
}

// Reads a copy's name file; 1 when it is ours and its level is there.
int CopyRead(const std::string& folder, long pid, LeftCopy* copy) {
    int ok = 0;
    std::string text;
    const size_t header = std::strlen(NAME_HEADER);
    if (OwnFile(CopyLevelPath(folder, pid), nullptr) && TextRead(CopyNamePath(folder, pid), &text) &&
        text.compare(0, header, NAME_HEADER) == 0) {
        const std::string flag = text.substr(header, 8);
        if (flag == "named 0\n" || flag == "named 1\n") {
            copy->folder = folder;
            copy->pid = pid;
            copy->named = flag[6] == '1' ? 1 : 0;
            copy->name = text.substr(header + 8);
            ok = !copy->name.empty();
        }
    }
    return ok;
}

// Removes a process's copy in a folder of CopyFoldersGet and what its writes left (temporary
// files, all named "PID."...), then the folder once empty.
void CopyRemove(const std::string& folder, long pid) {
    // The level first: a name without its level is no copy.
    unlink(CopyLevelPath(folder, pid).c_str());
    unlink(CopyNamePath(folder, pid).c_str());
    const std::string prefix = std::to_string(pid) + ".";
    DIR* dir = opendir(folder.c_str());
    for (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr; entry != nullptr; entry = readdir(dir)) {
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0 && lstat(path.c_str(), &info) == 0 &&
            !S_ISDIR(info.st_mode)) {
            unlink(path.c_str());
        }
    }
    if (dir != nullptr) closedir(dir);
    rmdir(folder.c_str());  // only once empty
}

// Copies whose process no longer runs, in the order of their process numbers. When tidy,
// pieces of a copy that never completed (a name without its level) are removed on the way.
std::vector<LeftCopy> CopiesLeftBehind(int tidy) {
    std::vector<LeftCopy> copies;
    FolderReady(0);  // says why a folder is passed by
    std::vector<std::pair<long, std::string>> found;  // process number, folder
    for (const std::string& folder : CopyFoldersGet()) {
        DIR* dir = opendir(folder.c_str());
        for (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr; entry != nullptr; entry = readdir(dir)) {
            long pid = NameFilePid(entry->d_name);
            if (pid != 0 && pid != static_cast<long>(getpid()) && !ProcessRuns(pid)) found.push_back({pid, folder});
        }
        if (dir != nullptr) closedir(dir);
    }
    std::sort(found.begin(), found.end());
    for (const auto& [pid, folder] : found) {
        LeftCopy copy;
        struct stat info;
        if (CopyRead(folder, pid, &copy)) {
            copies.push_back(copy);
        } else if (tidy && lstat(CopyLevelPath(folder, pid).c_str(), &info) != 0 &&
                   OwnFile(CopyNamePath(folder, pid), nullptr)) {
            CopyRemove(folder, pid);
        }
    }
    return copies;
}

// The largest process number the system gives out.
long PidMaxGet() {
    long pidMax = PID_MAX_FALLBACK;
    FILE* f = std::fopen("/proc/sys/kernel/pid_max", "r");
    if (f != nullptr) {
        long read = 0;
        if (std::fscanf(f, "%ld", &read) == 1 && read > 0) pidMax = read;
        std::fclose(f);
    }
    return pidMax;
}

// A copy named after this process's number was left by an earlier process that had the same
// number (a restart in a fresh container, after a reboot): this process has written nothing yet.
// It is moved to a free number that no process can have, so that it is offered like any other
// and this process's own copy neither overwrites nor removes it.
void OwnNumberCopyMoveAside() {
    const long self = static_cast<long>(getpid());
    for (const std::string& folder : CopyFoldersGet()) {
        struct stat info;
        if (OwnFile(CopyNamePath(folder, self), nullptr) && lstat(CopyLevelPath(folder, self).c_str(), &info) == 0) {
            const long first = PidMaxGet() + 1;
            int moved = 0;
            for (long n = first; !moved && n < first + MOVE_ASIDE_ATTEMPTS; ++n) {
                const std::string level = CopyLevelPath(folder, n);
                const std::string name = CopyNamePath(folder, n);
                if (lstat(name.c_str(), &info) != 0 && lstat(level.c_str(), &info) != 0) {
                    // The level first: a name without its level would be taken for an unfinished copy.
                    if (rename(CopyLevelPath(folder, self).c_str(), level.c_str()) == 0) {
                        rename(CopyNamePath(folder, self).c_str(), name.c_str());
                    }
                    moved = 1;
                }
            }
        }
    }
}

// Writes the copy once after a signal, by whichever thread gets there first; 1 when this call
// wrote it (or found nothing to write), 0 when another one has it in hand.
int SignalCopyWrite() {
    int expected = EXIT_NONE;
    int mine = exitStage.compare_exchange_strong(expected, EXIT_WRITING) ? 1 : 0;
    if (mine) {
        if (App_RunningGet() && Model_ModifiedGet()) Recovery_Write();
        exitStage.store(EXIT_WRITTEN);
    }
    return mine;
}

// Waits until the exit reaches at least stage, at most seconds; 1 when it did.
int ExitStageWait(int stage, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (exitStage.load() < stage && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(WATCHDOG_POLL_MILLISECONDS));
    }
    return exitStage.load() >= stage ? 1 : 0;
}

// The watchdog thread: once a signal came, the main loop has SIGNAL_GRACE_SECONDS to end the
// program. A loop that is blocked (a display gone away, a file that never answers) cannot, so
// the watchdog writes the copy itself and ends the process. The main thread is stuck then and
// changes no record while the copy is read from the world.
void WatchdogRun() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    while (sem_wait(&watchdogWake) != 0 && errno == EINTR) {
    }
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(SIGNAL_GRACE_SECONDS)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(WATCHDOG_POLL_MILLISECONDS));
    }
    if (SignalCopyWrite()) {
        if (App_RunningGet()) Config_Save();
    } else {
        ExitStageWait(EXIT_WRITTEN, SIGNAL_WRITE_GRACE_SECONDS);
    }
    std::fprintf(stderr, "morvane: ended by signal %d while the program did not respond\n",
                 static_cast<int>(signalCaught));
    std::_Exit(128 + signalCaught);
}

// Loads a copy under its own name, modified, and makes it this process's copy. 1 when loaded;
// a copy that cannot be loaded is reported (by File_MapLoad) and removed, not offered again.
int Restore(const LeftCopy& copy) {
    int ok = File_MapLoad(CopyLevelPath(copy.folder, copy.pid));
    if (ok) {
        File_NameSet(copy.name, copy.named);
        // Modified, and no undo leads back to a saved level: the copy was never saved.
        Step_SavedForget();
        // Ours from now on: written again at once, and the old copy goes once ours is safe.
        if (Recovery_Write()) CopyRemove(copy.folder, copy.pid);
        recovery.written = 1;
        recovery.lastWrite = Timer_SecondsGet();
    } else {
        CopyRemove(copy.folder, copy.pid);
    }
    return ok;
}

}  // namespace

std::string Recovery_FolderGet() {
    // The user's own folder once it is there; else the shared one, unless others could write it.
    const std::string shared = SharedFolderGet();
    const std::string own = OwnFolderGet();
    struct stat info;
    const int ownReady = lstat(own.c_str(), &info) == 0 && FolderFault(info).empty();
    const int sharedUsable = lstat(shared.c_str(), &info) != 0 || FolderFault(info).empty();
    return ownReady || !sharedUsable ? own : shared;
}

std::string Recovery_LevelPathGet(long pid) { return CopyLevelPath(Recovery_FolderGet(), pid); }

std::string Recovery_NamePathGet(long pid) { return CopyNamePath(Recovery_FolderGet(), pid); }

int Recovery_Write() {
    const long pid = static_cast<long>(getpid());
    std::string folder = Recovery_FolderGet();
    errno = 0;
    int ok = FolderReady(1);
    std::string reason = ok ? "" : errno != 0 ? std::strerror(errno) : "the folder cannot be used";
    if (ok) {
        std::string text = std::string(NAME_HEADER) + "named " + (File_NamedGet() ? "1" : "0") + "\n" + File_NameGet();
        // Written 0600 through a temporary file made under this mask; whatever else holds the
        // name (a link, a file of another user) goes first, so the copy is never written through it.
        const std::string name = Recovery_NamePathGet(pid);
        struct stat info;
        if (lstat(name.c_str(), &info) == 0 && !OwnFile(name, nullptr)) unlink(name.c_str());
        char error[RECOVERY_ERROR_MAX];
        const mode_t mask = umask(COPY_UMASK);
        ok = FileReplace_Write(name.c_str(), FILE_REPLACE_TAG_SAVE, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size(), error, sizeof error);
        umask(mask);
        if (!ok) reason = error;
    }
    if (ok) {
        // The level copy is written 0600 like the name: its temporary file is made under this
        // mask, and a replaced copy keeps the mode it has.
        const std::string level = Recovery_LevelPathGet(pid);
        struct stat info;
        if (lstat(level.c_str(), &info) == 0 && !OwnFile(level, nullptr)) unlink(level.c_str());
        const mode_t mask = umask(COPY_UMASK);
        ok = MAPFile_SaveMAP(level.c_str());
        umask(mask);
        if (!ok) reason = MAPFile_ErrorGet();
    }
    if (!ok && !recovery.reported && !recovery.refusedSaid) {
        std::fprintf(stderr, "morvane: cannot write the recovery copy in %s: %s\n", folder.c_str(), reason.c_str());
    }
    recovery.reported = !ok;
    return ok;
}

void Recovery_Remove() {
    for (const std::string& folder : CopyFoldersGet()) CopyRemove(folder, static_cast<long>(getpid()));
    // The first change after this is copied at once, not when the interval since the last copy ends.
    recovery.written = 0;
}

int Recovery_StartUp() {
    const int refusedSaid = recovery.refusedSaid;
    const int sharedRefusedSaid = recovery.sharedRefusedSaid;
    recovery = RecoveryState{};
    recovery.refusedSaid = refusedSaid;
    recovery.sharedRefusedSaid = sharedRefusedSaid;
    if (signalCaught == 0) exitStage.store(EXIT_NONE);
    OwnNumberCopyMoveAside();
    int restored = 0;
    if (Session_UnattendedGet()) {
        // Nobody to ask: the copies stay as they are for a start that can ask.
        std::vector<LeftCopy> copies = CopiesLeftBehind(0);
        for (const LeftCopy& copy : copies) {
            std::fprintf(stderr, "morvane: unsaved changes to %s are kept in %s for a run without --frames\n",
                         copy.name.c_str(), CopyLevelPath(copy.folder, copy.pid).c_str());
        }
    } else {
        std::vector<LeftCopy> copies = CopiesLeftBehind(1);
        for (size_t i = 0; i < copies.size() && !restored; ++i) {
            int answer = Window_MessageBox("Restore the unsaved changes to " + copies[i].name + "?", "Morvane",
                                           MESSAGE_QUESTION_YN);
            if (answer == ANSWER_YES) {
                restored = Restore(copies[i]);
            } else if (answer == ANSWER_NO) {
                CopyRemove(copies[i].folder, copies[i].pid);
            }
        }
    }
    return restored;
}

namespace {

// A group following the pointer (a paste not yet put down, a drag of the selection not yet
// released) is placed unchecked: the level holds a state the user has not made yet.
int GroupFollowing() { return Paste_FollowingGet() || EditMode_GroupDragOpenGet(); }

}  // namespace

void Recovery_FrameTick(double now) {
    if (!Model_ModifiedGet()) {
        // Back to the saved level (a refused drag, an undo to the saved step): a copy written
        // meanwhile holds no unsaved change and must not be offered.
        if (recovery.written) Recovery_Remove();
    } else if (!GroupFollowing() && (!recovery.written || now - recovery.lastWrite >= RECOVERY_INTERVAL_SECONDS)) {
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

void Recovery_WatchdogStart() {
    if (!watchdogStarted.load() && sem_init(&watchdogWake, 0, 0) == 0) {
        std::thread(WatchdogRun).detach();
        watchdogStarted.store(1);
        // A signal noted before the watchdog could be woken.
        if (signalCaught != 0) sem_post(&watchdogWake);
    }
}

int Recovery_SignalCaught() { return signalCaught; }

void Recovery_SignalExit() {
    // The copy holds what the user made: a group following the pointer goes back first.
    if (exitStage.load() == EXIT_NONE) {
        Paste_Cancel();
        EditMode_GroupDragCancel();
    }
    if (SignalCopyWrite()) {
        int number = signalCaught;
        if (App_RunningGet() && !App_ModalActiveGet()) {
            App_ShutDown();
            Window_MainClose();
        } else {
            if (App_RunningGet()) Config_Save();
            std::_Exit(128 + number);
        }
    }
}
