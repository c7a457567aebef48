// Windows whose messages go to the C++ object that made them: the object is
// the creation parameter and is kept in the window's user data.
#pragma once

#include <windows.h>

// Owner has LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM); it sees every
// message from WM_NCCREATE to WM_NCDESTROY and must outlive its window.
template <typename Owner>
LRESULT CALLBACK ObjectWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // A few messages (WM_GETMINMAXINFO) come before WM_NCCREATE.
  if (!owner) return DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = owner->HandleMessage(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return result;
}

// Registers a top-level window class with a dialog's background; registering
// the same class again is not an error.
inline bool RegisterFormClass(const wchar_t* className, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  windowClass.lpszClassName = className;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
