// Dialog keys for plain windows, and the message loops the launcher runs.
// Its forms are ordinary windows with the dialog manager's keyboard handling
// (Tab, arrows, Enter, Escape) asked for message by message.
#pragma once

#include <windows.h>

#include <functional>

// Gives msg to the dialog manager of its top-level window when that is one of
// ours or a system dialog; true when the dialog manager handled it.
bool HandleDialogKeys(MSG& msg);

// Handles the messages already waiting and returns. Returns false when the
// program is quitting (WM_QUIT stays posted for the outermost loop).
bool PumpPendingMessages();

// Runs messages until done() is true or the program quits (WM_QUIT stays posted).
void RunMessagesUntil(const std::function<bool()>& done);

// The outermost loop: runs until WM_QUIT and returns its exit code.
int RunMessageLoop();

// The control that had the focus when a form was deactivated, given back on
// reactivation: plain windows, unlike dialogs, would otherwise keep it themselves.
class RememberedFocus {
 public:
  void Save(HWND form);
  void Restore(HWND form, HWND fallback);

 private:
  HWND control = nullptr;
};
