// The Browse button with a stubbed picker, and the real, ownerless picker.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "launcher/qt/FileList.h"
#include "launcher/qt/FolderPicker.h"
#include "launcher/tests/LauncherFixture.h"

namespace {

class BrowseTest : public LauncherTest {
 protected:
  // Opens the launcher with a picker that answers `answer` and records its request.
  std::unique_ptr<Form1> StartWithPicker(const QString& answer) {
    Form1Hooks hooks = log.Hooks();
    hooks.folderDialog = [this, answer](const QString& root, QFileDialog::Options options,
                                        QWidget* owner, const QString& title, const QString& start) {
      starts.push_back(start);
      ++pickerCalls;
      EXPECT_EQ(root, "/");
      EXPECT_TRUE(options & QFileDialog::ShowDirsOnly);
      EXPECT_EQ(owner, nullptr);
      EXPECT_EQ(title, "Select Folder");
      return answer;
    };
    auto form = std::make_unique<Form1>(launcherFolder.path(), hooks);
    form->show();
    return form;
  }

  int pickerCalls = 0;
  QStringList starts;  // where each picker opened
};

}  // namespace

TEST_F(BrowseTest, PickedFoldersGainAFinalSeparatorAndAreSearched) {
  Touch(game.filePath("data/prontera.rsw"));
  struct Case {
    QString typed;
    QString picked;  // "" is a cancel
    QString shown;
    int items;
  } cases[] = {
      {"C:\\Program Files\\Gravity\\RagnarokOnline\\", game.path(), game.path() + "/", 1},
      {"anything", "/", "/", 0},
      {"typed/folder", "", "typed/folder/", 0},
      {"typed\\folder\\", "", "typed\\folder\\", 0},
      {game.path(), "", game.path() + "/", 1},
  };
  for (const Case& c : cases) {
    auto form = StartWithPicker(c.picked);
    auto* path = Child<QLineEdit>(*form, "txtPath");
    path->setText(c.typed);
    QTest::mouseClick(Child<QPushButton>(*form, "cmdBrowse"), Qt::LeftButton);
    EXPECT_EQ(path->text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(Child<FileList>(*form, "List1")->count(), c.items) << c.typed.toStdString();
  }
  EXPECT_EQ(pickerCalls, 5);
}

TEST(ChooseDataFolder, CancelKeepsTheCurrentText) {
  auto cancel = [](const QString&, QFileDialog::Options, QWidget*, const QString&, const QString&) {
    return QString();
  };
  auto pick = [](const QString&, QFileDialog::Options, QWidget*, const QString&, const QString&) {
    return QString("/games/ro");
  };
  EXPECT_EQ(ChooseDataFolder("C:\\RO", cancel), "C:\\RO");
  EXPECT_EQ(ChooseDataFolder("C:\\RO", pick), "/games/ro");
}

TEST_F(LauncherTest, RealPickerLeavesTheLauncherUsable) {
  Touch(game.filePath("data/prontera.rsw"));
  Touch(game.filePath("data/prontera.gnd"));
  auto form = Start();
  auto* list = Child<FileList>(*form, "List1");
  auto* grounds = Child<QCheckBox>(*form, "Check2");
  Child<QLineEdit>(*form, "txtPath")->setText(QString::fromStdString(GamePath()));

  bool seen = false;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    seen = true;
    EXPECT_EQ(dialog->windowTitle(), "Select Folder");
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The launcher still takes clicks through the window system.
    ClickThroughWindow(grounds);
    EXPECT_TRUE(grounds->isChecked());
    EXPECT_EQ(Items(list), QStringList({"data/prontera.rsw", "data/prontera.gnd"}));

    // Opening the folder and choosing it, as a user does.
    dialog->setDirectory(game.path());
    static_cast<QDialog*>(dialog)->accept();
  });
  Child<QPushButton>(*form, "cmdBrowse")->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(Child<QLineEdit>(*form, "txtPath")->text(), QDir(game.path()).canonicalPath() + "/");
  EXPECT_EQ(list->count(), 2);
}

TEST_F(LauncherTest, RealPickerCancelled) {
  auto form = Start();
  Child<QLineEdit>(*form, "txtPath")->setText("typed");
  WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  Child<QPushButton>(*form, "cmdBrowse")->click();
  EXPECT_EQ(Child<QLineEdit>(*form, "txtPath")->text(), "typed/");
}
