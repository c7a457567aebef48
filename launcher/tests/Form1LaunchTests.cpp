// Double-click, viewer choice, settings at close, File menu.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"

namespace {

class LaunchTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    Touch(game.filePath("data/prontera.rsw"));
    Touch(game.filePath("data/model/house/inn.rsm"));
    InstallStandInViewer(launcherFolder.path(), "Morvic");
    InstallStandInViewer(launcherFolder.path(), "MorvicX");
    SaveGameFolder(GamePath());
  }

  // The stand-in's record: working directory, then the argument file it read.
  struct Run {
    std::string directory;
    std::string argumentFile;
  };
  Run WaitFor(const char* program) {
    const std::string record = WaitForRun(launcherFolder.path(), program);
    QFile::remove(launcherFolder.filePath(QString("ran-") + program));
    const size_t lineEnd = record.find('\n');
    if (lineEnd == std::string::npos) return {};
    return {record.substr(0, lineEnd), record.substr(lineEnd + 1)};
  }
  std::string LauncherPath() const { return QDir(launcherFolder.path()).canonicalPath().toStdString(); }
};

}  // namespace

TEST_F(LaunchTest, DoubleClickWritesTheArgumentFileAndStartsTheViewer) {
  auto form = Start();
  auto* list = Child<FileList>(*form, "List1");
  ASSERT_EQ(Items(list), QStringList({"data/prontera.rsw"}));
  // Spaces around the folder are dropped in the argument file, not in the search.
  Child<QLineEdit>(*form, "txtPath")->setText(QString::fromStdString("  " + GamePath() + "  "));

  // The launcher runs from elsewhere; the viewer still starts in the launcher folder.
  DoubleClickRow(list, 0);
  const Run run = WaitFor("Morvic");
  EXPECT_EQ(run.directory, LauncherPath());
  const std::string expected = GamePath() + "\r\n" + GamePath() + "data/prontera.rsw\r\n";
  EXPECT_EQ(run.argumentFile, expected);
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("torlund.arg")), expected);
  EXPECT_EQ(expected.size(), 2 * GamePath().size() + std::string("data/prontera.rsw").size() + 4);
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(LaunchTest, ViewerChoice) {
  auto form = Start();
  auto* list = Child<FileList>(*form, "List1");
  auto* average = Child<QRadioButton>(*form, "Option1");
  auto* fast = Child<QRadioButton>(*form, "Option2");
  ClickBox(Child<QCheckBox>(*form, "Check3"));
  const int model = 1;

  ClickBox(fast);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].icon, QMessageBox::Information);
  EXPECT_EQ(log.messages[0].text, "You lucky bastard...");
  DoubleClickRow(list, model);
  EXPECT_EQ(WaitFor("MorvicX").argumentFile,
            GamePath() + "\r\n" + GamePath() + "data/model/house/inn.rsm\r\n");

  ClickBox(average);
  EXPECT_EQ(log.messages.size(), 1u);  // nothing for the average choice
  DoubleClickRow(list, 0);
  EXPECT_FALSE(WaitFor("Morvic").argumentFile.empty());

  ClickBox(fast);
  EXPECT_EQ(log.messages.size(), 2u);  // again, each time it becomes selected
  ClickBox(fast);
  EXPECT_EQ(log.messages.size(), 2u);  // already selected
  DoubleClickRow(list, 0);
  EXPECT_FALSE(WaitFor("MorvicX").argumentFile.empty());
  EXPECT_FALSE(QFileInfo::exists(launcherFolder.filePath("ran-Morvic")));
}

