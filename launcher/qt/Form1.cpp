#include "launcher/qt/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/GamePaths.h"
#include "launcher/FileSearch.h"
#include "launcher/ItemBatches.h"
#include "launcher/LauncherLayout.h"
#include "launcher/qt/FileList.h"
#include "launcher/qt/Form2.h"
#include "launcher/LauncherFiles.h"
#include "launcher/qt/LauncherIcon.h"
#include "launcher/qt/Twips.h"
#include "launcher/ViewerLaunch.h"

namespace {

// The form's client area in twips: the classic layout and one more strip for the game-look box.
constexpr int kClientHeight = 5490;

}  // namespace

Form1::Form1(const QString& launcherFolderIn, Form1Hooks hooksIn, const std::optional<QString>& gameFolder)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      places(FindLauncherPlaces(launcherFolderIn.toStdString())),
      hooks(std::move(hooksIn)) {
  setObjectName("Form1");
  setWindowTitle("Morvic GUI");
  setWindowIcon(LauncherIcon());
  if (!hooks.folderDialog) hooks.folderDialog = ShowFolderDialog;

  BuildControls();
  FitFont();
  BuildMenu();
  SetTabOrder();
  // The client area below the menu bar is fixed; so is the whole window.
  setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());

  const std::string settings = SettingsToRead(places);
  const std::optional<std::string> saved = ReadFirstLine(settings);
  if (gameFolder) txtPath->setText(*gameFolder);
  else if (saved) txtPath->setText(QString::fromStdString(*saved));
  else txtPath->setText(QString::fromStdString(FreshGameFolder(places)));
  chkGameLook->setChecked(ReadGameLookSetting(settings));
  RefreshList();
}

Form1::~Form1() { txtPath->disconnect(this); }

