// The launcher's files where its folder can't take them. On a full disk the old
// torlund.arg and Morvic.ini stay as they were, nothing is left beside them, no
// viewer starts and the messages say why. In a read-only folder (an installed
// launcher) they go to the user's state folder instead, where the viewer then
// runs. The launcher folder is a small disk of the test's own (it needs root; the
// tests skip without it).
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"
#include "tests/support/SmallDisk.h"

namespace {

TEST_F(LauncherTest, OnAFullDiskTheOldFilesStayAndTheMessagesSayWhy) {
  SmallDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << disk.Problem();
  Touch(game.filePath("data/prontera.rsw"));
  const QString folder = QString::fromStdString(disk.Path());
  InstallStandInViewer(folder, "Morvic");
  const std::string oldArguments = "/old/\r\n/old/data/geffen.rsw\r\n";
  const std::string oldSettings = GamePath() + "\r\n";
  disk.Write("torlund.arg", oldArguments);
  disk.Write("Morvic.ini", oldSettings);
  std::vector<std::string> expected = disk.Names();
  ASSERT_TRUE(disk.Fill());

  auto form = std::make_unique<Form1>(folder, log.Hooks());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  auto* list = Child<FileList>(*form, "List1");
  ASSERT_EQ(Items(list), QStringList({"data/prontera.rsw"}));
  DoubleClickRow(list, 0);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(log.messages[0].text.toStdString(),
            "Could not write " + (disk / "torlund.arg") + ": No space left on device");
  EXPECT_EQ(WaitForRun(folder, "Morvic", 300), "");

  // Closing saves the folder: that fails too, is told, and the window still closes.
  Child<QCheckBox>(*form, "chkGameLook")->setChecked(true);
  EXPECT_TRUE(form->close());
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(log.messages[1].text.toStdString(),
            "Could not save the game folder in " + (disk / "Morvic.ini") + ": No space left on device");

  EXPECT_EQ(disk.Read("torlund.arg"), oldArguments);
  EXPECT_EQ(disk.Read("Morvic.ini"), oldSettings);
  expected.push_back("filler");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(disk.Names(), expected);
  EXPECT_TRUE(QDir(userState.path()).isEmpty());
}

TEST_F(LauncherTest, AReadOnlyLauncherFolderStartsTheViewerThroughTheUsersFolder) {
  SmallDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << disk.Problem();
  Touch(game.filePath("data/prontera.rsw"));
  const QString folder = QString::fromStdString(disk.Path());
  // A viewer that keeps its record in the folder it runs in, as it keeps sortie.txt.
  disk.Write("Morvic",
             "#!/bin/sh\n"
             "{ pwd; cat torlund.arg; } > ran.tmp && mv ran.tmp ran-Morvic\n");
  QFile::setPermissions(folder + "/Morvic", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  disk.Write("blank.bmp", "BM a picture");
  // As a package may ship it: read while the user has none of their own.
  disk.Write("Morvic.ini", GamePath() + "\r\n");
  ASSERT_TRUE(disk.MakeReadOnly());
  const std::vector<std::string> installed = disk.Names();

  const QString user = userState.filePath("morvic");
  auto form = std::make_unique<Form1>(folder, log.Hooks());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  auto* list = Child<FileList>(*form, "List1");
  ASSERT_EQ(Items(list), QStringList({"data/prontera.rsw"}));
  DoubleClickRow(list, 0);
  const std::string expected = GamePath() + "\r\n" + GamePath() + "data/prontera.rsw\r\n";
  EXPECT_EQ(WaitForRun(user, "Morvic"), QDir(user).canonicalPath().toStdString() + "\n" + expected);
  EXPECT_EQ(ReadBytes(user + "/torlund.arg"), expected);
  EXPECT_EQ(ReadBytes(user + "/blank.bmp"), "BM a picture");
  EXPECT_TRUE(log.messages.empty());

  // Closing keeps the folder there, and the next start reads it from there first.
  const std::string other = elsewhere.path().toStdString() + "/";
  Child<QLineEdit>(*form, "txtPath")->setText(QString::fromStdString(other));
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(log.messages.empty());
  EXPECT_EQ(ReadBytes(user + "/Morvic.ini"), other + "\r\n");
  auto second = std::make_unique<Form1>(folder, log.Hooks());
  EXPECT_EQ(Child<QLineEdit>(*second, "txtPath")->text().toStdString(), other);
  EXPECT_EQ(disk.Names(), installed);
}

}  // namespace
