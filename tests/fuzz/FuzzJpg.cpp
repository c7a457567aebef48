// Any bytes as a water picture: decoding (stb_image behind our header and end
// checks) stays inside its buffers, bounds what it allocates, and what it
// accepts is whole RGB rows of the size its header claims.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gamedata/formats/JpegDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<DecodedPicture> image = DecodeJpegImage(data, size);
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0) __builtin_trap();
  const uint64_t pixels = static_cast<uint64_t>(image->width) * static_cast<uint64_t>(image->height);
  if (pixels != JpegPixelCount(data, size)) __builtin_trap();
  if (image->pixels.size() != pixels * 3) __builtin_trap();
  return 0;
}
