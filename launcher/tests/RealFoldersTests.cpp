// Game folders as they land on Linux: Korean names in three on-disk forms are
// listed as Korean, the default Windows folder is found in a Wine prefix, and
// what the launcher writes into torlund.arg opens again in the viewer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "launcher/FileSearch.h"
#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherFixture.h"
#include "gamedata/GameFiles.h"

namespace {

const std::string FieldFloorCp949 = "\xC7\xCA\xB5\xE5\xB9\xD9\xB4\xDA";  // "필드바닥"
const std::string FieldFloorUtf8 = "필드바닥";
const std::string FieldFloorLatin1 = "ÇÊµå¹Ù´Ú";

struct OnDiskForm {
  const char* label;
  std::string folder;  // as extraction left it
  std::string korean;  // as the launcher lists it
};

const std::vector<OnDiskForm> Forms = {
    {"raw CP949 bytes", FieldFloorCp949, FieldFloorUtf8},
    {"UTF-8 Korean", FieldFloorUtf8, FieldFloorUtf8},
    {"Latin-1 mojibake", FieldFloorLatin1, FieldFloorUtf8},
    {"CP1252 mojibake", "”îÇÊµå", "뷁필드"},  // 0x94 reads differently in CP1252 and Latin-1
    {"GBK mojibake", "鞘靛官蹿", FieldFloorUtf8},
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* nameIn, const std::string& value) : name(nameIn) {
    if (const char* old = std::getenv(name)) previous = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (previous) setenv(name, previous->c_str(), 1);
    else unsetenv(name);
  }

 private:
  const char* name;
  std::optional<std::string> previous;
};

// Writes a file whose path is taken byte for byte (QString would replace raw CP949).
void WriteRaw(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(DisplayName, EachOnDiskFormReadsAsKorean) {
  NameConverters names;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"prontera.rsw", "prontera.rsw"},
      // Other names stay as they are; bytes that aren't CP949 are shown one by one.
      {"café.rsm", "café.rsm"},
      {"\xFF\xFE.rsm", "ÿþ.rsm"},
  };
  for (const auto& [name, readable] : cases) EXPECT_EQ(DisplayName(names, name), readable) << name;
  for (const OnDiskForm& form : Forms) EXPECT_EQ(DisplayName(names, form.folder), form.korean) << form.label;
  EXPECT_EQ(DisplayPath(names, "data/model/" + FieldFloorLatin1 + "/" + FieldFloorCp949 + ".rsm"),
            "data/model/" + FieldFloorUtf8 + "/" + FieldFloorUtf8 + ".rsm");
  EXPECT_EQ(DisplayPath(names, "data\\" + FieldFloorLatin1 + "\\"), "data\\" + FieldFloorUtf8 + "\\");
}

TEST(RealFolders, KoreanNamesAreListedReadableAndOpenAgainInTheViewer) {
  for (const OnDiskForm& form : Forms) {
    SCOPED_TRACE(form.label);
    QTemporaryDir game;
    const std::string folder = game.path().toStdString() + "/";
    WriteRaw(folder + "data/" + form.folder + ".rsw", "world");
    WriteRaw(folder + "data/model/" + form.folder + "/House.rsm", "model");
    const std::string& korean = form.korean;

    const std::vector<std::string> items = FindGameFiles(folder, {true, false, true});
    ASSERT_EQ(items, (std::vector<std::string>{"data/" + korean + ".rsw", "data/model/" + korean + "/House.rsm"}));
    // torlund.arg holds the game folder followed by the item; the viewer reads that path.
    const std::vector<std::string> contents = {"world", "model"};
    for (size_t i = 0; i < items.size(); ++i) {
      std::optional<std::vector<uint8_t>> bytes = ReadGameFile(folder + items[i]);
      ASSERT_TRUE(bytes) << items[i];
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), contents[i]);
    }
  }
}

TEST(RealFolders, TypedFoldersMatchInAnyCaseAndKoreanForm) {
  GameFiles files;
  QTemporaryDir game;
  Touch(game.filePath(QString::fromStdString("Data/" + FieldFloorLatin1 + "/x.rsw")));
  const std::string root = game.path().toStdString();
  EXPECT_EQ(files.NativePath(root + "\\DATA\\" + FieldFloorUtf8 + "\\"), root + "/Data/" + FieldFloorLatin1 + "/");
  EXPECT_EQ(files.NativePath(root + "/data/" + FieldFloorUtf8 + "/X.RSW"), root + "/Data/" + FieldFloorLatin1 + "/x.rsw");
  // What can't be matched stays as typed, and a search of it finds nothing.
  EXPECT_EQ(files.NativePath(root + "\\DATA\\absent\\Model\\"), root + "/Data/absent/Model/");
  EXPECT_TRUE(FindGameFiles(root + "\\DATA\\absent\\", {true, true, true}).empty());
}

TEST(RealFolders, TheDefaultFolderFindsAGameInstalledUnderWine) {
  QTemporaryDir prefix;
  const std::string game = prefix.path().toStdString() + "/drive_c/Program Files/Gravity/RagnarokOnline";
  Touch(QString::fromStdString(game + "/data/prontera.rsw"));
  Touch(QString::fromStdString(game + "/data/model/" + FieldFloorLatin1 + "/inn.rsm"));
  std::filesystem::create_directories(prefix.path().toStdString() + "/dosdevices");
  std::filesystem::create_directory_symlink("../drive_c", prefix.path().toStdString() + "/dosdevices/c:");
  ScopedEnvironment wine("WINEPREFIX", prefix.path().toStdString());
  GameFiles files;

  const std::string typed = kDefaultGameFolder;
  EXPECT_EQ(files.NativePath(typed + "data\\"),
            prefix.path().toStdString() + "/dosdevices/c:/Program Files/Gravity/RagnarokOnline/data/");
  const std::vector<std::string> items = FindGameFiles(typed, {true, true, true});
  EXPECT_EQ(items, (std::vector<std::string>{"data/prontera.rsw", "data/model/" + FieldFloorUtf8 + "/inn.rsm"}));
  for (const std::string& item : items) EXPECT_TRUE(ReadGameFile(typed + item)) << item;

  // Without Wine's drive the path stays as typed.
  QTemporaryDir empty;
  ScopedEnvironment noDrive("WINEPREFIX", empty.path().toStdString());
  EXPECT_EQ(files.NativePath("C:\\RO\\data\\"), "C:/RO/data/");
}

class RealFoldersWindow : public LauncherTest {};

TEST_F(RealFoldersWindow, TheListShowsKoreanAndTheDoubleClickWritesWhatTheViewerOpens) {
  WriteBytes(game.filePath(QString::fromStdString("data/model/" + FieldFloorLatin1 + "/inn.rsm")), "model");
  InstallStandInViewer(launcherFolder.path(), "Morvic");
  SaveGameFolder(GamePath());
  auto form = Start();
  ClickBox(Child<QCheckBox>(*form, "Check3"));
  auto* list = Child<FileList>(*form, "List1");
  const QString item = QString::fromStdString("data/model/" + FieldFloorUtf8 + "/inn.rsm");
  ASSERT_EQ(Items(list), QStringList({item}));

  DoubleClickRow(list, 0);
  const std::string record = WaitForRun(launcherFolder.path(), "Morvic");
  const std::string argumentFile = record.substr(record.find('\n') + 1);
  const std::string secondLine = GamePath() + item.toStdString();
  EXPECT_EQ(argumentFile, GamePath() + "\r\n" + secondLine + "\r\n");
  std::optional<std::vector<uint8_t>> bytes = ReadGameFile(secondLine);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "model");
}
