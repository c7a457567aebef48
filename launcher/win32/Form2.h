// The About box: a fixed text on requirements, data preparation and the viewer's keys.
#pragma once

#include <windows.h>

#include "launcher/win32/DialogMessages.h"
#include "launcher/win32/GdiHandles.h"

class Form2 {
 public:
  Form2() = default;
  ~Form2();
  Form2(const Form2&) = delete;
  Form2& operator=(const Form2&) = delete;

  // Shows the box centred over owner and returns once it is closed; the owner
  // takes no input meanwhile and is active again afterwards.
  void ShowModal(HWND owner);

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool Create();
  void Close();

  HWND owner = nullptr;
  HWND window = nullptr;
  HWND Text1 = nullptr;
  HWND Command1 = nullptr;
  FontHandle font;
  RememberedFocus focus;
};
