// Crash recovery through the program's logic: when the copy of a modified map is written,
// what removes it, the offer at start-up and its answers, broken and foreign copies, and the
// exit on a termination signal.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "support/app_fixture.h"
#include "morvane/morvane.h"
#include "shell/tables.h"
#include "shell/command.h"
#include "shell/file.h"
#include "shell/recovery.h"
#include "model/model.h"
#include "model/selection.h"
#include "editmode/paste.h"

namespace {

const long SELF = static_cast<long>(getpid());

int Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0 ? 1 : 0; }

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The number of a process that has ended and been reaped.
long DeadPid() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<long>(child);
}

class Recovery : public AppTest {
protected:
    // The world as a save writes it now.
    Bytes WorldBytes() {
        const std::string path = dir.File("world.map");
        EXPECT_EQ(MAPFile_SaveMAP(path.c_str()), 1) << MAPFile_ErrorGet();
        return Fixture_FileRead(path);
    }
    // An edit of the level as the program's edits make one.
    void Edit(int floorStep = 8) {
        Sector_HeightSet(0, SECTOR_FLOOR, Sector_HeightGet(0, SECTOR_FLOOR) + floorStep);
        Model_ModifiedSet(1);
    }
    // This process's copy made into one left behind by a process that has ended.
    long LeaveBehind() {
        long dead = DeadPid();
        EXPECT_EQ(std::rename(Recovery_LevelPathGet(SELF).c_str(), Recovery_LevelPathGet(dead).c_str()), 0);
        EXPECT_EQ(std::rename(Recovery_NamePathGet(SELF).c_str(), Recovery_NamePathGet(dead).c_str()), 0);
        return dead;
    }
    // Runs the program on DEMO1.MAP, edits it, leaves its copy behind and shuts down as a crash
    // would (no normal exit); returns the copy's process number and the edited level's bytes.
    long CrashAfterAnEdit(Bytes* edited, int named = 1) {
        EXPECT_EQ(Start("DEMO1.MAP"), 1);
        if (!named) File_NameSet(FILE_NEW_NAME, 0);  // as a level drawn from nothing
        Edit(24);
        *edited = WorldBytes();
        Recovery_FrameTick(1.0);
        App_ShutDown();
        FakeWindow_Reset();
        return LeaveBehind();
    }
    std::string Question(const std::string& name) { return "Morvane|Restore the unsaved changes to " + name + "?"; }
};

TEST_F(Recovery, AModifiedMapIsCopiedAtItsFirstFrameAndThenAtMostEveryMinute) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    App_Frame();
    EXPECT_FALSE(Exists(Recovery_LevelPathGet(SELF)));  // nothing to keep yet
    Edit();
    App_Frame();
    ASSERT_TRUE(Exists(Recovery_LevelPathGet(SELF)));
    EXPECT_EQ(Recovery_FolderGet(), dir.File("morvane-recovery"));
    const Bytes first = WorldBytes();
    EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(SELF)), first);
    EXPECT_EQ(Fixture_FileRead(Recovery_NamePathGet(SELF)), Text("morvane recovery 1\nnamed 1\nDEMO1.MAP"));

    // The interval runs from the last copy, whatever the frames' timer says in between.
    Recovery_FrameTick(100.0);
    Edit();
    Recovery_FrameTick(159.9);
    EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(SELF)), first);
    Recovery_FrameTick(160.0);
    EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(SELF)), WorldBytes());
}