void Form1::BuildControls() {
  const int dx = logicalDpiX();
  const int dy = logicalDpiY();
  auto place = [dx, dy](QWidget* widget, const char* name, int left, int top, int width,
                        int height) {
    widget->setObjectName(name);
    widget->setGeometry(TwipsRect(left, top, width, height, dx, dy));
  };

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFixedSize(Twips(5655, dx), Twips(kClientHeight, dy));
  setCentralWidget(client);

  Label1 = new QLabel("Ragnarok Path", client);
  place(Label1, "Label1", 120, 120, 4095, 255);

  txtPath = new QLineEdit(kDefaultGameFolder, client);
  place(txtPath, "txtPath", 120, 360, 4095, 285);
  txtPath->setToolTip(
      "Set this to the path of your Ragnarok installation or wherever you put the extracted "
      "data folder");
  // Enter, or leaving the box after typing or pasting into it, lists the new folder.
  // Text set by the program (Browse, Default Folder) is listed by whoever set it.
  connect(txtPath, &QLineEdit::textEdited, this, [this] { pathTyped = true; });
  connect(txtPath, &QLineEdit::returnPressed, this, [this] { pathTyped = true; });
  connect(txtPath, &QLineEdit::editingFinished, this, &Form1::PathEdited);

  cmdBrowse = new QPushButton("Browse", client);
  place(cmdBrowse, "cmdBrowse", 4320, 360, 1215, 285);
  connect(cmdBrowse, &QPushButton::clicked, this, &Form1::Browse);

  Label2 = new QLabel("Files found (Double-Click to launch Morvic)", client);
  place(Label2, "Label2", 120, 840, 5415, 255);

  List1 = new FileList(client);
  place(List1, "List1", kList1Place.left, kList1Place.top, kList1Place.width, kList1Place.height);
  List1->setToolTip("Double-Click to Launch Morvic");
  connect(List1, &QAbstractItemView::doubleClicked, this, &Form1::LaunchSelected);
  connect(List1, &FileList::launchRequested, this, &Form1::LaunchSelected);

  // In a strip taken from the foot of the list's place: typing narrows the list.
  txtFilter = new QLineEdit(client);
  place(txtFilter, "txtFilter", kFilterPlace.left, kFilterPlace.top, kFilterPlace.width, kFilterPlace.height);
  txtFilter->setPlaceholderText(kFilterCue);
  txtFilter->setToolTip(kFilterTip);
  txtFilter->setClearButtonEnabled(true);
  connect(txtFilter, &QLineEdit::textChanged, this, [this](const QString& text) { List1->SetFilter(text); });

  Frame1 = new QGroupBox("Show these type of files:", client);
  place(Frame1, "Frame1", 120, 3360, 2295, 1575);
  Check1 = new QCheckBox("World Files *.(RSW)", Frame1);
  place(Check1, "Check1", 240, 360, 1935, 255);
  Check1->setToolTip("Shows the town/field/city/dungeon maps");
  Check1->setChecked(true);
  Check3 = new QCheckBox("Model Files (*.RSM)", Frame1);
  place(Check3, "Check3", 240, 720, 1935, 255);
  Check3->setToolTip("Shows the objects (buildings, trees, etc.)");
  Check2 = new QCheckBox("Ground FIles (*.GND)", Frame1);
  place(Check2, "Check2", 240, 1080, 1935, 255);
  Check2->setToolTip("Shows the world map without the objects");
  // clicked comes after the box has toggled, and only from the user.
  for (QCheckBox* box : {Check1, Check2, Check3})
    connect(box, &QCheckBox::clicked, this, &Form1::RefreshList);

  Frame2 = new QGroupBox("I am using", client);
  place(Frame2, "Frame2", 2520, 3360, 3015, 1575);
  Option1 = new QRadioButton("An average PC && Video Card", Frame2);
  place(Option1, "Option1", 240, 480, 2535, 255);
  Option1->setToolTip("Select this option to reduce objects drawn onscreen.");
  Option1->setChecked(true);
  Option2 = new QRadioButton("A kickass PC && Video Card", Frame2);
  place(Option2, "Option2", 240, 840, 2535, 255);
  Option2->setToolTip("Select this option to draw all object on screen.");
  connect(Option2, &QRadioButton::toggled, this, [this](bool selected) {
    if (selected) ShowMessage(QMessageBox::Information, "You lucky bastard...");
  });

  // Below the two frames, on a strip of its own added to the window's height.
  chkGameLook = new QCheckBox("Game lighting and water", client);
  place(chkGameLook, "chkGameLook", 120, 5040, 5415, 255);
  chkGameLook->setToolTip(
      "Starts the viewer with the ground's lightmaps, sun light on models and water on "
      "(F4, F5 and F6 switch them while viewing)");
}

void Form1::BuildMenu() {
  mnuFile = menuBar()->addMenu("&File");
  mnuFile->setObjectName("mnuFile");
  mnuDefault = mnuFile->addAction("&Default Folder");
  mnuDefault->setObjectName("mnuDefault");
  mnuBlank = mnuFile->addSeparator();
  mnuBlank->setObjectName("mnuBlank");
  mnuFileExit = mnuFile->addAction("E&xit");
  mnuFileExit->setObjectName("mnuFileExit");
  // Help acts as soon as it is chosen: an action straight on the bar, no drop-down.
  mnuHelp = menuBar()->addAction("&Help");
  mnuHelp->setObjectName("mnuHelp");

  connect(mnuDefault, &QAction::triggered, this, &Form1::UseDefaultFolder);
  connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
  connect(mnuHelp, &QAction::triggered, this, &Form1::ShowAbout);
}

void Form1::FitFont() {
  // The layout was made for a small dialog font; the desktop's default font is
  // often wider, so take the largest size at which every caption fits its box.
  QWidget* captioned[] = {Label1, Label2, cmdBrowse, Check1, Check2, Check3, Option1, Option2};
  QFont dialogFont = font();
  const qreal largest = qMin<qreal>(dialogFont.pointSizeF() > 0 ? dialogFont.pointSizeF() : 9, 9);
  for (qreal size = largest; size >= 6; size -= 0.5) {
    dialogFont.setPointSizeF(size);
    centralWidget()->setFont(dialogFont);
    bool fits = true;
    for (QWidget* widget : captioned) fits = fits && widget->sizeHint().width() <= widget->width();
    if (fits) break;
  }
}

