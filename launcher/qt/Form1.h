// The launcher's main window: the game folder, the kinds of files to list, the
// list itself and the choice of viewer. Searching and file writing are plain
// functions; this class wires them to the controls.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <optional>

#include "launcher/LauncherPlaces.h"
#include "launcher/LauncherTexts.h"
#include "launcher/qt/FolderPicker.h"

class FileList;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// What the window asks of the desktop, replaceable by tests.
struct Form1Hooks {
  // A message box captioned "MorvicGUI"; by default a real one over the launcher.
  std::function<void(QMessageBox::Icon icon, const QString& text)> messageBox;
  // The picker behind Browse; by default ShowFolderDialog.
  FolderDialog folderDialog;
  // Told how many items the list holds each time a refresh has listed all it found
  // (for tests that watch the real program from outside); by default nothing.
  std::function<void(int items)> listed;
};

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  // launcherFolder holds the viewer programs and, where it can be written,
  // Morvic.ini and torlund.arg (else they go to the user's own folder:
  // LauncherPlaces). A gameFolder given on the command line takes the place of the
  // saved one (it is saved only when the window closes, as a typed one is).
  explicit Form1(const QString& launcherFolder, Form1Hooks hooks = {},
                 const std::optional<QString>& gameFolder = std::nullopt);
  // QWidget's destructor hides the window, and the path box then loses its focus:
  // its signals must no longer reach a Form1 that is already gone.
  ~Form1() override;

  // Rebuilds the list from the game folder and the ticked kinds. A refresh
  // started while an earlier model walk still runs stops that walk.
  void RefreshList();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void FitFont();
  void BuildMenu();
  void SetTabOrder();
  void ShowMessage(QMessageBox::Icon icon, const QString& text);

  void PathEdited();
  void LaunchSelected();
  void Browse();
  void ShowAbout();
  void UseDefaultFolder();

  LauncherPlaces places;
  Form1Hooks hooks;
  // Counts refreshes; a walk whose number is no longer current stops.
  unsigned searchGeneration = 0;
  bool browsing = false;
  // The user typed or pasted into the path box, or pressed Enter there, since it was last listed.
  bool pathTyped = false;
  bool closed = false;

  QLabel* Label1;
  QLineEdit* txtPath;
  QPushButton* cmdBrowse;
  QLabel* Label2;
  FileList* List1;
  QLineEdit* txtFilter;  // narrows the list to the names holding its text
  QGroupBox* Frame1;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QGroupBox* Frame2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QCheckBox* chkGameLook;  // starts the viewer with the game's lighting and water
  QMenu* mnuFile;
  QAction* mnuDefault;
  QAction* mnuBlank;
  QAction* mnuFileExit;
  QAction* mnuHelp;
};
