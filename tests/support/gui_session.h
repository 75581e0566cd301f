// End-to-end tests of the real program: GuiSession starts `morvane` in a fresh working folder on
// the display of $DISPLAY and drives it with xdotool, the way a user's keyboard and mouse would.
// Windows are found among the program's own (by process id), so sessions never pick up another
// test's windows: the main window by its role (the program's one top-level window that belongs
// to no other and whose title ends in the program's name, whatever level it names), the others
// by their exact title. Every wait is a bounded poll.
//
//   TEST(SomeGui, Something) {
//       if (!GuiSession::SkipReason().empty()) GTEST_SKIP() << GuiSession::SkipReason();
//       GuiSession gui;
//       ASSERT_TRUE(gui.DemoArchiveWrite());
//       ASSERT_TRUE(gui.ConfigWrite(0, gui.File("demo.grp")));
//       ASSERT_TRUE(gui.Start({"DEMO1.MAP"}));
//       unsigned long main = gui.MainWindowWait();
//       ASSERT_TRUE(gui.Focus(main));
//       ASSERT_GE(gui.Screenshot(), 0);            // grab0000.bmp in gui.Folder()
//       gui.Key("ctrl+x");                         // accelerators: a plain key press
//       int status = -1;
//       ASSERT_TRUE(gui.ExitWait(&status));
//   }
//
// Keys the frame polls (arrows, F12, the editing keys) must be held across a frame: use
// KeyHold, or KeyDown and KeyUp around a wait for their effect. Dialog keys and accelerators
// act on the key event itself and work with Key, which takes a list ("Tab Tab ctrl+a 4 2").
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A private X server for one test that needs a screen of its own (another size, or one that
// stops answering as a display gone away would): Xvfb on a free display number, started by
// scripts/xvfb.sh as the scripts start theirs, made $DISPLAY while it lives, so the sessions
// started meanwhile run on it. Create it before the session.
class GuiDisplay {
public:
    GuiDisplay(int width, int height);  // starts the server and waits until it answers
    ~GuiDisplay();                      // stops it and gives $DISPLAY back
    GuiDisplay(const GuiDisplay&) = delete;
    GuiDisplay& operator=(const GuiDisplay&) = delete;
    int Ok() const { return server > 0 ? 1 : 0; }  // 1 once it answers
    const std::string& Name() const { return name; }  // ":N"
    int Pause();   // the server stops answering (nothing of the session may be asked meanwhile); 1 when done
    int Resume();  // it answers again

private:
    pid_t server;          // the Xvfb process, 0 when none runs
    pid_t shell;           // the shell of scripts/xvfb.sh that started it and reaps it, 0 when none
    std::string name;      // its display
    std::string previous;  // $DISPLAY before
};

struct GuiGeometry {
    int x, y;           // on the screen
    int width, height;
};

class GuiSession {
public:
    static constexpr double WAIT_SECONDS = 30.0;  // default bound of every wait

    GuiSession();   // a fresh working folder under $TMPDIR
    ~GuiSession();  // ends the program if it still runs and removes the folder
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    // "" when the gui tests can run (a display, xdotool, xwininfo, the program), else why not.
    // Why the gui tests cannot run here, "" when they can. With MORVANE_GUI_REQUIRED=1 (set by
    // scripts/test once it has started a display) a reason is also recorded as a failure.
    static std::string SkipReason();
    static bool DisplayRequired();
    static std::string ProgramPath();  // $MORVANE_PROGRAM, else the morvane beside the tests' build folder

    // ---- The working folder ----
    const std::string& Folder() const { return folder; }
    std::string File(const std::string& name) const { return folder + "/" + name; }
    int DemoArchiveWrite(const std::string& name = "demo.grp");  // the demo archive (morvane-demo); 1 on success
    // morvane.cfg with these settings; the leading words are 1, 7, 1. 1 on success.
    int ConfigWrite(int windowSize, const std::string& grpPath, int sectorInfoOpen = 0, int wallInfoOpen = 0);

    // ---- The program ----
    int Start(const std::vector<std::string>& args);  // morvane ARGS in the folder, again once ended; 1 if started
    int Running();                                    // 1 while the process lives
    // Waits for the process to end; *status is its exit code (128 + signal when killed). 1 when it ended.
    int ExitWait(int* status, double seconds = WAIT_SECONDS);
    // Ctrl+X in the main window, and No when the question about unsaved changes comes; 1 once the
    // process ended, its exit code in *status.
    int ExitDiscarding(unsigned long main, int* status = nullptr);
    std::string Output() const;                       // standard output and error so far
    pid_t Pid() const { return pid; }

    // ---- Windows ----
    // A visible top-level window of the program titled exactly title, other than except; 0 on timeout.
    unsigned long WindowWait(const std::string& title, double seconds = WAIT_SECONDS, unsigned long except = 0);
    std::vector<unsigned long> Windows(const std::string& title);  // the visible ones now
    // The program's visible main window (titled "Morvane" or "... - Morvane", transient for no
    // other window), other than except; 0 on timeout.
    unsigned long MainWindowWait(double seconds = WAIT_SECONDS, unsigned long except = 0);
    std::string Title(unsigned long window);  // its title now, "" when it cannot be read
    // Waits until the window's title is exactly title; 1 when it was.
    int TitleWait(unsigned long window, const std::string& title, double seconds = WAIT_SECONDS);
    int WindowGoneWait(unsigned long window, double seconds = WAIT_SECONDS);  // 1 once it is no longer visible
    int Focus(unsigned long window);                  // the keyboard to this window, waited for; 1 on success
    int Geometry(unsigned long window, GuiGeometry* out);      // its outer rectangle
    int AreaGeometry(unsigned long window, GuiGeometry* out);  // the main window's drawing area (its largest child), waited for
    int CloseRequest(unsigned long window);           // what the close box sends (WM_DELETE_WINDOW); 1 when sent
    // The demo level open: the demo archive and a morvane.cfg naming it written, `morvane DEMO1.MAP`
    // started, its main window found and focused, and that window's outer rectangle and drawing
    // area in *window and *area. The main window, or 0 when a step failed.
    unsigned long DemoLevelOpen(GuiGeometry* window, GuiGeometry* area);

    // ---- Keyboard and mouse (xdotool key names: "ctrl+g", "Up", "F12", "Return") ----
    int Key(const std::string& keys);  // each key of a space-separated list pressed and released in turn
    int KeyDown(const std::string& keys);
    int KeyUp(const std::string& keys);
    int Type(const std::string& text);
    // Holds keys until done() returns true, bounded; 1 when it did.
    int KeyHold(const std::string& keys, const std::function<bool()>& done, double seconds = WAIT_SECONDS);
    int MouseMove(unsigned long window, int x, int y);  // relative to the window's top-left
    int Click(unsigned long window, int x, int y, int button = 1);
    int MouseDown(int button);  // press where the pointer is; 1 when sent
    int MouseUp(int button);

    // ---- What the program writes ----
    // Holds F12 until the next grabNNNN.bmp is complete; its number, or -1 on timeout.
    int Screenshot(double seconds = WAIT_SECONDS);
    std::string ScreenshotPath(int number) const;

    // ---- Helpers ----
    // Calls check every 20 ms until it returns true or the time is up; 1 when it did.
    static int Poll(const std::function<bool()>& check, double seconds = WAIT_SECONDS);
    static int FileWait(const std::string& path, double seconds = WAIT_SECONDS);
    // Runs a program with arguments (no shell); its standard output in *out; the exit code, -1 when it cannot run.
    static int Run(const std::vector<std::string>& argv, std::string* out = nullptr);
    // A 24-bit BMP: width, height and rows of BGR bytes bottom row first (padding removed); 1 on success.
    static int BmpRead(const std::string& path, int* width, int* height, std::vector<uint8_t>* pixels);

private:
    int Xdotool(const std::vector<std::string>& args, std::string* out = nullptr);
    std::string folder;  // working folder
    pid_t pid;           // the program, 0 before Start, -1 once reaped
    int exitStatus;      // once reaped
};
