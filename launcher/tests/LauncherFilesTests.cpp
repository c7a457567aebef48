#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "launcher/LauncherFiles.h"
#include "launcher/tests/LauncherTestSupport.h"

TEST(ArgumentFile, TwoTrimmedLinesWithCrLf) {
  struct Case {
    const char* folder;
    const char* item;
    const char* bytes;
  } cases[] = {
      {"/games/ro/", "data/prontera.rsw", "/games/ro/\r\n/games/ro/data/prontera.rsw\r\n"},
      {"  /games/ro/  ", "data/model/a/b.rsm", "/games/ro/\r\n/games/ro/data/model/a/b.rsm\r\n"},
      {"\t/ro/ ", "data/x.gnd", "\t/ro/\r\n\t/ro/data/x.gnd\r\n"},  // only spaces are trimmed
      {"", "data/x.rsw", "\r\ndata/x.rsw\r\n"},
      {"   ", "data/x.rsw", "\r\ndata/x.rsw\r\n"},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const std::string path = LauncherFile(dir.path().toStdString(), kArgumentFileName);
    std::string error;
    ASSERT_TRUE(WriteArgumentFile(path, c.folder, c.item, error)) << error;
    const std::string bytes = ReadBytes(QString::fromStdString(path));
    EXPECT_EQ(bytes, c.bytes);
    const std::string trimmed = TrimSpaces(c.folder);
    EXPECT_EQ(bytes.size(), trimmed.size() + trimmed.size() + std::string(c.item).size() + 4);
  }
}

TEST(SettingsFile, OneTrimmedLine) {
  QTemporaryDir dir;
  const std::string path = LauncherFile(dir.path().toStdString(), kSettingsFileName);
  std::string error;
  ASSERT_TRUE(WriteSettingsFile(path, " /games/ro/ ", false, error));
  EXPECT_EQ(ReadBytes(QString::fromStdString(path)), "/games/ro/\r\n");
  ASSERT_TRUE(WriteSettingsFile(path, "", false, error));
  EXPECT_EQ(ReadBytes(QString::fromStdString(path)), "\r\n");
}

TEST(SettingsFile, GameLookOnTheSecondLine) {
  QTemporaryDir dir;
  const std::string path = LauncherFile(dir.path().toStdString(), kSettingsFileName);
  std::string error;
  ASSERT_TRUE(WriteSettingsFile(path, " /games/ro/ ", true, error));
  EXPECT_EQ(ReadBytes(QString::fromStdString(path)), "/games/ro/\r\nGameLook=1\r\n");
  EXPECT_EQ(ReadFirstLine(path), "/games/ro/");

  struct Case {
    const char* bytes;
    bool gameLook;
  } cases[] = {
      {"/games/ro/\r\nGameLook=1\r\n", true},
      {"/games/ro/\nGameLook=1", true},
      {"\r\n GameLook=1 \r\n", true},
      {"/games/ro/\r\n", false},
      {"/games/ro/\r\nGameLook=0\r\n", false},
      {"/games/ro/\r\nGameLook=10\r\n", false},
      {"GameLook=1\r\n", false},  // the first line is the folder, whatever it says
      {"/games/ro/\r\n\r\nGameLook=1\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    WriteBytes(QString::fromStdString(path), c.bytes);
    EXPECT_EQ(ReadGameLookSetting(path), c.gameLook) << c.bytes;
  }
  EXPECT_FALSE(ReadGameLookSetting(dir.filePath("absent").toStdString()));
}

TEST(SettingsFile, FirstLineUntrimmed) {
  struct Case {
    const char* bytes;
    std::optional<std::string> line;
  } cases[] = {
      {"/games/ro/\r\nsecond\r\n", "/games/ro/"},
      {" /games/ro/ \r\n", " /games/ro/ "},
      {"no line break", "no line break"},
      {"unix\nline", "unix"},
      {"\r\n", ""},
      {"", std::nullopt},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(kSettingsFileName);
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadFirstLine(path.toStdString()), c.line) << c.bytes;
  }
  EXPECT_EQ(ReadFirstLine(dir.filePath("absent").toStdString()), std::nullopt);
}

TEST(LauncherFiles, UnwritableFileGivesAReason) {
  QTemporaryDir dir;
  MakeFolder(dir.filePath(kArgumentFileName));  // a folder stands where the file goes
  std::string error;
  EXPECT_FALSE(WriteArgumentFile(dir.filePath(kArgumentFileName).toStdString(), "/ro/",
                                 "data/x.rsw", error));
  EXPECT_EQ(error, std::error_code(EISDIR, std::generic_category()).message());
}

TEST(LauncherFiles, FileInTheLauncherFolder) {
  EXPECT_EQ(LauncherFile("/opt/morvic", "Morvic.ini"), "/opt/morvic/Morvic.ini");
  EXPECT_EQ(LauncherFile("/opt/morvic/", "Morvic.ini"), "/opt/morvic/Morvic.ini");
  EXPECT_EQ(LauncherFile("/", "torlund.arg"), "/torlund.arg");
}
