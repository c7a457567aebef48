// A scripted backend for tests: no window system, no GL context. Tests queue
// messages, hold keys, move the cursor and the clock, choose message-box
// answers and make any step of window opening fail, then read back what the
// viewer did.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "viewer/platform/Platform.h"

struct FakeMessageBox {
  std::string text;
  std::string caption;
  MessageBoxButtons buttons;
  MessageBoxIcon icon;
};

struct FakeWindow {
  std::string title;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
};

struct FakePlatform {
  // Input.
  std::deque<WindowMessage> queue;        // handed out one per peek
  std::function<void(int idlePass)> onIdle;  // runs when a peek finds the queue empty
  std::function<void()> onWindowCreated;  // runs as each window appears, before the scene is read
  std::set<int> keysDown;                 // what IsKeyDown sees
  int cursorX = 400, cursorY = 300;
  uint32_t milliseconds = 0;
  uint32_t millisecondsPerReading = 0;    // the clock moves on so much each time it is read
  uint64_t physicalMemory = 16ull << 30;  // what PhysicalMemoryBytes says
  std::deque<MessageBoxAnswer> answers;   // for Yes/No boxes; No when empty
  std::string displayProblem;             // non-empty: OpenDisplay fails with it
  bool displayModeRefused = false;
  bool focusOnShow = true;                // showing the window gives it the focus, as SetFocus does on Windows
  std::set<std::string> failing;          // names of platform calls that fail

  // Output.
  std::vector<std::string> calls;         // the window calls, in order
  std::vector<FakeMessageBox> messageBoxes;
  std::vector<std::string> titles;        // every title set, creation included
  std::vector<FakeWindow> windows;        // every window created
  std::vector<std::pair<int, int>> cursorMoves;
  int swaps = 0;
  int idlePasses = 0;
  bool cursorShown = true;
  bool windowOpen = false;
};

FakePlatform& Fake();
// Forgets everything: a fresh fake for the next test.
void ResetFake();
// Queues a key-down (or key-up) message for the current window.
void FakeKey(int virtualKey, bool down = true);
// Queues the focus coming to the window (or going to another one).
void FakeFocus(bool gained);
