// The game's own worlds, grounds and models, where they are at hand: the classic
// ones are of versions the readers read, the newer models are refused by version.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/GndData.h"
#include "gamedata/formats/RsmData.h"
#include "gamedata/formats/RswData.h"

namespace {

namespace fs = std::filesystem;

// Reads a file whole, hands it to the reader its ending asks for and drops the record, as only the
// result is of interest. Any ending other than .rsw and .gnd goes to the model reader, which is
// how the .rsm2 files get there.
ReadResult ReadRealFile(const fs::path& path) {
  std::optional<std::vector<uint8_t>> bytes = ReadGameFile(path.string());
  if (!bytes) return ReadResult{ReadStatus::CantOpen, {}};
  std::string ending = path.extension().string();
  if (ending == ".rsw") {
    RswData world;
    return ParseRsw(bytes->data(), bytes->size(), world);
  }
  if (ending == ".gnd") {
    GndData ground;
    return ParseGnd(bytes->data(), bytes->size(), ground);
  }
  RsmData model;
  return ParseRsm(bytes->data(), bytes->size(), model);
}

TEST(FileVersionRealData, ClassicFilesAreReadAndNewerModelsRefusedByVersion) {
  fs::path root(MORVIC_REALDATA_DIR);
  if (!fs::is_directory(root / "data")) GTEST_SKIP() << "no real game files at " << root;
  std::set<std::string> endings;
  for (const auto& entry : fs::recursive_directory_iterator(root / "data")) {
    std::string ending = entry.path().extension().string();
    // The endings are compared with their case, so a file named in capitals is passed over here
    // and never reaches ReadRealFile.
    if (ending != ".rsw" && ending != ".gnd" && ending != ".rsm") continue;
    EXPECT_TRUE(ReadRealFile(entry.path()).Readable()) << entry.path();
    endings.insert(ending);
  }
  // Guards against an empty pass: a folder without any worlds, say, would run the loop without a
  // failure but leave ".rsw" out of the set.
  EXPECT_EQ(endings, (std::set<std::string>{".rsw", ".gnd", ".rsm"}));

  // The newer models are optional. Without their folder the test ends here, and the results for
  // the classic files stand.
  if (!fs::is_directory(root / "rsm2")) return;
  int refused = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "rsm2")) {
    if (entry.path().extension() != ".rsm2") continue;
    ReadResult result = ReadRealFile(entry.path());
    EXPECT_EQ(result.status, ReadStatus::UnknownVersion) << entry.path();
    EXPECT_EQ(result.version.major, 2) << entry.path();
    ++refused;
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
