// The launcher's main window: the game folder, the kinds of files to list, the
// list itself and the choice of viewer. Searching and file writing are plain
// functions of the launcher; this class wires them to Win32 controls.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "launcher/win32/DialogMessages.h"
#include "launcher/win32/GdiHandles.h"

class Form1 {
 public:
  // launcherFolder holds Morvic.ini, torlund.arg and the viewer programs. A
  // gameFolder given on the command line takes the place of the saved one (it is
  // saved only when the window closes, as a typed one is).
  Form1(std::string launcherFolder, std::optional<std::string> gameFolder);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Makes the window, fills it from Morvic.ini, lists the game folder and shows
  // it with the focus in the path box. False when the window can't be made.
  bool Open();

  // Rebuilds the list from the game folder and the ticked kinds. A refresh
  // started while an earlier model walk still runs stops that walk.
  void RefreshList();

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Form1Controls.cpp: the window's making.
  bool CreateForm();
  bool BuildControls();
  void BuildMenu();
  void FitFont();
  void SetIcons();

  // Form1.cpp: what the window does.
  void OnCommand(int id, int code);
  void PathEdited();
  void LaunchSelected();
  void Browse();
  void ShowAbout();
  void UseDefaultFolder();
  void OptionClicked();
  void Close();
  void ShowMessage(UINT icon, const std::string& text);
  std::string PathText() const;
  void SetPathText(const std::string& text);
  void AddListItems(const std::vector<std::string>& items);

  std::string launcherFolder;
  std::optional<std::string> gameFolder;
  // Counts refreshes; a walk whose number is no longer current stops.
  unsigned searchGeneration = 0;
  bool browsing = false;
  HWND picker = nullptr;  // the open folder browser, once it shows
  // The user typed or pasted into the path box, or pressed Enter there, since it was last listed.
  bool pathTyped = false;
  bool settingPath = false;  // the program, not the user, is changing the path box
  bool option2Selected = false;
  int listExtent = 0;  // the widest item, for the list's horizontal scroll bar
  bool closed = false;
  RememberedFocus focus;

  FontHandle font;
  IconHandle bigIcon;
  IconHandle smallIcon;
  HWND window = nullptr;
  HWND toolTips = nullptr;
  HWND Label1 = nullptr;
  HWND txtPath = nullptr;
  HWND cmdBrowse = nullptr;
  HWND Label2 = nullptr;
  HWND List1 = nullptr;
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
