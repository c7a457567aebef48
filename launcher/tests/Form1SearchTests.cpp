// What the window lists: at start, after each box click, while typing.
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "launcher/FileSearch.h"
#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"

namespace {

class LauncherListTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    for (const char* name : {"data/prontera.rsw", "data/Alberta.RSW", "data/.secret.rsw",
                             "data/sub/inner.rsw", "data/prontera.gnd", "data/model/tree.rsm",
                             "data/model/house/church.rsm", "data/model/house/inn/bed.rsm",
                             "data/model/wall/gate.rsm"})
      Touch(game.filePath(name));
  }
};

const QStringList kWorlds = {"data/Alberta.RSW", "data/prontera.rsw"};
const QStringList kGrounds = {"data/prontera.gnd"};
const QStringList kModels = {"data/model/tree.rsm", "data/model/house/church.rsm",
                             "data/model/house/inn/bed.rsm", "data/model/wall/gate.rsm"};

}  // namespace

TEST_F(LauncherTest, DefaultStartWithNoSettingsAndNoGame) {
  auto form = Start();
  EXPECT_EQ(Child<QLineEdit>(*form, "txtPath")->text(), "C:\\Program Files\\Gravity\\RagnarokOnline\\");
  EXPECT_TRUE(Child<QCheckBox>(*form, "Check1")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(*form, "Check2")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(*form, "Check3")->isChecked());
  EXPECT_EQ(Child<FileList>(*form, "List1")->count(), 0);
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(LauncherListTest, StartsOnTheSavedFolderUntrimmed) {
  SaveGameFolder(GamePath());
  auto form = Start();
  EXPECT_EQ(Child<QLineEdit>(*form, "txtPath")->text().toStdString(), GamePath());
  EXPECT_EQ(Items(Child<FileList>(*form, "List1")), kWorlds);

  // Spaces are kept, so the search looks for " /tmp/…/ data/" and finds nothing.
  SaveGameFolder(" " + GamePath() + " ");
  auto spaced = Start();
  EXPECT_EQ(Child<QLineEdit>(*spaced, "txtPath")->text().toStdString(), " " + GamePath() + " ");
  EXPECT_EQ(Child<FileList>(*spaced, "List1")->count(), 0);

  // A settings file without any line leaves the default.
  WriteBytes(launcherFolder.filePath("Morvic.ini"), "");
  auto empty = Start();
  EXPECT_EQ(Child<QLineEdit>(*empty, "txtPath")->text(), "C:\\Program Files\\Gravity\\RagnarokOnline\\");
}

TEST_F(LauncherListTest, EachBoxClickRebuildsTheList) {
  SaveGameFolder(GamePath());
  auto form = Start();
  auto* list = Child<FileList>(*form, "List1");
  struct Step {
    const char* box;
    QStringList expected;
  } steps[] = {
      {"Check2", kWorlds + kGrounds},
      {"Check3", kWorlds + kGrounds + kModels},
      {"Check2", kWorlds + kModels},
      {"Check2", kWorlds + kGrounds + kModels},
      {"Check1", kGrounds + kModels},
      {"Check2", kModels},
      {"Check3", {}},
  };
  for (const Step& step : steps) {
    ClickBox(Child<QCheckBox>(*form, step.box));
    EXPECT_EQ(Items(list), step.expected) << "after clicking " << step.box;
  }
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(LauncherListTest, TypingNeverSearches) {
  auto form = Start();
  auto* path = Child<QLineEdit>(*form, "txtPath");
  auto* list = Child<FileList>(*form, "List1");
  path->clear();
  QTest::keyClicks(path, QString::fromStdString(GamePath()));
  EXPECT_EQ(list->count(), 0);

  // The folder without its final separator is joined as typed and finds nothing.
  path->setText(game.path());
  ClickBox(Child<QCheckBox>(*form, "Check3"));
  EXPECT_EQ(list->count(), 0);
  EXPECT_TRUE(log.messages.empty());

  path->setText(QString::fromStdString(GamePath()));
  ClickBox(Child<QCheckBox>(*form, "Check3"));
  ClickBox(Child<QCheckBox>(*form, "Check3"));
  EXPECT_EQ(Items(list), kWorlds + kModels);
}

TEST_F(LauncherListTest, EmptyPathSearchesTheCurrentDirectory) {
  SaveGameFolder("");
  CurrentFolder inGame(game.path());
  auto form = Start();
  EXPECT_EQ(Child<QLineEdit>(*form, "txtPath")->text(), "");
  EXPECT_EQ(Items(Child<FileList>(*form, "List1")), kWorlds);
}

TEST_F(LauncherListTest, ANewSearchDuringTheWalkReplacesIt) {
  // A click handled while the walk lets the window breathe starts a new search:
  // the list then holds that search alone, never a mix of the two.
  SaveGameFolder(GamePath());
  auto form = Start();
  auto* list = Child<FileList>(*form, "List1");
  auto* models = Child<QCheckBox>(*form, "Check3");
  auto* grounds = Child<QCheckBox>(*form, "Check2");

  struct Case {
    QCheckBox* clickedDuringWalk;
    QStringList expected;
  } cases[] = {
      {models, kWorlds},                       // the walk is called off
      {grounds, kWorlds + kGrounds + kModels},  // the walk starts over inside the new search
  };
  for (const Case& c : cases) {
    bool walkWasRunning = false;
    QTimer::singleShot(0, form.get(), [&] {
      walkWasRunning = models->isChecked();
      ClickBox(c.clickedDuringWalk);
    });
    ClickBox(models);
    EXPECT_TRUE(walkWasRunning);
    EXPECT_EQ(Items(list), c.expected);
    // Back to worlds only for the next case.
    if (models->isChecked()) ClickBox(models);
    if (grounds->isChecked()) ClickBox(grounds);
  }
}

TEST_F(LauncherTest, WalkErrorShowsItsNumberAndDescription) {
  Touch(game.filePath("data/model/a/one.rsm"));
  Touch(game.filePath("data/model/b/two.rsm"));
  ASSERT_TRUE(QFile::link("loop", game.filePath("data/model/a/loop")));
  SaveGameFolder(GamePath());
  auto form = Start(true);
  QString shown;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "MorvicGUI");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    shown = box->text();
    box->accept();
  });
  ClickBox(Child<QCheckBox>(*form, "Check3"));
  const std::error_code loop = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  EXPECT_EQ(shown.toStdString(), std::to_string(loop.value()) + " " + loop.message());
  EXPECT_EQ(Items(Child<FileList>(*form, "List1")),
            QStringList({"data/model/a/one.rsm", "data/model/b/two.rsm"}));
}
