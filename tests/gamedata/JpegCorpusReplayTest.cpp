// The JPEG decoder's fuzz corpus replayed as crash regressions: every input
// decodes or is refused, and a picture accepted has the size its header claims.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/formats/JpegDecode.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as empty, so the decoder is still called, with zero bytes.
std::vector<uint8_t> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(JpegCorpusReplayTest, EveryInputDecodesWholeOrIsRefused) {
  const fs::path folder = fs::u8path(MORVIC_FUZZ_CORPUS_DIR) / "jpg";
  std::error_code error;
  // With an empty corpus setting the folder would be a bare "jpg" under the working directory,
  // hence the first check; the error code makes a missing folder skip rather than throw.
  if (std::string(MORVIC_FUZZ_CORPUS_DIR).empty() || !fs::is_directory(folder, error))
    GTEST_SKIP() << "no fuzz corpus at " << folder.u8string();
  size_t inputs = 0, decoded = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::vector<uint8_t> bytes = ReadWhole(entry.path());
    SCOPED_TRACE(entry.path().filename().u8string());
    ++inputs;
    std::optional<DecodedPicture> picture = DecodeJpegImage(bytes.data(), bytes.size());
    // A refusal passes: only accepted pictures are checked further.
    if (!picture) continue;
    ++decoded;
    // Widened before multiplying, so large sides can't overflow int.
    const uint64_t pixels = static_cast<uint64_t>(picture->width) * static_cast<uint64_t>(picture->height);
    EXPECT_GT(picture->width, 0);
    EXPECT_GT(picture->height, 0);
    EXPECT_EQ(pixels, JpegPixelCount(bytes.data(), bytes.size()));
    // Three bytes a pixel: 16 x 8 needs 128 * 3 = 384.
    EXPECT_EQ(picture->pixels.size(), pixels * 3);
  }
  // Adding or removing a corpus file means changing this count; a partly copied corpus fails here.
  EXPECT_EQ(inputs, 287u);
  RecordProperty("decoded", std::to_string(decoded));
}
