// The game's own worlds read object by object. They interleave sound, light and
// effect records with the models; read at a fixed stride of model records, every
// model after the first of them comes from the wrong bytes (alberta.rsw gave 677
// models with garbage names instead of 681, geffen.rsw 614 instead of 634).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/RswData.h"
#include "gamedata/grf/GrfArchive.h"

namespace {

namespace fs = std::filesystem;

struct RealWorld {
  const char* file;  // under the real data folder; "archive.grf:entry" for one inside an archive
  int32_t objects, instances, models;
  size_t lights, sounds, effects;
  const char* firstModel;  // CP949 bytes as the file has them
  const char* lastModel;
};

// Counted once from the files; each object list ends where the 65,520-byte quadtree begins.
const RealWorld RealWorlds[] = {
    {"data/alberta.rsw", 723, 681, 46, 0, 42, 0, "\xbe\xcb\xba\xa3\xb8\xa3\xc5\xb8\\\xb9\xfc\xbc\xb1.rsm",
     "\xb3\xbb\xba\xce\xbc\xd2\xc7\xb0\\\xb0\xa3\xc6\xc7" "1.rsm"},
    {"data/geffen.rsw", 682, 634, 48, 0, 16, 32, "\xb0\xd4\xc6\xe4\xb4\xcf\xbe\xc6\\\xb0\xe8\xb4\xdc.rsm",
     "\xbf\xdc\xba\xce\xbc\xd2\xc7\xb0\\\xb0\xd4\xbd\xc3\xc6\xc7.rsm"},
    {"grf/arugld_portals.grf:data\\aru_gld.rsw", 0, 0, 0, 0, 0, 0, "", ""},
};

std::optional<std::vector<uint8_t>> ReadRealFile(const std::string& name) {
  fs::path root(MORVIC_REALDATA_DIR);
  size_t colon = name.find(':');
  if (colon == std::string::npos) return ReadGameFile((root / name).string());
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile((root / name.substr(0, colon)).string(), error);
  const GrfEntry* entry = archive ? archive->Find(name.substr(colon + 1)) : nullptr;
  if (!entry) return std::nullopt;
  return archive->Read(*entry, error);
}

TEST(RswRealData, WorldsAreReadObjectByObject) {
  if (!fs::is_directory(fs::path(MORVIC_REALDATA_DIR) / "data"))
    GTEST_SKIP() << "no real game files at " << MORVIC_REALDATA_DIR;
  for (const RealWorld& real : RealWorlds) {
    SCOPED_TRACE(real.file);
    std::optional<std::vector<uint8_t>> bytes = ReadRealFile(real.file);
    ASSERT_TRUE(bytes);
    RswData world;
    ASSERT_TRUE(ParseRsw(bytes->data(), bytes->size(), world).Readable());
    EXPECT_EQ(world.version, (FileVersion{2, 1}));
    EXPECT_TRUE(world.layout.objectsEndExactly);
    EXPECT_EQ(world.objectCount, real.objects);
    EXPECT_EQ(world.instanceCount, real.instances);
    EXPECT_EQ(world.modelCount, real.models);
    EXPECT_EQ(world.skippedModelCount, 0);
    EXPECT_EQ(world.lights.size(), real.lights);
    EXPECT_EQ(world.sounds.size(), real.sounds);
    EXPECT_EQ(world.effects.size(), real.effects);
    if (world.instances.empty()) continue;
    EXPECT_EQ(world.modelNames[world.instances.front().modelIndex], real.firstModel);
    EXPECT_EQ(world.modelNames[world.instances.back().modelIndex], real.lastModel);
  }
}

}  // namespace