void Form1::SetTabOrder() {
  // Labels and frames take no focus; the rest follow their tab indexes.
  QWidget* order[] = {txtPath, List1, txtFilter, cmdBrowse, Check3, Check2, Check1, Option1, Option2, chkGameLook};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  txtPath->setFocus();
}

void Form1::ShowMessage(QMessageBox::Icon icon, const QString& text) {
  if (hooks.messageBox) {
    hooks.messageBox(icon, text);
    return;
  }
  QMessageBox box(icon, kLauncherTitle, text, QMessageBox::Ok, this);
  box.exec();
}

void Form1::RefreshList() {
  const unsigned generation = ++searchGeneration;
  auto current = [this, generation] { return generation == searchGeneration; };
  List1->Clear();

  // Found items reach the list in batches; a newer refresh has emptied it, and
  // what this one still holds back is dropped.
  ItemBatches batches([this](std::vector<FoundFile>& files) { List1->Append(files); });
  SearchContext context;
  context.gameFolder = txtPath->text().toStdString();
  context.addItem = [&batches, current](FoundFile file) {
    if (current()) batches.Add(std::move(file));
  };
  context.handleEvents = [&batches, current] {
    if (current()) batches.ShowIfDue();
    QCoreApplication::processEvents();
    return current();
  };
  context.showError = [this, &batches, current](const std::string& message) {
    if (!current()) return;
    batches.Show();
    ShowMessage(QMessageBox::Critical, QString::fromStdString(message));
  };
  FileKinds kinds;
  kinds.worlds = Check1->isChecked();
  kinds.grounds = Check2->isChecked();
  kinds.models = Check3->isChecked();
  SearchGameFolder(kinds, context);
  if (!current()) return;
  batches.Show();
  if (hooks.listed) hooks.listed(List1->count());
}

void Form1::PathEdited() {
  // Closing the window takes the focus from the box too; by then nothing is listed any more.
  if (closed || !pathTyped) return;
  pathTyped = false;
  RefreshList();
}

void Form1::LaunchSelected() {
  const std::optional<int> selected = List1->SelectedRow();
  if (!selected) return;
  const char* program = Option2->isChecked() ? kFastViewer : kAverageViewer;
  std::string error;
  if (!LaunchViewer(places, txtPath->text().toStdString(), List1->Item(*selected), program, chkGameLook->isChecked(),
                    error))
    ShowMessage(QMessageBox::Critical, QString::fromStdString(error));
}

void Form1::Browse() {
  if (browsing) {
    // One picker at a time: a second click brings the open one forward.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QFileDialog*>(window) && window->isVisible()) {
        window->raise();
        window->activateWindow();
      }
    }
    return;
  }
  browsing = true;
  QString folder = ChooseDataFolder(txtPath->text(), hooks.folderDialog);
  browsing = false;
  if (closed) return;
  if (!EndsWithSeparator(folder.toStdString())) folder += '/';
  txtPath->setText(folder);
  RefreshList();
}

void Form1::ShowAbout() {
  Form2 about(this);
  about.exec();
}

void Form1::UseDefaultFolder() {
  txtPath->setText(kDefaultGameFolder);
  RefreshList();
}

void Form1::closeEvent(QCloseEvent* event) {
  closed = true;
  ++searchGeneration;  // a running walk stops at its next entry
  std::string reason;
  const std::string path = LauncherFile(places.files, kSettingsFileName);
  if (!WriteSettingsFile(path, txtPath->text().toStdString(), chkGameLook->isChecked(), reason)) {
    ShowMessage(QMessageBox::Critical, QString("Could not save the game folder in %1: %2")
                                           .arg(QString::fromStdString(path),
                                                QString::fromStdString(reason)));
  }
  event->accept();
}
