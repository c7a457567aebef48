// Making the launcher window: its frame, menu, controls, tool tips, font and icon.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "gamedata/files/WideText.h"
#include "launcher/LauncherLayout.h"
#include "launcher/LauncherTexts.h"
#include "launcher/win32/ControlIds.h"
#include "launcher/win32/ControlText.h"
#include "launcher/win32/DialogFont.h"
#include "launcher/win32/Form1.h"
#include "launcher/win32/LauncherIcon.h"
#include "launcher/win32/Twips.h"
#include "launcher/win32/WindowObject.h"

namespace {

constexpr wchar_t kClassName[] = L"MorvicGUIForm1";
// A fixed dialog frame: title bar and close box, no minimize, maximize or sizing.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// WS_EX_CONTROLPARENT marks the window for the dialog manager's keys (DialogMessages).
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The form's client area in twips: the classic layout and one more strip for the game-look box.
constexpr int kClientWidth = 5655;
constexpr int kClientHeight = 5490;

constexpr TwipsBox kFrame1Box{120, 3360, 2295, 1575};
constexpr TwipsBox kFrame2Box{2520, 3360, 3015, 1575};

// Controls inside a frame are placed from the frame; Win32 has them all on the form.
constexpr TwipsBox Inside(const TwipsBox& frame, int left, int top, int width, int height) {
  return TwipsBox{frame.left + left, frame.top + top, width, height};
}

// Every control starts a group of its own for the arrow keys, except Option2,
// which shares Option1's so that the arrows move between the two.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_GROUP;
constexpr DWORD kFocusable = kChild | WS_TABSTOP;

std::wstring ClassOf(HWND control) {
  wchar_t name[32] = {};
  GetClassNameW(control, name, 32);
  return name;
}

// Whether a control's caption, or the path box's line of text, fits it in dc's font.
bool CaptionFits(HDC dc, HWND control) {
  RECT box{};
  GetWindowRect(control, &box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const std::wstring kind = ClassOf(control);
  if (_wcsicmp(kind.c_str(), L"Edit") == 0)
    return metrics.tmHeight + 2 * GetSystemMetrics(SM_CYEDGE) <= height;

  const SIZE text = CaptionExtent(dc, ControlText(control));
  if (_wcsicmp(kind.c_str(), L"Static") == 0) return text.cx <= width && text.cy <= height;
  if (_wcsicmp(kind.c_str(), L"Button") != 0) return true;
  switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_GROUPBOX:
      // The caption sits on the frame's top line, inset from its corner.
      return text.cx + 2 * metrics.tmAveCharWidth <= width;
    case BS_AUTOCHECKBOX:
    case BS_AUTORADIOBUTTON:
      // The box or circle, the gap after it, and room for the focus rectangle.
      return GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2 + 2 + text.cx <= width &&
             text.cy <= height;
    default:
      return text.cx + 4 * GetSystemMetrics(SM_CXEDGE) <= width &&
             text.cy + 2 * GetSystemMetrics(SM_CYEDGE) <= height;
  }
}

}  // namespace

bool Form1::CreateForm(std::string& error) {
  if (!RegisterFormClass(kClassName, ObjectWindowProcedure<Form1>)) {
    error = SystemErrorText(GetLastError());
    return false;
  }
  const ScreenDpi dpi = SystemDpi();
  const int clientWidth = Twips(kClientWidth, dpi.x);
  const int clientHeight = Twips(kClientHeight, dpi.y);
  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, kStyle, TRUE, kExStyle);
  CreateWindowExW(kExStyle, kClassName, L"Morvic GUI", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                  this);
  if (!window) {
    error = SystemErrorText(GetLastError());
    return false;
  }
  BuildMenu();
  if (!BuildControls()) {
    error = SystemErrorText(GetLastError());
    return false;
  }
  FitFont();
  SetIcons();

  // The menu bar's real height (it could wrap) decides the frame: the client area is what is fixed.
  RECT client{};
  GetClientRect(window, &client);
  const int missingWidth = clientWidth - (client.right - client.left);
  const int missingHeight = clientHeight - (client.bottom - client.top);
  if (missingWidth != 0 || missingHeight != 0) {
    RECT outer{};
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + missingWidth,
                 outer.bottom - outer.top + missingHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return true;
}

void Form1::BuildMenu() {
  HMENU bar = CreateMenu();
  mnuFile = CreatePopupMenu();
  AppendMenuW(mnuFile, MF_STRING, kMnuDefault, L"&Default Folder");
  AppendMenuW(mnuFile, MF_SEPARATOR, kMnuBlank, nullptr);
  AppendMenuW(mnuFile, MF_STRING, kMnuFileExit, L"E&xit");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuFile), L"&File");
  // Help acts as soon as it is chosen: an item straight on the bar, no drop-down.
  AppendMenuW(bar, MF_STRING, kMnuHelp, L"&Help");
  SetMenu(window, bar);  // the window owns the bar from here on and destroys it
}

