// The demo data generator: every run writes the same files with the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/DemoDataFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Every file below folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> ReadTree(const TempDir& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
    if (entry.is_regular_file()) {
      // Relative paths let the keys of two different folders match, and the map sorts them
      // whatever order the iterator gives.
      std::string relative = fs::relative(entry.path(), folder.Path()).string();
      files[relative] = folder.Read(relative);
    }
  return files;
}

TEST(DemoDataRun, TwoRunsWriteTheSameFilesByteForByte) {
  TempDir first, second;
  ASSERT_TRUE(RunDemoDataTool(first.Path()));
  ASSERT_TRUE(RunDemoDataTool(second.Path()));
  auto a = ReadTree(first), b = ReadTree(second);
  ASSERT_EQ(a.size(), 114u);  // 79, the worlds' three GAT files and the 32 water pictures
  ASSERT_EQ(a.size(), b.size());
  // The sizes are equal by now, so finding each path of a in b proves that both hold the same set
  // of files.
  for (const auto& [path, bytes] : a) {
    ASSERT_TRUE(b.count(path)) << path;
    // Compared inside EXPECT_TRUE so that a failure prints the path and not the contents of two
    // whole files.
    EXPECT_TRUE(bytes == b.at(path)) << path << " differs between runs";
  }
}

// A spoiled file that the generator writes itself must be replaced, while a file it doesn't write
// must survive the second run.
TEST(DemoDataRun, RunningAgainOverAnExistingFolderGivesTheSameFiles) {
  TempDir folder, fresh;
  ASSERT_TRUE(RunDemoDataTool(folder.Path()));
  folder.Write("data/meadow.rsw", std::string("spoiled"));
  folder.Write("data/mine.txt", std::string("a user's own file"));
  ASSERT_TRUE(RunDemoDataTool(folder.Path()));
  ASSERT_TRUE(RunDemoDataTool(fresh.Path()));
  auto again = ReadTree(folder), clean = ReadTree(fresh);
  EXPECT_EQ(again.at("data/meadow.rsw"), clean.at("data/meadow.rsw"));
  EXPECT_EQ(again.at("data/mine.txt"), "a user's own file");
  // The one more is mine.txt, so 114 files in the fresh folder mean 115 here.
  EXPECT_EQ(again.size(), clean.size() + 1);
}

// The tool starts inside the empty folder, so anything it wrote to its working directory would
// show up there.
TEST(DemoDataRun, WithoutAFolderArgumentItRefusesAndWritesNothing) {
  TempDir work;
  std::string command = std::string("cd '") + work.Path() + "' && '" + MORVIC_BIN_DIR + "/morvic-demo-data' 2> /dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::is_empty(work.Path()));
}

// A regular file already has this name, so no folder can be made there and the run has to fail.
TEST(DemoDataRun, AFolderThatCantBeMadeIsReported) {
  TempDir work;
  work.Write("blocker", std::string("a file where a folder should go"));
  EXPECT_FALSE(RunDemoDataTool(work / "blocker"));
}

}  // namespace
