/*
 * Takes messages off the thread's queue and offers them to the dialog manager before the usual
 * translation and dispatch. The inner loops post a WM_QUIT they meet again, so the outermost loop
 * still ends with its exit code. RememberedFocus carries a control from a form's deactivation to
 * its reactivation.
 */
#include "launcher/win32/DialogMessages.h"

namespace {

// The class atom of the system's dialogs (message boxes, the folder browser).
constexpr ATOM kDialogClassAtom = 0x8002;

void Dispatch(MSG& msg) {
  // IsDialogMessageW has already translated and dispatched what it handled; going on would deliver
  // the message twice.
  if (HandleDialogKeys(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

bool HandleDialogKeys(MSG& msg) {
  if (!msg.hwnd) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  if (!root) return false;
  const bool ours = (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
  const bool dialog = GetClassLongPtrW(root, GCW_ATOM) == kDialogClassAtom;
  return (ours || dialog) && IsDialogMessageW(root, &msg);
}

bool PumpPendingMessages() {
  // Bounded, so a window that keeps posting to itself never stalls the caller.
  for (int handled = 0; handled < 1000; ++handled) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    Dispatch(msg);
  }
  return true;
}

void RunMessagesUntil(const std::function<bool()>& done) {
  while (!done()) {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    // -1 is an error, with no message filled in to dispatch.
    if (got < 0) return;
    Dispatch(msg);
  }
}

int RunMessageLoop() {
  MSG msg{};
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) Dispatch(msg);
  return got == 0 ? static_cast<int>(msg.wParam) : 1;
}

void RememberedFocus::Save(HWND form) {
  HWND focused = GetFocus();
  // Focus outside the form leaves the earlier control remembered.
  if (focused && IsChild(form, focused)) control = focused;
}

void RememberedFocus::Restore(HWND form, HWND fallback) {
  // IsChild also turns down a control destroyed since Save.
  const bool usable = control && IsChild(form, control) && IsWindowEnabled(control) && IsWindowVisible(control);
  SetFocus(usable ? control : fallback);
}
