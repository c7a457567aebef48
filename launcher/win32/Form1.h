// The launcher's main window: the game folder, the kinds of files to list, the
// list itself and the choice of viewer. Searching and file writing are plain
// functions of the launcher; this class wires them to Win32 controls.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "launcher/FoundFile.h"
#include "launcher/LauncherPlaces.h"
#include "launcher/ListedFiles.h"
#include "launcher/win32/DialogMessages.h"
#include "launcher/win32/GdiHandles.h"

class Form1 {
 public:
  // launcherFolder holds the viewer programs and, where it can be written,
  // Morvic.ini and torlund.arg (else they go to the user's own folder:
  // LauncherPlaces). A gameFolder given on the command line takes the place of the
  // saved one (it is saved only when the window closes, as a typed one is).
  Form1(const std::string& launcherFolder, std::optional<std::string> gameFolder);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Makes the window, fills it from Morvic.ini, lists the game folder and shows
  // it with the focus in the path box. False, with the system's reason in error,
  // when the window can't be made.
  bool Open(std::string& error);

  // Rebuilds the list from the game folder and the ticked kinds. A refresh
  // started while an earlier model walk still runs stops that walk.
  void RefreshList();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Form1Controls.cpp: the window's making.
  bool CreateForm(std::string& error);
  bool BuildControls();
  void BuildMenu();
  void FitFont();
  void SetIcons();

  // Form1.cpp: what the window does.
  void OnCommand(int id, int code);
  void PathEdited();
  void FilterEdited();
  // A double-click launches the item under the pointer; Enter the selected one.
  void LaunchClicked();
  void LaunchSelected();
  void Browse();
  void ShowAbout();
  void UseDefaultFolder();
  void OptionClicked();
  void Close();
  void ShowMessage(UINT icon, const std::string& text);
  std::string PathText() const;
  void SetPathText(const std::string& text);
  // Found files into the list's files, and their rows into the list box.
  void AddListItems(const std::vector<FoundFile>& files);
  // The list box holds the first rows of the list's files: it takes the next ones,
  // a share at a time, and asks for the rest by a message of its own, so the window
  // answers while a large list fills.
  void FillList();
  void SetListExtent(int widest);
  // From the first Hangul a control shows on, it shows it in namesFont (when the dialog font has none).
  void ShowHangulIn(HWND control, const std::wstring& text);

  LauncherPlaces places;
  std::optional<std::string> gameFolder;
  // Counts refreshes; a walk whose number is no longer current stops.
  unsigned searchGeneration = 0;
  bool browsing = false;
  HWND picker = nullptr;  // the open folder browser, once it shows
  // The user typed or pasted into the path box, or pressed Enter there, since it was last listed.
  bool pathTyped = false;
  bool settingPath = false;  // the program, not the user, is changing the path box
  bool option2Selected = false;
  ListedFiles listed;
  std::vector<int> extents;  // each found file's text width in the list's font
  size_t filled = 0;         // rows the list box holds
  bool fillAsked = false;    // a fill message is on its way
  std::optional<size_t> selectWhenFilled;  // the row to select once the list box holds it
  int listExtent = 0;        // the widest row, for the list's horizontal scroll bar
  bool closed = false;
  RememberedFocus focus;

  FontHandle font;
  FontHandle namesFont;  // for the path box, the list and the filter when font draws no Korean
  std::vector<HWND> inNamesFont;
  IconHandle bigIcon;
  IconHandle smallIcon;
  HWND window = nullptr;
  HWND toolTips = nullptr;
  HWND Label1 = nullptr;
  HWND txtPath = nullptr;
  HWND cmdBrowse = nullptr;
  HWND Label2 = nullptr;
  HWND List1 = nullptr;
  HWND txtFilter = nullptr;  // narrows the list to the names holding its text
  HWND Frame1 = nullptr;
  HWND Check1 = nullptr;
  HWND Check2 = nullptr;
  HWND Check3 = nullptr;
  HWND Frame2 = nullptr;
  HWND Option1 = nullptr;
  HWND Option2 = nullptr;
  HWND chkGameLook = nullptr;  // starts the viewer with the game's lighting and water
  HMENU mnuFile = nullptr;
};
