// Crash recovery in the real program under X: killed with SIGKILL after an edit, started again,
// the question restores the level, modified, under its name; ended by SIGTERM, the copy is
// written on the way out and No at the next start drops it.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/demo_archive.h"
#include "common/fixture_map.h"
#include "support/gui_session.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? 1 : 0;
}

class RecoveryGui : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
        ASSERT_TRUE(gui.DemoArchiveWrite());
        ASSERT_TRUE(gui.ConfigWrite(0, gui.File("demo.grp")));
    }

    std::string Copy() const { return gui.File("morvane-recovery/" + std::to_string(gui.Pid()) + ".map"); }

    // The program on DEMO1.MAP; Insert over the floor until its recovery copy appears. The
    // pointer is moved again before each press: the program learns where it is from its motion,
    // and the first move after a start does not always reach it.
    void StartAndEdit() {
        ASSERT_TRUE(gui.Start({"DEMO1.MAP"}));
        unsigned long main = gui.MainWindowWait();
        ASSERT_NE(main, 0u) << gui.Output();
        ASSERT_TRUE(gui.Focus(main));
        GuiGeometry outer;
        GuiGeometry area;
        ASSERT_TRUE(gui.Geometry(main, &outer));
        ASSERT_TRUE(gui.AreaGeometry(main, &area));
        const int x = area.x - outer.x + area.width / 2;
        const int y = area.y - outer.y + area.height - 40;
        int step = 0;
        int copied = GuiSession::Poll([&] {
            gui.MouseMove(main, x + (++step & 1), y);
            return gui.KeyHold("Insert", [&] { return Exists(Copy()) == 1; }, 0.5) == 1;
        });
        ASSERT_TRUE(copied) << gui.Output();
    }

    // Starts the program again without a level; the restore question for DEMO1.MAP appears over
    // the main window and is answered with keys. The main window.
    unsigned long RestartAndAnswer(const std::string& keys) {
        unsigned long main = 0;
        EXPECT_TRUE(gui.Start({}));
        std::vector<unsigned long> windows;
        EXPECT_TRUE(GuiSession::Poll([&] { return (windows = gui.Windows("Morvane")).size() == 2; }))
            << gui.Output();
        if (windows.size() == 2) {
            // The question is the smaller of the two.
            GuiGeometry a;
            GuiGeometry b;
            gui.Geometry(windows[0], &a);
            gui.Geometry(windows[1], &b);
            unsigned long question = a.width * a.height < b.width * b.height ? windows[0] : windows[1];
            main = question == windows[0] ? windows[1] : windows[0];
            EXPECT_TRUE(gui.Focus(question));
            gui.Key(keys);
            EXPECT_TRUE(gui.WindowGoneWait(question));
            EXPECT_TRUE(gui.Focus(main));
        }
        return main;
    }

    GuiSession gui;
};

TEST_F(RecoveryGui, KilledAfterAnEditTheProgramRestoresTheLevelModifiedUnderItsName) {
    StartAndEdit();
    ASSERT_EQ(kill(gui.Pid(), SIGKILL), 0);
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status));
    ASSERT_EQ(status, 128 + SIGKILL);

    unsigned long main = RestartAndAnswer("alt+y");
    ASSERT_NE(main, 0u) << gui.Output();
    // Modified and named DEMO1.MAP: Ctrl+S writes it under that name, with the raised floor.
    gui.Key("ctrl+s");
    ASSERT_TRUE(GuiSession::FileWait(gui.File("DEMO1.MAP"))) << gui.Output();
    const std::vector<uint8_t> original = MapFixture_Build(DemoArchive_Level1());
    std::vector<uint8_t> saved;
    ASSERT_TRUE(GuiSession::Poll([&] { return (saved = FileBytes(gui.File("DEMO1.MAP"))).size() == original.size(); }));
    EXPECT_NE(saved, original);
    // Saved: no copy is kept any more, and the exit asks nothing.
    EXPECT_TRUE(GuiSession::Poll([&] { return !Exists(gui.File("morvane-recovery")); }));
    gui.Key("ctrl+x");
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 0);
}

TEST_F(RecoveryGui, EndedBySigtermTheProgramWritesTheCopyAndNoAtTheNextStartDropsIt) {
    StartAndEdit();
    const std::string copy = Copy();
    ASSERT_EQ(kill(gui.Pid(), SIGTERM), 0);
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_TRUE(Exists(copy));
    EXPECT_EQ(FileBytes(gui.File("morvane.cfg")).size(), 296u);  // the shut-down ran

    unsigned long main = RestartAndAnswer("alt+n");
    ASSERT_NE(main, 0u) << gui.Output();
    EXPECT_FALSE(Exists(copy));
    // Nothing restored: the empty level is not modified and Ctrl+X asks nothing.
    gui.Key("ctrl+x");
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(Exists(gui.File("morvane-recovery")));
}

TEST_F(RecoveryGui, SigtermEndsTheProgramWithItsCopyWhenTheDisplayStopsAnswering) {
    GuiDisplay display(1024, 768);
    ASSERT_TRUE(display.Ok());
    StartAndEdit();
    const std::string copy = Copy();
    // The display stops answering: the next call of the toolkit to it blocks the main loop.
    ASSERT_TRUE(display.Pause());
    ASSERT_EQ(kill(gui.Pid(), SIGTERM), 0);
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_TRUE(Exists(copy));
    EXPECT_EQ(FileBytes(gui.File("morvane.cfg")).size(), 296u);
}

TEST_F(RecoveryGui, ARunWithFramesShowsNoQuestionAndLeavesTheCopyForTheNextStart) {
    StartAndEdit();
    const std::string copy = Copy();
    ASSERT_EQ(kill(gui.Pid(), SIGKILL), 0);
    int status = -1;
    ASSERT_TRUE(gui.ExitWait(&status));
    const std::vector<uint8_t> kept = FileBytes(copy);
    ASSERT_TRUE(gui.Start({"--frames", "20", "DEMO1.MAP"}));
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_EQ(status, 0) << gui.Output();
    EXPECT_NE(gui.Output().find("are kept in " + copy), std::string::npos) << gui.Output();
    EXPECT_EQ(FileBytes(copy), kept);
    // A level that is refused ends such a run with its reason and a failure status, asking nothing.
    ASSERT_TRUE(gui.Start({"--frames", "20", "NOSUCH.MAP"}));
    ASSERT_TRUE(gui.ExitWait(&status)) << gui.Output();
    EXPECT_NE(status, 0);
    EXPECT_NE(gui.Output().find("NOSUCH.MAP was found neither on disk nor in the archive"), std::string::npos)
        << gui.Output();
}

}  // namespace
