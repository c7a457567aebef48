// The list as a user reads and narrows it: Korean names as text whatever form the
// disk or an archive keeps them in, the filter box typed into and cleared, and
// Enter on the selected item, each launching the file the item names.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "gamedata/GameFiles.h"
#include "gamedata/writers/GrfWriter.h"
#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"

namespace {

// "프론테라" as the game's files spell it, and a Latin-1 reading of those bytes, as
// an extraction tool may have kept it on disk.
const std::string PronteraCp949 = "\xC7\xC1\xB7\xD0\xC5\xD7\xB6\xF3";
const char* const PronteraMojibake = "ÇÁ·ÐÅ×¶ó";

// Typed a character at a time, as a keyboard (or an input method) hands them to the box.
void Type(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  }
}

class FilterTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    InstallStandInViewer(launcherFolder.path(), "Morvic");
    SaveGameFolder(GamePath());
  }
  // The argument file the stand-in viewer found, once it ran.
  std::string Launched() {
    const std::string record = WaitForRun(launcherFolder.path(), "Morvic");
    QFile::remove(launcherFolder.filePath("ran-Morvic"));
    const size_t lineEnd = record.find('\n');
    return lineEnd == std::string::npos ? "" : record.substr(lineEnd + 1);
  }
  std::string LaunchedLine2(const std::string& item) { return GamePath() + "\r\n" + GamePath() + item + "\r\n"; }
};

}  // namespace

TEST_F(FilterTest, KoreanNamesShowAsTextAndLaunchAFileTheViewerOpens) {
  Touch(game.filePath("data/마을.rsw"));
  Touch(game.filePath(QString("data/") + PronteraMojibake + ".gnd"));
  std::vector<GrfWriterEntry> archived{{"data\\" + PronteraCp949 + ".rsw", {'x'}}};
  const std::vector<uint8_t> bytes = MakeGrf(0x200, archived).bytes;
  WriteBytes(game.filePath("data.grf"), std::string(bytes.begin(), bytes.end()));
  auto form = Start();
  Child<QCheckBox>(*form, "Check2")->click();
  auto* list = Child<FileList>(*form, "List1");
  // The texts as the widget holds them.
  ASSERT_EQ(Items(list), QStringList({"data/마을.rsw", "data/프론테라.rsw", "data/프론테라.gnd"}));

  for (int row = 0; row < list->count(); ++row) {
    DoubleClickRow(list, row);
    const std::string item = list->Item(row);
    EXPECT_EQ(Launched(), LaunchedLine2(item));
    EXPECT_TRUE(ReadGameFile(GamePath() + item)) << item;
  }
}

TEST_F(FilterTest, TypingNarrowsTheListInAnyCaseAndClearingBringsItBack) {
  const QStringList all = {"data/Alberta.rsw", "data/Prontera.rsw", "data/PRT_church.rsw", "data/마을.rsw",
                           "data/Ébène.gnd"};
  for (const QString& name : all) Touch(game.filePath(name));
  auto form = Start();
  Child<QCheckBox>(*form, "Check2")->click();
  auto* list = Child<FileList>(*form, "List1");
  auto* filter = Child<QLineEdit>(*form, "txtFilter");
  ASSERT_EQ(Items(list), QStringList({all[0], all[1], all[2], all[3], all[4]}));

  const struct {
    const char* typed;
    QStringList shown;
  } cases[] = {
      {"PR", {"data/Prontera.rsw", "data/PRT_church.rsw"}},
      {"prt", {"data/PRT_church.rsw"}},
      {"마", {"data/마을.rsw"}},
      {"éBÈ", {"data/Ébène.gnd"}},
      {".RSW", {"data/Alberta.rsw", "data/Prontera.rsw", "data/PRT_church.rsw", "data/마을.rsw"}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    filter->clear();
    Type(filter, QString::fromUtf8(c.typed));
    EXPECT_EQ(Items(list), c.shown) << c.typed;
  }

  // An item selected and kept while the filter narrows launches what it names.
  filter->clear();
  list->SelectRow(2);
  Type(filter, "church");
  ASSERT_EQ(list->SelectedRow(), 0);
  DoubleClickRow(list, 0);
  EXPECT_EQ(Launched(), LaunchedLine2("data/PRT_church.rsw"));

  // Cleared, every name again; a refresh keeps the filter.
  filter->clear();
  EXPECT_EQ(Items(list), all);
  Type(filter, "rsw");
  Child<QCheckBox>(*form, "Check2")->click();
  EXPECT_EQ(Items(list), QStringList({all[0], all[1], all[2], all[3]}));
}

TEST_F(FilterTest, EnterOnTheSelectedItemLaunchesIt) {
  Touch(game.filePath("data/alberta.rsw"));
  Touch(game.filePath("data/prontera.rsw"));
  auto form = Start();
  auto* list = Child<FileList>(*form, "List1");
  list->setFocus();
  // Nothing selected: nothing starts.
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(WaitForRun(launcherFolder.path(), "Morvic", 300), "");
  list->SelectRow(1);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(Launched(), LaunchedLine2("data/prontera.rsw"));
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Enter);
  EXPECT_EQ(Launched(), LaunchedLine2("data/alberta.rsw"));
  EXPECT_TRUE(log.messages.empty());
}
