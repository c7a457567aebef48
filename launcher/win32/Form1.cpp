// What the launcher window does: the search, the launch, Browse, About, the
// File menu and saving at close.
#include "launcher/win32/Form1.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/WideText.h"
#include "launcher/FileSearch.h"
#include "launcher/ItemBatches.h"
#include "launcher/LauncherFiles.h"
#include "launcher/LauncherTexts.h"
#include "launcher/ViewerLaunch.h"
#include "launcher/win32/ControlIds.h"
#include "launcher/win32/ControlText.h"
#include "launcher/win32/DialogFont.h"
#include "launcher/win32/FolderPicker.h"
#include "launcher/win32/Form2.h"

namespace {

bool Checked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Looking at the message queue is a call to the window server (under Wine 20 to
// 50 microseconds, more than the walk spends on an entry): during a walk the window
// handles its messages after an entry when this long has passed since it last did.
constexpr DWORD kMessagesEvery = 10;  // milliseconds

// The list box takes this many rows before the window looks at its messages
// again (about 20 ms under Wine), and asks for the rest with this message.
constexpr size_t kFillShare = 50000;
constexpr UINT kFillMessage = WM_APP + 1;

}  // namespace

Form1::Form1(const std::string& launcherFolder, std::optional<std::string> gameFolderIn)
    : places(FindLauncherPlaces(launcherFolder)), gameFolder(std::move(gameFolderIn)) {}

Form1::~Form1() {
  // Nothing is listed or saved any more once the window is going this way.
  closed = true;
  ++searchGeneration;
  if (window) DestroyWindow(window);
}

bool Form1::Open(std::string& error) {
  if (!CreateForm(error)) return false;
  const std::string settings = SettingsToRead(places);
  const std::optional<std::string> saved = ReadFirstLine(settings);
  if (gameFolder) SetPathText(*gameFolder);
  else if (saved) SetPathText(*saved);
  else SetPathText(FreshGameFolder(places));
  SendMessageW(chkGameLook, BM_SETCHECK, ReadGameLookSetting(settings) ? BST_CHECKED : BST_UNCHECKED, 0);
  RefreshList();
  if (closed) return true;
  ShowWindow(window, SW_SHOWDEFAULT);
  UpdateWindow(window);
  SetFocus(txtPath);
  return true;
}

void Form1::RefreshList() {
  if (closed) return;
  const unsigned generation = ++searchGeneration;
  auto current = [this, generation] { return generation == searchGeneration; };
  SendMessageW(List1, LB_RESETCONTENT, 0, 0);
  listed.Clear();
  extents.clear();
  filled = 0;
  selectWhenFilled.reset();
  SetListExtent(0);

  // Found items reach the list in batches; a newer refresh has emptied it, and
  // what this one still holds back is dropped.
  ItemBatches batches([this](std::vector<FoundFile>& files) { AddListItems(files); });
  bool handled = false;
  DWORD handledAt = 0;
  SearchContext context;
  context.gameFolder = PathText();
  context.addItem = [&batches, current](FoundFile file) {
    if (current()) batches.Add(std::move(file));
  };
  context.handleEvents = [&, current] {
    if (current()) batches.ShowIfDue();
    const DWORD now = GetTickCount();
    if (handled && now - handledAt < kMessagesEvery) return current();
    handled = true;
    handledAt = now;
    return PumpPendingMessages() && current();
  };
  context.showError = [this, &batches, current](const std::string& message) {
    if (!current()) return;
    batches.Show();
    ShowMessage(MB_ICONSTOP, message);
  };
  FileKinds kinds;
  kinds.worlds = Checked(Check1);
  kinds.grounds = Checked(Check2);
  kinds.models = Checked(Check3);
  SearchGameFolder(kinds, context);
  if (current()) batches.Show();
}

LRESULT Form1::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      window = hwnd;
      break;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case kFillMessage:
      fillAsked = false;
      FillList();
      return 0;
    case WM_NEXTDLGCTL: {
      // The dialog manager asks this of a dialog; a plain window answers it itself.
      HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
      if (next && IsChild(hwnd, next)) SetFocus(next);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) focus.Save(hwnd);
      else if (!HIWORD(wParam)) focus.Restore(hwnd, txtPath);
      return 0;
    case WM_SETFOCUS:
      focus.Restore(hwnd, txtPath);
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      // The launcher ends with its window.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window = nullptr;
      toolTips = Label1 = txtPath = cmdBrowse = Label2 = List1 = txtFilter = Frame1 = nullptr;
      Check1 = Check2 = Check3 = Frame2 = Option1 = Option2 = chkGameLook = nullptr;
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Form1::OnCommand(int id, int code) {
  switch (id) {
    case IDOK:
      // Enter, sent by the dialog manager: in the path box it lists the folder typed
      // there, on the list it launches the selected item.
      if (GetFocus() == txtPath) {
        pathTyped = true;
        PathEdited();
      } else if (GetFocus() == List1) {
        LaunchSelected();
      }
      break;
    case kTxtFilter:
      if (code == EN_CHANGE) {
        ShowHangulIn(txtFilter, ControlText(txtFilter));
        FilterEdited();
      }
      break;
    case kTxtPath:
      if (code == EN_CHANGE) ShowHangulIn(txtPath, ControlText(txtPath));
      if (code == EN_CHANGE && !settingPath) pathTyped = true;
      else if (code == EN_KILLFOCUS) PathEdited();
      break;
    case kCmdBrowse:
      if (code == BN_CLICKED) Browse();
      break;
    case kList1:
      if (code == LBN_DBLCLK) LaunchClicked();
      break;
    case kCheck1:
    case kCheck2:
    case kCheck3:
      // The click has already toggled the box.
      if (code == BN_CLICKED) RefreshList();
      break;
    case kOption1:
    case kOption2:
      if (code == BN_CLICKED) OptionClicked();
      break;
    case kMnuDefault:
      UseDefaultFolder();
      break;
    case kMnuFileExit:
      SendMessageW(window, WM_CLOSE, 0, 0);
      break;
    case kMnuHelp:
      ShowAbout();
      break;
  }
}

void Form1::PathEdited() {
  // Closing the window takes the focus from the box too; by then nothing is listed any more.
  if (closed || !pathTyped) return;
  pathTyped = false;
  RefreshList();
}

void Form1::FilterEdited() {
  const std::string text = Utf8FromWide(ControlText(txtFilter));
  if (listed.FiltersAs(text)) return;
  // The selected file stays selected when it passes.
  const LRESULT selected = SendMessageW(List1, LB_GETCURSEL, 0, 0);
  const bool wasSelected = selected != LB_ERR && static_cast<size_t>(selected) < filled;
  const size_t found = wasSelected ? listed.FoundIndex(static_cast<size_t>(selected)) : 0;
  listed.SetFilter(text);
  selectWhenFilled = wasSelected ? listed.RowOf(found) : std::nullopt;
  SendMessageW(List1, LB_RESETCONTENT, 0, 0);
  filled = 0;
  int widest = 0;
  for (size_t row = 0; row < listed.Rows(); ++row) widest = std::max(widest, extents[listed.FoundIndex(row)]);
  listExtent = 0;
  SetListExtent(widest);
  FillList();
}

void Form1::LaunchClicked() {
  // Only a double-click on an item launches, not one on the empty space below them.
  const DWORD position = GetMessagePos();
  POINT cursor{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ScreenToClient(List1, &cursor);
  const LRESULT index = SendMessageW(List1, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return;
  RECT itemRect{};
  if (SendMessageW(List1, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&itemRect)) == LB_ERR ||
      !PtInRect(&itemRect, cursor))
    return;
  LaunchSelected();
}

void Form1::LaunchSelected() {
  const LRESULT index = SendMessageW(List1, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || static_cast<size_t>(index) >= filled) return;
  const std::string item = listed.Item(static_cast<size_t>(index));
  const char* program = Checked(Option2) ? kFastViewer : kAverageViewer;
  std::string error;
  if (!LaunchViewer(places, PathText(), item, program, Checked(chkGameLook), error))
    ShowMessage(MB_ICONSTOP, error);
}

void Form1::Browse() {
  if (browsing) {
    // One picker at a time: a second click brings the open one forward.
    if (picker && IsWindow(picker)) {
      if (IsIconic(picker)) ShowWindow(picker, SW_RESTORE);
      SetForegroundWindow(picker);
      BringWindowToTop(picker);
    }
    return;
  }
  browsing = true;
  std::string folder = ChooseDataFolder(PathText(), [this](HWND shown) { picker = shown; });
  browsing = false;
  picker = nullptr;
  if (closed) return;
  if (!EndsWithSeparator(folder)) folder += '\\';
  SetPathText(folder);
  RefreshList();
}

void Form1::ShowAbout() {
  Form2 about;
  about.ShowModal(window);
}

void Form1::UseDefaultFolder() {
  SetPathText(kDefaultGameFolder);
  RefreshList();
}

void Form1::OptionClicked() {
  // A click on the option already chosen chooses nothing new, and says nothing.
  const bool selected = Checked(Option2);
  const bool becameSelected = selected && !option2Selected;
  option2Selected = selected;
  if (becameSelected) ShowMessage(MB_ICONINFORMATION, "You lucky bastard...");
}

void Form1::Close() {
  if (closed) return;
  closed = true;
  ++searchGeneration;  // a running walk stops at its next entry
  // The browser has no owner, so it would outlive the window: it goes too, as cancelled.
  if (picker && IsWindow(picker)) PostMessageW(picker, WM_CLOSE, 0, 0);
  std::string reason;
  const std::string path = LauncherFile(places.files, kSettingsFileName);
  if (!WriteSettingsFile(path, PathText(), Checked(chkGameLook), reason))
    ShowMessage(MB_ICONSTOP, "Could not save the game folder in " + path + ": " + reason);
  DestroyWindow(window);
}

void Form1::ShowMessage(UINT icon, const std::string& text) {
  MessageBoxW(window, WideFromUtf8(text).c_str(), WideFromUtf8(kLauncherTitle).c_str(), MB_OK | icon);
}

std::string Form1::PathText() const { return Utf8FromWide(ControlText(txtPath)); }

void Form1::SetPathText(const std::string& text) {
  // Text set by the program (Browse, Default Folder) is listed by whoever set it.
  settingPath = true;
  SetWindowTextW(txtPath, WideFromUtf8(text).c_str());
  settingPath = false;
  // The caret at the end, as after typing, so a long folder shows its last part.
  const LRESULT length = GetWindowTextLengthW(txtPath);
  SendMessageW(txtPath, EM_SETSEL, static_cast<WPARAM>(length), length);
}

void Form1::AddListItems(const std::vector<FoundFile>& files) {
  size_t first = listed.Found();
  listed.Add(files);
  if (namesFont && std::find(inNamesFont.begin(), inNamesFont.end(), List1) == inNamesFont.end()) {
    for (const FoundFile& file : files) {
      if (!HasHangul(WideFromUtf8(file.Text()))) continue;
      ShowHangulIn(List1, L"\uAC00");
      // Every width again, in the new font.
      first = 0;
      listExtent = 0;
      break;
    }
  }
  // Each file's width once, for the horizontal scroll bar, whether it is shown now or not.
  extents.resize(listed.Found(), 0);
  HDC dc = GetDC(List1);
  HGDIOBJ previous = dc ? SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(List1, WM_GETFONT, 0, 0))) : nullptr;
  int widest = 0;
  for (size_t found = first; dc && found < listed.Found(); ++found) {
    const std::string_view text = listed.FoundText(found);
    const std::wstring wide = WideFromUtf8(std::string(text));
    SIZE extent{};
    if (GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent))
      extents[found] = static_cast<int>(extent.cx);
    if (!listed.Filtered() || listed.RowOf(found)) widest = std::max(widest, extents[found]);
  }
  if (dc) {
    SelectObject(dc, previous);
    ReleaseDC(List1, dc);
  }
  SetListExtent(widest);
  FillList();
}