TEST_F(Recovery, ASaveANewLevelALoadAndANormalExitRemoveTheCopyAndAForcedShutDownKeepsIt) {
    static const struct {
        const char* what;
        void (*act)(FakeWindow*);
        int kept;
    } cases[] = {
        {"save", [](FakeWindow*) { Command_Dispatch(COMMAND_SAVE); }, 0},
        {"new",
         [](FakeWindow* f) {
             f->answers.push_back(ANSWER_NO);
             Command_Dispatch(COMMAND_NEW);
         },
         0},
        {"open from the archive",
         [](FakeWindow* f) {
             f->answers.push_back(ANSWER_NO);
             f->loadMapAnswers.push_back(0);
             Command_Dispatch(COMMAND_OPEN_FROM_GRP);
         },
         0},
        {"exit without saving",
         [](FakeWindow* f) {
             f->answers.push_back(ANSWER_NO);
             Command_Dispatch(COMMAND_EXIT);
         },
         0},
        {"exit cancelled",
         [](FakeWindow* f) {
             f->answers.push_back(ANSWER_CANCEL);
             Command_Dispatch(COMMAND_EXIT);
         },
         1},
        {"shut-down that cannot be refused", [](FakeWindow*) { App_ShutDown(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindow_Reset();
        ASSERT_EQ(Start("DEMO1.MAP"), 1);
        Edit();
        Recovery_FrameTick(1.0);
        ASSERT_TRUE(Exists(Recovery_LevelPathGet(SELF)));
        c.act(fake());
        EXPECT_EQ(Exists(Recovery_LevelPathGet(SELF)), c.kept);
        EXPECT_EQ(Exists(Recovery_NamePathGet(SELF)), c.kept);
        EXPECT_EQ(Exists(Recovery_FolderGet()), c.kept);  // the folder goes with the last copy
        App_ShutDown();
        Recovery_Remove();
    }
}

TEST_F(Recovery, ACopyLeftBehindIsOfferedAtStartUpAndTheAnswerDecides) {
    static const struct {
        int answer;
        int restored;  // the copy is the level now (modified, under its name)
        int kept;      // the copy left behind is still there
    } cases[] = {
        {ANSWER_YES, 1, 0},
        {ANSWER_NO, 0, 0},
        {ANSWER_CANCEL, 0, 1},  // no answer at all: asked again at the next start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Bytes edited;
        long dead = CrashAfterAnEdit(&edited);
        fake()->answers.push_back(c.answer);
        ASSERT_EQ(Start("DEMO1.MAP"), 1);
        ASSERT_EQ(fake()->messages.size(), 1u);
        EXPECT_EQ(fake()->messages[0], Question("DEMO1.MAP"));
        EXPECT_EQ(Model_ModifiedGet(), c.restored);
        EXPECT_EQ(File_NameGet(), "DEMO1.MAP");
        EXPECT_EQ(File_NamedGet(), 1);
        EXPECT_EQ(WorldBytes() == edited, c.restored == 1);  // else the level named on the command line
        EXPECT_EQ(Exists(Recovery_LevelPathGet(dead)), c.kept);
        // A restored copy is this process's copy from now on.
        EXPECT_EQ(Exists(Recovery_LevelPathGet(SELF)), c.restored);
        App_ShutDown();
        Recovery_Remove();
        if (c.kept) {
            std::remove(Recovery_LevelPathGet(dead).c_str());
            std::remove(Recovery_NamePathGet(dead).c_str());
        }
        FakeWindow_Reset();
    }
}

TEST_F(Recovery, ARestoredCopyOfAMapNeverSavedIsSavedThroughSaveAs) {
    Bytes edited;
    CrashAfterAnEdit(&edited, 0);
    fake()->answers.push_back(ANSWER_YES);
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(fake()->messages[0], Question(FILE_NEW_NAME));
    EXPECT_EQ(File_NamedGet(), 0);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(fake()->title.rfind("*", 0), 0u) << fake()->title;
    fake()->saveAnswers.push_back(dir.File("kept.map"));
    Command_Dispatch(COMMAND_SAVE);
    ASSERT_EQ(fake()->saveInitials.size(), 1u);
    EXPECT_EQ(fake()->saveInitials[0], FILE_NEW_NAME);
    EXPECT_EQ(Fixture_FileRead(dir.File("kept.map")), edited);
    EXPECT_FALSE(Exists(Recovery_FolderGet()));
}

TEST_F(Recovery, OnlyWholeCopiesOfEndedProcessesAreOffered) {
    Bytes edited;
    long dead = CrashAfterAnEdit(&edited);
    // Another program still running in this folder keeps its copy to itself.
    const long running = static_cast<long>(getppid());
    ASSERT_EQ(std::rename(Recovery_LevelPathGet(dead).c_str(), Recovery_LevelPathGet(running).c_str()), 0);
    ASSERT_EQ(std::rename(Recovery_NamePathGet(dead).c_str(), Recovery_NamePathGet(running).c_str()), 0);
    // A name whose level never got written is no copy, and a level that does not load is
    // reported once and not offered again.
    long unfinished = DeadPid();
    ASSERT_EQ(Fixture_FileWrite(Recovery_NamePathGet(unfinished), Text("morvane recovery 1\nnamed 1\nA.MAP")), 1);
    long broken = DeadPid();
    ASSERT_EQ(Fixture_FileWrite(Recovery_NamePathGet(broken), Text("morvane recovery 1\nnamed 1\nB.MAP")), 1);
    ASSERT_EQ(Fixture_FileWrite(Recovery_LevelPathGet(broken), Text("not a level")), 1);
    fake()->answers.push_back(ANSWER_YES);
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    ASSERT_EQ(fake()->messages.size(), 2u);
    EXPECT_EQ(fake()->messages[0], Question("B.MAP"));
    EXPECT_NE(fake()->messages[1].find("Error|Could not load"), std::string::npos) << fake()->messages[1];
    EXPECT_FALSE(Exists(Recovery_LevelPathGet(broken)));
    EXPECT_FALSE(Exists(Recovery_NamePathGet(unfinished)));
    EXPECT_TRUE(Exists(Recovery_LevelPathGet(running)));
    EXPECT_EQ(Model_ModifiedGet(), 0);  // the level on the command line
    std::remove(Recovery_LevelPathGet(running).c_str());
    std::remove(Recovery_NamePathGet(running).c_str());
}

// A pasted group still following the pointer is no part of the level: it is put back first.
TEST_F(Recovery, ATerminationSignalWritesTheCopyAndEndsWithoutTheQuestion) {
    Recovery_SignalsInstall();
    std::raise(SIGHUP);
    EXPECT_EQ(Recovery_SignalCaught(), SIGHUP);  // only noted: the process goes on
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Edit();
    const Bytes edited = WorldBytes();
    Command_Dispatch(COMMAND_MODE_EDIT);
    Selection_Add(SELECT_SECTOR, 0);
    Command_Dispatch(COMMAND_COPY);
    Command_Dispatch(COMMAND_PASTE);
    App_Frame();
    ASSERT_EQ(Paste_FollowingGet(), 1);
    ASSERT_FALSE(WorldBytes() == edited);  // the group is in the world while it follows
    Recovery_SignalExit();
    EXPECT_EQ(App_RunningGet(), 0);
    EXPECT_EQ(fake()->closeCount, 1);
    EXPECT_TRUE(fake()->messages.empty());  // no save question
    EXPECT_TRUE(Fixture_FileRead(Recovery_LevelPathGet(SELF)) == edited);
    EXPECT_TRUE(Exists(dir.File("morvane.cfg")));
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

TEST_F(Recovery, ASignalDuringAModalDialogWritesTheCopyAndEndsAtOnce) {
    // The child runs the program in the parent's folder (its own would outlive the exit).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start: the variable keeps the first folder.
    setenv("MORVANE_RECOVERY_TEST_FOLDER", dir.dir.path.c_str(), 0);
    EXPECT_EXIT(
        {
            std::string folder = std::getenv("MORVANE_RECOVERY_TEST_FOLDER");
            TempDir_Leave(&dir.dir);
            if (chdir(folder.c_str()) == 0) {
                AppOptions options;
                options.grpPath = folder + "/demo.grp";
                options.mapName = "DEMO1.MAP";
                App_StartUp(options);
                Edit();
                App_ModalBegin();
                Recovery_SignalsInstall();
                std::raise(SIGTERM);
                Recovery_SignalExit();
            }
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    unsetenv("MORVANE_RECOVERY_TEST_FOLDER");
    // The child's copy and its morvane.cfg are there.
    int copies = 0;
    DIR* folder = opendir(dir.File("morvane-recovery").c_str());
    for (struct dirent* e = folder != nullptr ? readdir(folder) : nullptr; e != nullptr; e = readdir(folder)) {
        copies += std::string(e->d_name).find(".map") != std::string::npos;
    }
    if (folder != nullptr) closedir(folder);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(Exists(dir.File("morvane.cfg")));
}

// Runs body in a child process, which must end with status 0 within the bound; a child that
// hangs (a blocking open) is killed and fails the test.
void InChildWithin(double seconds, const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) _exit(body());
    ASSERT_GT(child, 0);
    int status = -1;
    pid_t done = 0;
    for (int turn = 0; done == 0 && turn < static_cast<int>(seconds * 50); ++turn) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) usleep(20000);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the child did not end within " << seconds << " s";
    }
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

int Mode(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

int IsLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) ? 1 : 0;
}

TEST_F(Recovery, AFolderOthersMayWriteIsNotUsedAndALinkPlantedThereIsNeverWrittenThrough) {
    Bytes edited;
    long planted = CrashAfterAnEdit(&edited);  // a copy someone could have put there
    const std::string shared = Recovery_FolderGet();
    const std::string own = shared + "-" + std::to_string(static_cast<long>(geteuid()));
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    const Bytes victim = Text("not the program's to write");
    ASSERT_EQ(Fixture_FileWrite(dir.File("victim"), victim), 1);
    const std::string mine = shared + "/" + std::to_string(SELF);
    const std::string links[] = {mine + ".name.tmp", mine + ".name.tmp-0", mine + ".name", mine + ".map"};
    for (const std::string& link : links) ASSERT_EQ(symlink(dir.File("victim").c_str(), link.c_str()), 0) << link;
    static const struct {
        const char* what;
        int ownMode;  // the user's own folder made beforehand with this mode, 0 for none
        int kept;     // copies are kept there
    } cases[] = {
        {"the user's own folder instead", 0, 1},
        {"no copies when that one is not private either", 0777, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindow_Reset();
        if (c.ownMode != 0) {
            ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
            ASSERT_EQ(chmod(own.c_str(), static_cast<mode_t>(c.ownMode)), 0);
        }
        testing::internal::CaptureStderr();
        ASSERT_EQ(Start("DEMO1.MAP"), 1);
        EXPECT_TRUE(fake()->messages.empty()) << fake()->messages[0];  // nothing offered from there
        EXPECT_EQ(Recovery_FolderGet(), own);
        Edit();
        Recovery_FrameTick(1.0);
        Edit();
        Recovery_FrameTick(100.0);
        EXPECT_EQ(Exists(Recovery_LevelPathGet(SELF)), c.kept);
        if (c.kept) {
            EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(SELF)), WorldBytes());
            EXPECT_EQ(Mode(own), 0700);
            EXPECT_EQ(Mode(Recovery_LevelPathGet(SELF)), 0600);
        }
        App_ShutDown();
        Recovery_Remove();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Fixture_FileRead(dir.File("victim")), victim);
        for (const std::string& link : links) EXPECT_TRUE(IsLink(link)) << link;
        const std::string fault = " may be written by other users";
        const std::string said = c.kept ? shared + fault + ", so recovery copies are kept in " + own
                                        : " and " + own + fault + ", so no recovery copy is kept";
        EXPECT_NE(err.find(said), std::string::npos) << err;
        EXPECT_EQ(err.find(said), err.rfind(said)) << err;  // said once
        EXPECT_TRUE(Exists(shared + "/" + std::to_string(planted) + ".map"));  // and nothing of it touched
        rmdir(own.c_str());
    }
}

TEST_F(Recovery, CopiesInTheUsersOwnFolderAreOfferedAfterTheSharedOneIsGone) {
    // Another user's folder in a shared working folder: this user's copy goes to a folder of its own.
    const std::string shared = dir.File("morvane-recovery");
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
    Bytes ownEdit;
    const long inOwn = CrashAfterAnEdit(&ownEdit);
    ASSERT_EQ(Recovery_FolderGet(), shared + "-" + std::to_string(static_cast<long>(geteuid())));
    // The other user's program removes its folder; a copy of this user left in the shared folder
    // from before is offered as well.
    ASSERT_EQ(rmdir(shared.c_str()), 0);
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    const long inShared = DeadPid();
    ASSERT_EQ(Fixture_FileWrite(shared + "/" + std::to_string(inShared) + ".map", ownEdit), 1);
    ASSERT_EQ(Fixture_FileWrite(shared + "/" + std::to_string(inShared) + ".name",
                                Text("morvane recovery 1\nnamed 1\nOTHER.MAP")),
              1);
    fake()->answers = {ANSWER_NO, ANSWER_YES};
    ASSERT_EQ(Start(), 1);
    ASSERT_EQ(fake()->messages.size(), 2u);
    EXPECT_EQ(fake()->messages[0], Question(inOwn < inShared ? "DEMO1.MAP" : "OTHER.MAP"));
    EXPECT_EQ(fake()->messages[1], Question(inOwn < inShared ? "OTHER.MAP" : "DEMO1.MAP"));
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(WorldBytes(), ownEdit);
}

TEST_F(Recovery, CopiesAreWrittenForTheUserAloneAndALinkAtATemporaryNameIsPassedBy) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    ASSERT_EQ(mkdir(Recovery_FolderGet().c_str(), 0700), 0);
    const Bytes victim = Text("not the program's to write");
    ASSERT_EQ(Fixture_FileWrite(dir.File("victim"), victim), 1);
    const std::string links[] = {Recovery_NamePathGet(SELF) + ".tmp", Recovery_NamePathGet(SELF) + ".tmp-0"};
    for (const std::string& link : links) ASSERT_EQ(symlink(dir.File("victim").c_str(), link.c_str()), 0);
    Edit();
    Recovery_FrameTick(1.0);
    EXPECT_EQ(Fixture_FileRead(dir.File("victim")), victim);
    EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(SELF)), WorldBytes());
    EXPECT_EQ(Mode(Recovery_LevelPathGet(SELF)), 0600);
    EXPECT_EQ(Mode(Recovery_NamePathGet(SELF)), 0600);
    // Replaced by the next copy, still for the user alone.
    Edit();
    Recovery_FrameTick(100.0);
    EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(SELF)), WorldBytes());
    EXPECT_EQ(Mode(Recovery_LevelPathGet(SELF)), 0600);
    for (const std::string& link : links) unlink(link.c_str());
}

