// Any bytes as a TGA file: decoding stays inside its buffers, bounds what it
// allocates, and a picture it accepts has exactly the pixels its header promises.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/formats/TexturePixels.h"
#include "gamedata/formats/TgaDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaHeader header;
  DecodedPicture image;
  std::string refusal;
  if (!DecodeTga(data, size, header, image, refusal)) {
    if (refusal.empty() || !image.pixels.empty()) __builtin_trap();
    return 0;
  }
  if (image.width <= 0 || image.height <= 0 || (image.bytesPerPixel != 3 && image.bytesPerPixel != 4)) __builtin_trap();
  if (image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.bytesPerPixel) __builtin_trap();
  if (image.width != header.width || image.height != header.height || image.bytesPerPixel != header.pixelDepth / 8)
    __builtin_trap();

  // What texture creation does next, short of OpenGL.
  std::vector<uint8_t> flipped = FlipRows(image.pixels, image.width, image.height, image.bytesPerPixel);
  if (flipped.size() != image.pixels.size()) __builtin_trap();
  return 0;
}
