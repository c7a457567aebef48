// The window as the user sees it: captions, places, tool tips, tab order, menus.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "launcher/qt/FileList.h"
#include "launcher/qt/Twips.h"
#include "launcher/tests/LauncherFixture.h"

namespace {

QString Caption(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
  return {};
}

}  // namespace

TEST_F(LauncherTest, ControlsAsDesigned) {
  struct Control {
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* toolTip;
    const char* parent;
  } controls[] = {
      {"Label1", "Ragnarok Path", 120, 120, 4095, 255, "", "client"},
      {"txtPath", "C:\\Program Files\\Gravity\\RagnarokOnline\\", 120, 360, 4095, 285,
       "Set this to the path of your Ragnarok installation or wherever you put the extracted data "
       "folder",
       "client"},
      {"cmdBrowse", "Browse", 4320, 360, 1215, 285, "", "client"},
      {"Label2", "Files found (Double-Click to launch Morvic)", 120, 840, 5415, 255, "", "client"},
      // The filter box takes a strip from the foot of the list's place.
      {"List1", "", 120, 1080, 5415, 1665, "Double-Click to Launch Morvic", "client"},
      {"txtFilter", "", 120, 2805, 5415, 285,
       "Lists only the files whose names hold this text, in any case; empty lists them all", "client"},
      {"Frame1", "Show these type of files:", 120, 3360, 2295, 1575, "", "client"},
      {"Check1", "World Files *.(RSW)", 240, 360, 1935, 255, "Shows the town/field/city/dungeon maps",
       "Frame1"},
      {"Check3", "Model Files (*.RSM)", 240, 720, 1935, 255,
       "Shows the objects (buildings, trees, etc.)", "Frame1"},
      {"Check2", "Ground FIles (*.GND)", 240, 1080, 1935, 255,
       "Shows the world map without the objects", "Frame1"},
      {"Frame2", "I am using", 2520, 3360, 3015, 1575, "", "client"},
      {"Option1", "An average PC && Video Card", 240, 480, 2535, 255,
       "Select this option to reduce objects drawn onscreen.", "Frame2"},
      {"Option2", "A kickass PC && Video Card", 240, 840, 2535, 255,
       "Select this option to draw all object on screen.", "Frame2"},
      {"chkGameLook", "Game lighting and water", 120, 5040, 5415, 255,
       "Starts the viewer with the ground's lightmaps, sun light on models and water on "
       "(F4, F5 and F6 switch them while viewing)",
       "client"},
  };
  auto form = Start();
  const int dx = form->logicalDpiX(), dy = form->logicalDpiY();
  for (const Control& c : controls) {
    auto* widget = Child<QWidget>(*form, c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Caption(widget), c.caption) << c.name;
    EXPECT_EQ(widget->geometry(), TwipsRect(c.left, c.top, c.width, c.height, dx, dy)) << c.name;
    EXPECT_EQ(widget->toolTip(), c.toolTip) << c.name;
    EXPECT_EQ(widget->parentWidget()->objectName(), c.parent) << c.name;
    // Every caption shows in full in its box.
    if (!qobject_cast<FileList*>(widget) && !qobject_cast<QLineEdit*>(widget) &&
        !qobject_cast<QGroupBox*>(widget)) {
      EXPECT_LE(widget->sizeHint().width(), widget->width()) << c.name;
    }
  }
  EXPECT_EQ(Child<FileList>(*form, "List1")->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(Child<QLineEdit>(*form, "txtFilter")->placeholderText(), "Filter: type part of a name");
}

TEST_F(LauncherTest, FixedWindowWithItsOwnIcon) {
  auto form = Start();
  EXPECT_EQ(form->objectName(), "Form1");
  EXPECT_EQ(form->windowTitle(), "Morvic GUI");
  const int dx = form->logicalDpiX(), dy = form->logicalDpiY();
  EXPECT_EQ(form->centralWidget()->size(), QSize(Twips(5655, dx), Twips(5490, dy)));
  EXPECT_EQ(Twips(5655, 96), 377);
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  const QList<QSize> sizes = form->windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST_F(LauncherTest, MenuBar) {
  auto form = Start();
  const QList<QAction*> bar = form->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), "&File");
  ASSERT_NE(bar[0]->menu(), nullptr);
  EXPECT_EQ(bar[0]->menu()->objectName(), "mnuFile");
  EXPECT_EQ(bar[1]->objectName(), "mnuHelp");
  EXPECT_EQ(bar[1]->text(), "&Help");
  EXPECT_EQ(bar[1]->menu(), nullptr);  // acts when chosen, no drop-down

  const QList<QAction*> file = bar[0]->menu()->actions();
  ASSERT_EQ(file.size(), 3);
  EXPECT_EQ(file[0]->objectName(), "mnuDefault");
  EXPECT_EQ(file[0]->text(), "&Default Folder");
  EXPECT_EQ(file[1]->objectName(), "mnuBlank");
  EXPECT_TRUE(file[1]->isSeparator());
  EXPECT_EQ(file[2]->objectName(), "mnuFileExit");
  EXPECT_EQ(file[2]->text(), "E&xit");
}

TEST_F(LauncherTest, TabOrder) {
  auto form = Start();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtPath");
  QStringList order;
  for (int i = 0; i < 9; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  // The option buttons are one group: Tab reaches the selected one only.
  EXPECT_EQ(order, QStringList({"List1", "txtFilter", "cmdBrowse", "Check3", "Check2", "Check1", "Option1",
                                "chkGameLook", "txtPath"}));
}
