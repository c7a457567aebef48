#include "launcher/win32/Form2.h"

#include <commctrl.h>

#include <algorithm>

#include "gamedata/files/WideText.h"
#include "launcher/AboutText.h"
#include "launcher/win32/ControlIds.h"
#include "launcher/win32/DialogFont.h"
#include "launcher/win32/Twips.h"
#include "launcher/win32/WindowObject.h"

namespace {

constexpr wchar_t kClassName[] = L"MorvicGUIForm2";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The text can be read, scrolled and selected, never edited; Tab, Enter and
// Escape belong to the box, as they do with a one-line box, and taking the
// focus does not select the whole text.
LRESULT CALLBACK AboutTextProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, AboutTextProcedure, id);
  if (message == WM_GETDLGCODE)
    return DefSubclassProc(control, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_HASSETSEL);
  return DefSubclassProc(control, message, wParam, lParam);
}

// Where a window of this size sits centred over owner, kept on owner's screen.
POINT CentredOver(HWND owner, int width, int height) {
  RECT ownerRect{};
  GetWindowRect(owner, &ownerRect);
  POINT place{(ownerRect.left + ownerRect.right - width) / 2, (ownerRect.top + ownerRect.bottom - height) / 2};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    place.x = std::max<LONG>(work.left, std::min<LONG>(place.x, work.right - width));
    place.y = std::max<LONG>(work.top, std::min<LONG>(place.y, work.bottom - height));
  }
  return place;
}

}  // namespace

Form2::~Form2() {
  if (window) DestroyWindow(window);
}

void Form2::ShowModal(HWND ownerIn) {
  owner = ownerIn;
  if (!Create()) return;
  EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  SetFocus(Command1);
  RunMessagesUntil([this] { return window == nullptr; });
  // Close enables the owner before the box goes, so that Windows activates it
  // and not some other program; a quit while open lands here too.
  EnableWindow(owner, TRUE);
  if (IsWindow(owner)) SetActiveWindow(owner);
}

bool Form2::Create() {
  if (!RegisterFormClass(kClassName, ObjectWindowProcedure<Form2>)) return false;
  const ScreenDpi dpi = SystemDpi();
  RECT frame{0, 0, Twips(4470, dpi.x), Twips(2850, dpi.y)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const POINT place = CentredOver(owner, width, height);
  // Owned by the launcher window: never in the task bar, always above it.
  CreateWindowExW(kExStyle, kClassName, L"About", kStyle, place.x, place.y, width, height, owner, nullptr,
                  GetModuleHandleW(nullptr), this);
  if (!window) return false;

  font = MessageFont(std::min(MessageFontHalfPoints(dpi.y), 18), dpi.y);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Created in tab order: the button first, then the text.
  const RECT buttonRect = PixelRect({1680, 2400, 1215, 375}, dpi);
  Command1 = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                             buttonRect.left, buttonRect.top, buttonRect.right - buttonRect.left,
                             buttonRect.bottom - buttonRect.top, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCommand1)), instance, nullptr);
  const RECT textRect = PixelRect({0, 0, 4455, 2295}, dpi);
  Text1 = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                              ES_AUTOVSCROLL,
                          textRect.left, textRect.top, textRect.right - textRect.left, textRect.bottom - textRect.top,
                          window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kText1)), instance, nullptr);
  if (!Command1 || !Text1) return false;
  SetWindowSubclass(Text1, AboutTextProcedure, 0, 0);
  for (HWND control : {Command1, Text1}) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  // The text already has the CR LF line ends a multi-line edit wants.
  SetWindowTextW(Text1, WideFromUtf8(AboutText()).c_str());
  return true;
}

void Form2::Close() {
  EnableWindow(owner, TRUE);
  if (window) DestroyWindow(window);
}

LRESULT Form2::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      window = hwnd;
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:      // Enter
        case IDCANCEL:  // Escape
        case kCommand1:
          Close();
          return 0;
      }
      break;
    case DM_GETDEFID:
      return MAKELRESULT(kCommand1, DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
      // A read-only edit asks for a static's colours; the About text keeps a text box's white.
      if (reinterpret_cast<HWND>(lParam) == Text1) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) focus.Save(hwnd);
      else focus.Restore(hwnd, Command1);
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_NCDESTROY:
      window = Text1 = Command1 = nullptr;
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