void Form1::ShowHangulIn(HWND control, const std::wstring& text) {
  if (!namesFont || !HasHangul(text) ||
      std::find(inNamesFont.begin(), inNamesFont.end(), control) != inNamesFont.end())
    return;
  inNamesFont.push_back(control);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(namesFont.get()), TRUE);
}

void Form1::SetListExtent(int widest) {
  // The list scrolls sideways as far as its widest item, as long model paths need.
  const int needed = widest > 0 ? widest + 2 * GetSystemMetrics(SM_CXEDGE) + 2 : 0;
  if (needed <= listExtent && needed != 0) return;
  listExtent = needed;
  SendMessageW(List1, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(listExtent), 0);
}

void Form1::FillList() {
  if (!List1 || filled >= listed.Rows()) return;
  const size_t end = std::min(listed.Rows(), filled + kFillShare);
  std::vector<std::wstring> texts;
  texts.reserve(end - filled);
  size_t characters = 0;
  for (size_t row = filled; row < end; ++row) {
    texts.push_back(WideFromUtf8(std::string(listed.Text(row))));
    characters += texts.back().size() + 1;
  }
  // Drawn once for the share, with room made for it at once.
  SendMessageW(List1, WM_SETREDRAW, FALSE, 0);
  SendMessageW(List1, LB_INITSTORAGE, texts.size(), static_cast<LPARAM>(characters * sizeof(wchar_t)));
  // Straight to the list box's own procedure: a message through the tool tip's
  // subclass of the list first finds the subclass in a window property, a call to
  // the window server under Wine that costs a hundred times the adding itself. The
  // tool tip only watches the mouse.
  const auto listBox = reinterpret_cast<WNDPROC>(GetClassLongPtrW(List1, GCLP_WNDPROC));
  for (const std::wstring& text : texts) {
    const auto string = reinterpret_cast<LPARAM>(text.c_str());
    if (listBox) CallWindowProcW(listBox, List1, LB_ADDSTRING, 0, string);
    else SendMessageW(List1, LB_ADDSTRING, 0, string);
  }
  filled = end;
  if (selectWhenFilled && *selectWhenFilled < filled) {
    SendMessageW(List1, LB_SETCURSEL, static_cast<WPARAM>(*selectWhenFilled), 0);
    selectWhenFilled.reset();
  }
  SendMessageW(List1, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(List1, nullptr, TRUE);
  if (filled < listed.Rows() && !fillAsked) fillAsked = PostMessageW(window, kFillMessage, 0, 0) != 0;
}
