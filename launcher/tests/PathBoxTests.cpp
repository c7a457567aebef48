// The path box as a way in: Enter or leaving it lists the folder typed or pasted
// there, a folder given on the command line fills it, and Browse opens at it.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"

namespace {

class PathBoxTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    Touch(game.filePath("data/prontera.rsw"));
    Touch(game.filePath("data/prontera.gnd"));
    Touch(other.filePath("data/geffen.rsw"));
  }

  std::string OtherPath() const { return other.path().toStdString() + "/"; }

  QTemporaryDir other;
};

}  // namespace

TEST_F(PathBoxTest, EnterOrLeavingTheBoxListsTheNewFolder) {
  struct Case {
    const char* name;
    bool paste;      // pasted over the whole text instead of typed
    bool pressEnter;  // otherwise the focus moves on with Tab
  } cases[] = {{"typed, Enter", false, true},
               {"typed, Tab", false, false},
               {"pasted, Enter", true, true},
               {"pasted, Tab", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveGameFolder(OtherPath());
    auto form = Start();
    auto* path = Child<QLineEdit>(*form, "txtPath");
    auto* list = Child<FileList>(*form, "List1");
    ASSERT_EQ(Items(list), QStringList({"data/geffen.rsw"}));
    path->setFocus();
    if (c.paste) {
      QApplication::clipboard()->setText(QString::fromStdString(GamePath()));
      path->selectAll();
      path->paste();
    } else {
      path->clear();
      QTest::keyClicks(path, QString::fromStdString(GamePath()));
    }
    // Typing alone lists nothing new.
    EXPECT_EQ(Items(list), QStringList({"data/geffen.rsw"}));
    QTest::keyClick(path, c.pressEnter ? Qt::Key_Return : Qt::Key_Tab);
    EXPECT_EQ(Items(list), QStringList({"data/prontera.rsw"}));
    // The file-kind boxes go on from the new folder.
    ClickBox(Child<QCheckBox>(*form, "Check2"));
    EXPECT_EQ(Items(list), QStringList({"data/prontera.rsw", "data/prontera.gnd"}));
  }
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(PathBoxTest, FolderFromTheCommandLineIsListedAndSavedOnlyAtClose) {
  SaveGameFolder(OtherPath());
  auto form = std::make_unique<Form1>(launcherFolder.path(), log.Hooks(), QString::fromStdString(GamePath()));
  form->show();
  EXPECT_EQ(Child<QLineEdit>(*form, "txtPath")->text().toStdString(), GamePath());
  EXPECT_EQ(Items(Child<FileList>(*form, "List1")), QStringList({"data/prontera.rsw"}));
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("Morvic.ini")), OtherPath() + "\r\n");
  form->close();
  EXPECT_EQ(ReadBytes(launcherFolder.filePath("Morvic.ini")), GamePath() + "\r\n");
}

TEST_F(PathBoxTest, BrowseOpensAtTheFolderInTheBoxWhenItExists) {
  QStringList starts;
  Form1Hooks hooks = log.Hooks();
  hooks.folderDialog = [&starts](const QString& root, QFileDialog::Options, QWidget*, const QString&,
                                 const QString& start) {
    EXPECT_EQ(root, "/");
    starts << start;
    return QString();
  };
  Form1 form(launcherFolder.path(), hooks);
  form.show();
  auto* path = Child<QLineEdit>(form, "txtPath");
  auto* browse = Child<QPushButton>(form, "cmdBrowse");
  const QString gameFolder = QDir::cleanPath(game.path());
  const QString typed[] = {game.path() + "/", game.path(), game.path() + "/data/..", "", "/no/such/folder/"};
  for (const QString& text : typed) {
    path->setText(text);
    QTest::mouseClick(browse, Qt::LeftButton);
  }
  EXPECT_EQ(starts, QStringList({gameFolder, gameFolder, gameFolder, "", ""}));
}