TEST_F(Recovery, OnlyRegularFilesOfTheUserAreReadAndNoneOfThemIsWaitedOn) {
    Bytes edited;
    const long fifoName = CrashAfterAnEdit(&edited);
    const std::string good = dir.File("good.name");
    ASSERT_EQ(std::rename(Recovery_NamePathGet(fifoName).c_str(), good.c_str()), 0);
    ASSERT_EQ(mkfifo(Recovery_NamePathGet(fifoName).c_str(), 0600), 0);
    const Bytes level = Fixture_FileRead(Recovery_LevelPathGet(fifoName));
    // A name file that is a link to a sound one.
    const long linkedName = DeadPid();
    ASSERT_EQ(Fixture_FileWrite(Recovery_LevelPathGet(linkedName), level), 1);
    ASSERT_EQ(symlink(good.c_str(), Recovery_NamePathGet(linkedName).c_str()), 0);
    // A level that is a FIFO.
    const long fifoLevel = DeadPid();
    ASSERT_EQ(mkfifo(Recovery_LevelPathGet(fifoLevel).c_str(), 0600), 0);
    ASSERT_EQ(Fixture_FileWrite(Recovery_NamePathGet(fifoLevel), Fixture_FileRead(good)), 1);
    // A copy of another user (only a superuser can make one).
    long foreign = 0;
    if (geteuid() == 0) {
        foreign = DeadPid();
        ASSERT_EQ(Fixture_FileWrite(Recovery_LevelPathGet(foreign), level), 1);
        ASSERT_EQ(Fixture_FileWrite(Recovery_NamePathGet(foreign), Fixture_FileRead(good)), 1);
        ASSERT_EQ(chown(Recovery_LevelPathGet(foreign).c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(Recovery_NamePathGet(foreign).c_str(), 65534, 65534), 0);
    }
    InChildWithin(20.0, [&] {
        int offered = Start("DEMO1.MAP") == 1 ? static_cast<int>(fake()->messages.size()) : 100;
        App_ShutDown();
        return offered;
    });
    // None of them is ours: each is left as it is.
    for (long pid : {fifoName, linkedName, fifoLevel}) {
        EXPECT_TRUE(Exists(Recovery_LevelPathGet(pid))) << pid;
        EXPECT_TRUE(Mode(Recovery_NamePathGet(pid)) >= 0) << pid;
    }
    if (foreign != 0) {
        EXPECT_TRUE(Exists(Recovery_NamePathGet(foreign)));
    }
}

TEST_F(Recovery, ACopyLeftUnderThisProcesssOwnNumberIsOfferedAndNeverOverwritten) {
    // An earlier process of the same number (a restart in a fresh container) left its copy.
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Edit(24);
    const Bytes edited = WorldBytes();
    Recovery_FrameTick(1.0);
    App_ShutDown();
    FakeWindow_Reset();
    // No answer: the copy is kept through the run, whatever this process loads and writes.
    fake()->answers.push_back(ANSWER_CANCEL);
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_EQ(fake()->messages[0], Question("DEMO1.MAP"));
    EXPECT_EQ(Model_ModifiedGet(), 0);
    Edit(8);
    Recovery_FrameTick(1.0);
    fake()->answers.push_back(ANSWER_NO);
    EXPECT_EQ(App_CloseRequest(), 1);  // a normal end: this process's own copy goes
    FakeWindow_Reset();
    // Offered again, and Yes brings back the earlier process's level.
    fake()->answers.push_back(ANSWER_YES);
    ASSERT_EQ(Start(), 1);
    ASSERT_EQ(fake()->messages.size(), 1u);
    EXPECT_EQ(Model_ModifiedGet(), 1);
    EXPECT_EQ(WorldBytes(), edited);
}

TEST_F(Recovery, TheFirstChangeAfterASaveIsCopiedAtOnce) {
    ASSERT_EQ(Start("DEMO1.MAP"), 1);
    Edit();
    Recovery_FrameTick(1.0);
    ASSERT_TRUE(Exists(Recovery_LevelPathGet(SELF)));
    Command_Dispatch(COMMAND_SAVE);
    ASSERT_FALSE(Exists(Recovery_LevelPathGet(SELF)));
    Edit();
    Recovery_FrameTick(2.0);
    EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(SELF)), WorldBytes());
}

