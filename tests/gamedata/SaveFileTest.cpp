// Files saved whole: the new bytes exactly, the old file kept on any failure and
// no temporary file left behind. Built for Windows too and run under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/files/SaveFile.h"
#include "tests/support/TempDir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/SmallDisk.h"
#endif

namespace fs = std::filesystem;

namespace {

// Saves into temporary folders and checks the file's bytes, the error text and the folder's
// listing, which would show a temporary file left behind. The process id goes into SavingName, so
// a test can put a file where a save by this very process would want its temporary one. The tests
// on links, modes and full or read-only disks are left out on Windows.
unsigned long ThisProcess() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Sorted because a directory iterator gives entries in no fixed order. Names are UTF-8 both ways,
// and folders inside are listed but not entered.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder))) names.push_back(entry.path().filename().u8string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFile, WritesTheBytesExactlyAndReplacesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir / "Morvic.ini";
  std::string error;
  // The length is given because the string would otherwise end at the zero byte. That byte and the
  // CR LF pairs must come through unchanged.
  const std::string first("C:\\RO\\\r\nGameLook=1\r\n\0tail", 24);
  ASSERT_TRUE(SaveFile(path, first, error)) << error;
  EXPECT_EQ(dir.Read("Morvic.ini"), first);
  // Shorter than before: nothing of the old bytes is left at the end.
  ASSERT_TRUE(SaveFile(path, "D:\\\r\n", error)) << error;
  EXPECT_EQ(dir.Read("Morvic.ini"), "D:\\\r\n");
  // Empty contents are a valid save that leaves an empty file.
  ASSERT_TRUE(SaveFile(path, "", error)) << error;
  EXPECT_EQ(dir.Read("Morvic.ini"), "");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Morvic.ini"});
}

TEST(SaveFile, AFailureKeepsWhatWasThereAndLeavesNothingBehind) {
  TempDir dir;
  // Makes torlund.arg a folder, which a file can't replace.
  dir.Write("torlund.arg/inside", "a folder stands where the file goes");
  std::string error;
  EXPECT_FALSE(SaveFile(dir / "torlund.arg", "new\r\n", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.Read("torlund.arg/inside"), "a folder stands where the file goes");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"torlund.arg"});

  // Otherwise the first failure's text would satisfy the next check.
  error.clear();
  EXPECT_FALSE(SaveFile(dir / "missing/sortie.txt", "1 1 a.rsm\n", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"torlund.arg"});
}

TEST(SaveFile, ALeftoverOfAKilledProgramIsPassedOver) {
  TempDir dir;
  const std::string path = dir / "sortie.txt";
  const std::string leftover = SavingName(path, ThisProcess(), 0);
  // Write takes a name inside the folder, so the full path is cut down to its last part.
  dir.Write(fs::u8path(leftover).filename().u8string(), "killed while saving");
  std::string error;
  ASSERT_TRUE(SaveFile(path, "1 1 a.rsm\n", error)) << error;
  EXPECT_EQ(dir.Read("sortie.txt"), "1 1 a.rsm\n");
  // The leftover is neither reused nor deleted.
  EXPECT_EQ(dir.Read(fs::u8path(leftover).filename().u8string()), "killed while saving");
}

#ifndef _WIN32
TEST(SaveFile, ALinkStaysAndTheModeOfTheOldFileCarriesOver) {
  TempDir dir;
  dir.Write("settings/Morvic.ini", "old\r\n");
  chmod((dir / "settings/Morvic.ini").c_str(), 0600);
  fs::create_symlink(dir / "settings/Morvic.ini", dir / "Morvic.ini");
  std::string error;
  ASSERT_TRUE(SaveFile(dir / "Morvic.ini", "new\r\n", error)) << error;
  // Renaming a new file over the link itself would leave a plain file here and the old bytes in
  // settings.
  EXPECT_TRUE(fs::is_symlink(dir / "Morvic.ini"));
  EXPECT_EQ(dir.Read("settings/Morvic.ini"), "new\r\n");
  struct stat status;
  ASSERT_EQ(stat((dir / "settings/Morvic.ini").c_str(), &status), 0);
  // The mask drops the file type bits and keeps the permissions.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST(SaveFile, AFullDiskKeepsTheOldFile) {
  SmallDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << disk.Problem();
  disk.Write("Morvic.ini", "/games/ro/\r\n");
  ASSERT_TRUE(disk.Fill());
  std::string error;
  EXPECT_FALSE(SaveFile(disk / "Morvic.ini", std::string(64 * 1024, 'x'), error));
  EXPECT_EQ(error, "No space left on device");
  EXPECT_EQ(disk.Read("Morvic.ini"), "/games/ro/\r\n");
  // Only the old file and the one that filled the disk: the failed save's partial file is gone.
  EXPECT_EQ(disk.Names(), (std::vector<std::string>{"Morvic.ini", "filler"}));
}

TEST(SaveFile, AReadOnlyFolderIsTold) {
  SmallDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << disk.Problem();
  disk.Write("sortie.txt", "0 1 old.rsm\n");
  ASSERT_TRUE(disk.MakeReadOnly());
  std::string error;
  EXPECT_FALSE(SaveFile(disk / "sortie.txt", "1 1 new.rsm\n", error));
  EXPECT_EQ(error, "Read-only file system");
  EXPECT_EQ(disk.Read("sortie.txt"), "0 1 old.rsm\n");
}
#endif

}  // namespace
