// The real archives: a 0x200 one holding a small world with its ground and
// textures, and a 0x103 one with encrypted names and headers. Every entry lists
// with a readable name and extracts to the size its table gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/grf/GrfArchive.h"

namespace {

namespace fs = std::filesystem;

std::string RealArchive(const std::string& name) { return std::string(MORVIC_REALDATA_DIR) + "/grf/" + name; }

bool Readable(const std::string& name) {
  if (name.rfind("data\\", 0) != 0) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

class GrfRealDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(fs::path(MORVIC_REALDATA_DIR) / "grf"))
      GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  }

  // Opens a real archive and extracts every entry; returns the names.
  std::vector<std::string> ExtractAll(const std::string& name, uint32_t version) {
    std::string error;
    std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(RealArchive(name), error);
    EXPECT_TRUE(archive) << error;
    if (!archive) return {};
    EXPECT_EQ(archive->Version(), version);
    EXPECT_EQ(archive->Warning(), "");
    std::vector<std::string> names;
    for (const GrfEntry& entry : archive->Entries()) {
      EXPECT_TRUE(Readable(entry.name)) << entry.name;
      std::optional<std::vector<uint8_t>> bytes = archive->Read(entry, error);
      EXPECT_TRUE(bytes) << entry.name << ": " << error;
      if (bytes) {
        EXPECT_EQ(bytes->size(), entry.realSize) << entry.name;
      }
      EXPECT_EQ(archive->Find(entry.name), &entry);
      names.push_back(entry.name);
    }
    return names;
  }
};

}  // namespace

TEST_F(GrfRealDataTest, Version200ListsAndExtractsAWorld) {
  std::vector<std::string> names = ExtractAll("arugld_portals.grf", 0x200);
  EXPECT_EQ(names.size(), 14u);
  for (const char* expected : {"data\\aru_gld.rsw", "data\\aru_gld.gnd", "data\\texture\\main.bmp"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(GrfRealDataTest, Version103ListsReadableNamesAndExtractsEncryptedEntries) {
  std::vector<std::string> names = ExtractAll("alpha_data.grf", 0x103);
  EXPECT_EQ(names.size(), 40u);
  EXPECT_NE(std::find(names.begin(), names.end(), "data\\prt_vilg00.gat"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "data\\resnametable.txt"), names.end());

  // Altitude files have their first 20 blocks encrypted: decrypted, they start with their signature.
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(RealArchive("alpha_data.grf"), error);
  ASSERT_TRUE(archive) << error;
  std::optional<std::vector<uint8_t>> gat = archive->Read(*archive->Find("DATA/PRT_VILG00.GAT"), error);
  ASSERT_TRUE(gat) << error;
  EXPECT_EQ(std::string(gat->begin(), gat->begin() + 4), "GRAT");
}
