// The launcher's files on a full disk and in a read-only folder: the old
// torlund.arg and Morvic.ini stay as they were, nothing is left beside them, no
// viewer starts and the messages say why. The launcher folder is a small disk
// of the test's own (it needs root; the tests skip without it).
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"
#include "tests/support/SmallDisk.h"

namespace {

struct DiskCase {
  const char* name;
  bool readOnly;  // else full
  const char* reason;
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class SavingTest : public LauncherTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(SavingTest, TheOldFilesStayAndTheMessagesSayWhy) {
  SmallDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << disk.Problem();
  Touch(game.filePath("data/prontera.rsw"));
  const QString folder = QString::fromStdString(disk.Path());
  InstallStandInViewer(folder, "Morvic");
  const std::string oldArguments = "/old/\r\n/old/data/geffen.rsw\r\n";
  const std::string oldSettings = GamePath() + "\r\n";
  disk.Write("torlund.arg", oldArguments);
  disk.Write("Morvic.ini", oldSettings);
  const std::vector<std::string> names = disk.Names();
  ASSERT_TRUE(GetParam().readOnly ? disk.MakeReadOnly() : disk.Fill());

  auto form = std::make_unique<Form1>(folder, log.Hooks());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  auto* list = Child<FileList>(*form, "List1");
  ASSERT_EQ(Items(list), QStringList({"data/prontera.rsw"}));
  DoubleClickRow(list, 0);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(log.messages[0].text.toStdString(),
            "Could not write " + (disk / "torlund.arg") + ": " + GetParam().reason);
  EXPECT_EQ(WaitForRun(folder, "Morvic", 300), "");

  // Closing saves the folder: that fails too, is told, and the window still closes.
  Child<QCheckBox>(*form, "chkGameLook")->setChecked(true);
  EXPECT_TRUE(form->close());
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(log.messages[1].text.toStdString(),
            "Could not save the game folder in " + (disk / "Morvic.ini") + ": " + GetParam().reason);

  EXPECT_EQ(disk.Read("torlund.arg"), oldArguments);
  EXPECT_EQ(disk.Read("Morvic.ini"), oldSettings);
  std::vector<std::string> expected = names;
  if (!GetParam().readOnly) expected.push_back("filler");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(disk.Names(), expected);
}

INSTANTIATE_TEST_SUITE_P(Disks, SavingTest,
                         ::testing::Values(DiskCase{"Full", false, "No space left on device"},
                                           DiskCase{"ReadOnly", true, "Read-only file system"}),
                         [](const ::testing::TestParamInfo<DiskCase>& c) { return std::string(c.param.name); });

}  // namespace