bool Form1::BuildControls() {
  struct ControlSpec {
    HWND Form1::*handle;
    int id;
    const wchar_t* windowClass;
    const char* caption;
    DWORD style;
    DWORD exStyle;
    TwipsBox box;
    const char* toolTip;
  };
  // In tab order, which on Win32 is the order of the form's children; labels
  // and frames take no focus, and the frames come last so that they lie below
  // the boxes inside them.
  const ControlSpec controls[] = {
      {&Form1::txtPath, kTxtPath, L"EDIT", kDefaultGameFolder, kFocusable | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
       {120, 360, 4095, 285},
       "Set this to the path of your Ragnarok installation or wherever you put the extracted data folder"},
      {&Form1::List1, kList1, L"LISTBOX", "",
       kFocusable | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE,
       {kList1Place.left, kList1Place.top, kList1Place.width, kList1Place.height}, "Double-Click to Launch Morvic"},
      // In a strip taken from the foot of the list's place: typing narrows the list.
      {&Form1::txtFilter, kTxtFilter, L"EDIT", "", kFocusable | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
       {kFilterPlace.left, kFilterPlace.top, kFilterPlace.width, kFilterPlace.height}, kFilterTip},
      {&Form1::cmdBrowse, kCmdBrowse, L"BUTTON", "Browse", kFocusable | BS_PUSHBUTTON, 0, {4320, 360, 1215, 285},
       nullptr},
      {&Form1::Check3, kCheck3, L"BUTTON", "Model Files (*.RSM)", kFocusable | BS_AUTOCHECKBOX, 0,
       Inside(kFrame1Box, 240, 720, 1935, 255), "Shows the objects (buildings, trees, etc.)"},
      {&Form1::Check2, kCheck2, L"BUTTON", "Ground FIles (*.GND)", kFocusable | BS_AUTOCHECKBOX, 0,
       Inside(kFrame1Box, 240, 1080, 1935, 255), "Shows the world map without the objects"},
      {&Form1::Check1, kCheck1, L"BUTTON", "World Files *.(RSW)", kFocusable | BS_AUTOCHECKBOX, 0,
       Inside(kFrame1Box, 240, 360, 1935, 255), "Shows the town/field/city/dungeon maps"},
      {&Form1::Option1, kOption1, L"BUTTON", "An average PC && Video Card", kFocusable | BS_AUTORADIOBUTTON, 0,
       Inside(kFrame2Box, 240, 480, 2535, 255), "Select this option to reduce objects drawn onscreen."},
      {&Form1::Option2, kOption2, L"BUTTON", "A kickass PC && Video Card",
       (kFocusable & ~WS_GROUP) | BS_AUTORADIOBUTTON, 0, Inside(kFrame2Box, 240, 840, 2535, 255),
       "Select this option to draw all object on screen."},
      // Below the two frames, on a strip of its own added to the window's height.
      {&Form1::chkGameLook, kChkGameLook, L"BUTTON", "Game lighting and water", kFocusable | BS_AUTOCHECKBOX, 0,
       {120, 5040, 5415, 255},
       "Starts the viewer with the ground's lightmaps, sun light on models and water on "
       "(F4, F5 and F6 switch them while viewing)"},
      {&Form1::Label1, kLabel1, L"STATIC", "Ragnarok Path", kChild | SS_LEFT, 0, {120, 120, 4095, 255}, nullptr},
      {&Form1::Label2, kLabel2, L"STATIC", "Files found (Double-Click to launch Morvic)", kChild | SS_LEFT, 0,
       {120, 840, 5415, 255}, nullptr},
      {&Form1::Frame1, kFrame1, L"BUTTON", "Show these type of files:", kChild | WS_CLIPSIBLINGS | BS_GROUPBOX, 0,
       kFrame1Box, nullptr},
      {&Form1::Frame2, kFrame2, L"BUTTON", "I am using", kChild | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, kFrame2Box,
       nullptr},
  };

  const ScreenDpi dpi = SystemDpi();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  toolTips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance,
                             nullptr);
  // Long tips wrap at the form's width instead of running across the screen.
  if (toolTips) SendMessageW(toolTips, TTM_SETMAXTIPWIDTH, 0, Twips(kClientWidth, dpi.x));

  HWND previous = HWND_TOP;
  for (const ControlSpec& spec : controls) {
    const RECT place = PixelRect(spec.box, dpi);
    HWND control = CreateWindowExW(spec.exStyle, spec.windowClass, WideFromUtf8(spec.caption).c_str(), spec.style,
                                   place.left, place.top, place.right - place.left, place.bottom - place.top, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
    if (!control) return false;
    this->*spec.handle = control;
    // The tab order is the order of the children: made certain, whatever the system's insertion.
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
    if (spec.toolTip && toolTips) {
      std::wstring tip = WideFromUtf8(spec.toolTip);
      TOOLINFOW tool{};
      // The version 5 record: the common controls of a program without a manifest refuse larger ones.
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = window;
      tool.uId = reinterpret_cast<UINT_PTR>(control);
      tool.lpszText = tip.data();
      SendMessageW(toolTips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }
  SendMessageW(Check1, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(Option1, BM_SETCHECK, BST_CHECKED, 0);
  // Shown while the box is empty and without the focus.
  SendMessageW(txtFilter, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(WideFromUtf8(kFilterCue).c_str()));
  return true;
}

void Form1::FitFont() {
  // The layout was made for a small dialog font; the system's message font is
  // often wider, so take the largest size, 9 points at most, at which every
  // caption fits its box.
  const ScreenDpi dpi = SystemDpi();
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  const int largest = std::min(MessageFontHalfPoints(dpi.y), 18);
  for (int halfPoints = largest; halfPoints >= 12; --halfPoints) {
    font = MessageFont(halfPoints, dpi.y);
    if (!font) continue;
    HGDIOBJ previous = SelectObject(screen, font.get());
    bool fits = true;
    for (HWND control = GetWindow(window, GW_CHILD); control && fits; control = GetWindow(control, GW_HWNDNEXT))
      fits = CaptionFits(screen, control);
    SelectObject(screen, previous);
    if (fits) break;
  }
  ReleaseDC(nullptr, screen);
  if (!font) return;
  for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  namesFont = KoreanNamesFont(font.get());
}

void Form1::SetIcons() {
  bigIcon = DrawLauncherIcon(32);
  smallIcon = DrawLauncherIcon(16);
  if (bigIcon) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
  if (smallIcon) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
}
