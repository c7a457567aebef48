/*
 * Keeps the window answering during a long load and records in viewer.loadPoll that the user asked
 * to leave; once set there, KeepLoading refuses at once.
 */
#include "viewer/shell/LoadPoll.h"

#include "viewer/shell/ViewerState.h"

bool EscapePressed() { return viewer.keys[Vk::Escape] || viewer.keyTaps.pending[Vk::Escape] != 0; }

void StartLoadPolls() { viewer.loadPoll.lastPump = Milliseconds(); }

bool KeepLoading() {
  LoadPoll& poll = viewer.loadPoll;
  if (poll.left) return false;
  const uint32_t now = Milliseconds();
  // The unsigned difference stays right when the counter wraps past zero.
  if (now - poll.lastPump < LoadPollMilliseconds) return true;
  poll.lastPump = now;
  WindowMessage message;
  while (PeekWindowMessage(message)) {
    if (message.kind == MessageKind::Quit) {
      poll.left = true;
      return false;
    }
    DispatchWindowMessage(message);
  }
  poll.left = EscapePressed();
  return !poll.left;
}
