// What a Windows program's window holds, read from outside it as an accessibility
// tool reads it: the Wine tests run this beside the real program in the same
// Wine session. Usage: morvic-window-probe.exe TITLE
// Prints, in UTF-8, one line per control of the top-level window titled TITLE:
//   control <class> <id> <left> <top> <right> <bottom> <text>
// and, for a list box, one line per item after it:
//   item <index> <left> <top> <right> <bottom> <text>
// Rectangles are in screen pixels. Exits 1 when no such window exists.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "gamedata/files/WideText.h"

namespace {

void PrintLine(const std::string& kind, const std::string& first, long second, const RECT& rect,
               const std::wstring& text) {
  std::printf("%s %s %ld %ld %ld %ld %ld %s\n", kind.c_str(), first.c_str(), second, rect.left, rect.top, rect.right,
              rect.bottom, Utf8FromWide(text).c_str());
}

std::wstring WindowText(HWND window) {
  // WM_GETTEXT crosses processes; GetWindowText would not read another program's controls.
  LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  LRESULT got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void PrintItems(HWND list) {
  LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  if (count <= 0) return;
  struct Item {
    std::wstring text;
    RECT rect{};
    bool read = false;
  };
  std::vector<Item> items(static_cast<size_t>(count));
  // Each message to another program's window is a round trip of a millisecond or so
  // under Wine, most of it spent waiting: a few threads keep several on their way.
  const LRESULT threads = std::min<LRESULT>(4, count);
  std::vector<std::thread> readers;
  for (LRESULT first = 0; first < threads; ++first) {
    readers.emplace_back([&, first] {
      for (LRESULT i = first; i < count; i += threads) {
        LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) continue;
        Item& item = items[static_cast<size_t>(i)];
        item.text.assign(static_cast<size_t>(length) + 1, L'\0');
        LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.text.data()));
        item.text.resize(static_cast<size_t>(got > 0 ? got : 0));
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item.rect));
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item.rect), 2);
        item.read = true;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].read) PrintLine("item", std::to_string(i), 0, items[i].rect, items[i].text);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  wchar_t className[64] = {};
  GetClassNameW(control, className, 64);
  RECT rect{};
  GetWindowRect(control, &rect);
  PrintLine("control", Utf8FromWide(className), GetDlgCtrlID(control), rect, WindowText(control));
  if (lstrcmpiW(className, L"ListBox") == 0) PrintItems(control);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: morvic-window-probe.exe TITLE\n");
    return 2;
  }
  HWND window = FindWindowW(nullptr, argv[1]);
  if (!window) return 1;
  EnumChildWindows(window, PrintControl, 0);
  std::fflush(stdout);
  return 0;
}
