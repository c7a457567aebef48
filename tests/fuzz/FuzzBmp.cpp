// Any bytes as a BMP texture: decoding (stb_image behind our header checks)
// stays inside its buffers and bounds what it allocates, and what it accepts
// converts to the keyed RGBA texture layout.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gamedata/formats/BitmapDecode.h"
#include "gamedata/formats/TexturePixels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<DecodedPicture> image = DecodeBitmapImage(data, size);
  if (!image) return 0;
  if (image->width <= 0 || image->height <= 0) __builtin_trap();
  const size_t pixels = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
  if (image->pixels.size() != pixels * 3) __builtin_trap();
  // No BMP stores more than 8 pixels in a byte.
  if (pixels > 8 * size) __builtin_trap();

  std::vector<uint8_t> rgba = KeyedRgbaTopRowFirst(*image);
  if (rgba.size() != pixels * 4) __builtin_trap();
  return 0;
}
