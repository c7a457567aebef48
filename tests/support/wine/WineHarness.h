// The Windows programs as a Windows user meets them: run under Wine on a private
// Xvfb (tests/support/x11), from the Windows build's output folder. Every test
// shares one Wine prefix, made once per run of the tests; each leaves no Wine
// process behind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/x11/XHarness.h"

// Where the Windows build put Morvic.exe, MorvicX.exe, MorvicGUI.exe and blank.bmp.
std::string WindowsBinDir();
// Empty when the Windows programs are there; else why the tests skip.
std::string WindowsProgramsMissing();

// The shared prefix (made by scripts/wine-prefix.sh, once, when not made yet).
const std::string& WinePrefix();
// The prefix's C: drive as a Linux folder.
std::string WineDriveC();
// A Linux path as Windows programs under Wine see it (Z:\...).
std::string WindowsPath(const std::string& linuxPath);
// The environment Wine runs in: the prefix, its own home and cache, no debug chatter.
std::vector<std::string> WineEnvironment();

// A Windows program started under Wine in the server's display; on destruction
// the program and whatever it started end (the prefix's wineserver is stopped),
// unless stopsWine is false (a helper run beside the program a test watches).
class WineProcess {
 public:
  WineProcess(const XServer& server, const std::string& exePath, const std::string& workingDirectory,
              const std::vector<std::string>& arguments = {}, bool stopsWine = true);
  ~WineProcess();
  WineProcess(const WineProcess&) = delete;
  WineProcess& operator=(const WineProcess&) = delete;

  bool Started() const { return process->Started(); }
  // Waits for the program's end; false on timeout. exitCode gets the program's own code.
  bool Wait(int timeoutMs, int& exitCode) { return process->Wait(timeoutMs, exitCode); }
  bool Running() { return process->Running(); }
  std::string Output() const { return process->Output(); }

 private:
  bool stopsWine;
  std::unique_ptr<Process> process;
};

// Ends every process of the shared prefix and waits for its server to go.
void StopWine();

// Where the client area of a top-level window lies on the screen: Wine gives
// the client area of a GL window an X window of its own, found as the
// descendant of exactly width x height.
bool FindClientArea(const XServer& server, Window topLevel, int width, int height, int& left, int& top);

// One line of what morvic-window-probe.exe reads of a window: a control or a list item.
struct ProbedLine {
  std::string kind;   // "control" or "item"
  std::string name;   // the control's class, or the item's index
  long id = 0;        // the control's ID
  int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
  std::string text;   // UTF-8
};
// The controls and list items of the top-level window titled title, read from
// outside the program as an accessibility tool would; empty when there is no such window.
std::vector<ProbedLine> ProbeWindow(const XServer& server, const std::string& title);

// Skips without the Windows programs, unless MORVIC_REQUIRE_WINDOWS is set
// (scripts/test.sh sets it after building them): then their absence fails.
bool WindowsProgramsRequired();

#define SKIP_WITHOUT_WINDOWS_PROGRAMS()                               \
  do {                                                                \
    std::string missing = WindowsProgramsMissing();                   \
    if (!missing.empty() && WindowsProgramsRequired()) FAIL() << missing; \
    if (!missing.empty()) GTEST_SKIP() << missing;                    \
  } while (false)