TEST_F(LaunchTest, GameLookBoxStartsTheViewerWithTheGameLookAndIsRemembered) {
  auto form = Start();
  auto* list = Child<FileList>(*form, "List1");
  auto* gameLook = Child<QCheckBox>(*form, "chkGameLook");
  EXPECT_FALSE(gameLook->isChecked());
  auto argumentsOf = [&](const char* program) {
    WaitFor(program);
    return ReadBytes(launcherFolder.filePath(QString("args-") + program));
  };
  DoubleClickRow(list, 0);
  EXPECT_EQ(argumentsOf("Morvic"), "\n");  // no arguments

  ClickBox(gameLook);
  ASSERT_TRUE(gameLook->isChecked());
  DoubleClickRow(list, 0);
  EXPECT_EQ(argumentsOf("Morvic"), "--game-look\n");
  ClickBox(Child<QRadioButton>(*form, "Option2"));
  DoubleClickRow(list, 0);
  EXPECT_EQ(argumentsOf("MorvicX"), "--game-look\n");
  form->close();
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("Morvic.ini")), GamePath() + "\r\nGameLook=1\r\n");

  // The next start has the box ticked and the folder read as before; unticked, the line goes.
  auto second = Start();
  EXPECT_EQ(Child<QLineEdit>(*second, "txtPath")->text().toStdString(), GamePath());
  auto* again = Child<QCheckBox>(*second, "chkGameLook");
  EXPECT_TRUE(again->isChecked());
  ClickBox(again);
  second->close();
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("Morvic.ini")), GamePath() + "\r\n");
}

TEST_F(LaunchTest, RealMessageBoxForTheFastChoice) {
  auto form = Start(true);
  bool shown = false;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    shown = true;
    EXPECT_EQ(box->windowTitle(), "MorvicGUI");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->text(), "You lucky bastard...");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->accept();
  });
  ClickBox(Child<QRadioButton>(*form, "Option2"));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Child<QRadioButton>(*form, "Option2")->isChecked());
}

TEST_F(LaunchTest, UnwritableArgumentFileStartsNothing) {
  MakeFolder(launcherFolder.filePath("torlund.arg"));  // stands where the file goes
  auto form = Start();
  DoubleClickRow(Child<FileList>(*form, "List1"), 0);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(log.messages[0].text.contains(launcherFolder.filePath("torlund.arg")));
  EXPECT_TRUE(log.messages[0].text.contains("Is a directory"));
  EXPECT_EQ(WaitForRun(launcherFolder.path(), "Morvic", 300), "");
}

TEST_F(LaunchTest, MissingViewerIsNamed) {
  QFile::remove(launcherFolder.filePath("MorvicX"));
  auto form = Start();
  Child<QRadioButton>(*form, "Option2")->setChecked(true);
  log.messages.clear();
  DoubleClickRow(Child<FileList>(*form, "List1"), 0);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].text,
            "The viewer program " + launcherFolder.filePath("MorvicX") + " was not found.");
}

TEST_F(LaunchTest, SettingsSavedAtClose) {
  auto form = Start();
  Child<QLineEdit>(*form, "txtPath")->setText("  /games/ro/  ");
  form->close();
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("Morvic.ini")), "/games/ro/\r\n");

  // Default Folder, then Exit: the next start shows the default from the file.
  auto second = Start();
  EXPECT_EQ(Child<QLineEdit>(*second, "txtPath")->text(), "/games/ro/");
  second->findChild<QAction*>("mnuDefault")->trigger();
  EXPECT_EQ(Child<QLineEdit>(*second, "txtPath")->text(), "C:\\Program Files\\Gravity\\RagnarokOnline\\");
  EXPECT_EQ(Child<FileList>(*second, "List1")->count(), 0);
  second->findChild<QAction*>("mnuFileExit")->trigger();
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("Morvic.ini")),
            "C:\\Program Files\\Gravity\\RagnarokOnline\\\r\n");

  auto third = Start();
  EXPECT_EQ(Child<QLineEdit>(*third, "txtPath")->text(), "C:\\Program Files\\Gravity\\RagnarokOnline\\");

  // An empty path box saves a bare line break.
  Child<QLineEdit>(*third, "txtPath")->clear();
  third->close();
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("Morvic.ini")), "\r\n");
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(LaunchTest, UnwritableSettingsStillClose) {
  QFile::remove(launcherFolder.filePath("Morvic.ini"));
  MakeFolder(launcherFolder.filePath("Morvic.ini"));
  auto form = Start();
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(log.messages[0].text.contains(launcherFolder.filePath("Morvic.ini")));
}
