// A scene's load as the user can leave it: between the files and inside the long
// steps the load asks KeepLoading, which handles the window's waiting messages
// once LoadPollMilliseconds have passed since the load began or since it last
// did (so a short load handles none), and says stop once Escape was pressed or
// the window closed. The viewer then drops what it read and ends as for Escape.
#pragma once

#include <cstdint>

constexpr uint32_t LoadPollMilliseconds = 20;

// What the polls of the current load keep.
struct LoadPoll {
  bool left = false;     // the user asked to quit during the load
  uint32_t lastPump = 0;  // Milliseconds() when the load began or messages were last handled
};

// Called as a load begins.
void StartLoadPolls();
// False once the user asked to quit: Escape is down or was tapped, or the window
// was closed (its quit message is taken off the queue here).
bool KeepLoading();

// Escape is down, or was pressed since the loop last looked.
bool EscapePressed();