TEST_F(Recovery, ARunWithFramesLeavesACopyLeftBehindAsItIs) {
    Bytes edited;
    const long dead = CrashAfterAnEdit(&edited);
    const Bytes name = Fixture_FileRead(Recovery_NamePathGet(dead));
    AppOptions options;
    options.grpPath = dir.File("demo.grp");
    options.mapName = "DEMO1.MAP";
    options.frames = 5;
    testing::internal::CaptureStderr();
    ASSERT_EQ(App_StartUp(options), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fake()->messages.empty());
    EXPECT_EQ(Model_ModifiedGet(), 0);  // the level on the command line
    EXPECT_NE(err.find("DEMO1.MAP are kept in " + Recovery_LevelPathGet(dead)), std::string::npos) << err;
    EXPECT_EQ(App_CloseRequest(), 1);
    EXPECT_TRUE(fake()->messages.empty());
    EXPECT_EQ(Fixture_FileRead(Recovery_LevelPathGet(dead)), edited);
    EXPECT_EQ(Fixture_FileRead(Recovery_NamePathGet(dead)), name);
}

TEST_F(Recovery, ASignalWhileTheLoopIsBlockedEndsTheProgramWithTheCopyWritten) {
    InChildWithin(30.0, [&] {
        int status = 1;
        if (Start("DEMO1.MAP") == 1) {
            Edit();
            const Bytes expected = WorldBytes();
            pid_t program = fork();
            if (program == 0) {
                Recovery_SignalsInstall();
                Recovery_WatchdogStart();
                std::raise(SIGTERM);
                for (;;) sleep(1);  // a main loop that never turns again
            }
            int ended = -1;
            waitpid(program, &ended, 0);
            const int exitedRight = WIFEXITED(ended) && WEXITSTATUS(ended) == 128 + SIGTERM;
            const int copied = Fixture_FileRead(Recovery_LevelPathGet(program)) == expected;
            const int configured = Exists(dir.File("morvane.cfg"));
            status = exitedRight && copied && configured ? 0 : 10 + exitedRight * 4 + copied * 2 + configured;
        }
        return status;
    });
}

}  // namespace
