/*
 * Estimates what a texture costs while it is made and afterwards, and weighs that against one
 * limit. Loaders ask Room before decoding and call Charge once the picture has decoded.
 */
#include "viewer/texture/TextureBudget.h"

#include <cstdio>

#include "gamedata/files/NameForms.h"
#include "gamedata/math/CheckedSize.h"

namespace {

// The side gluBuild2DMipmaps scales a picture's side to: the power of two nearest
// in its two leading bits (up when both are set: 3072 becomes 4096, 3071 becomes 2048).
uint64_t MipmapSide(int32_t side) {
  // A zero would stay zero under the shift below and the loop would never end.
  if (side <= 1) return 1;
  uint64_t value = static_cast<uint64_t>(side), power = 1;
  for (;;) {
    if (value == 1) return power;
    // Side 6 shifts to 3 with power 2 and gives 8; side 5 shifts down to 1 with power 4 and gives
    // 4.
    if (value == 3) return power * 4;
    value >>= 1;
    power *= 2;
  }
}

constexpr uint64_t MakingBytesPerTexel = 13;
constexpr uint64_t KeptBytesPerTexel = 10;

}  // namespace

uint64_t TextureMakingBytes(uint64_t pixels, uint64_t decodedBytesPerPixel) {
  // The added 1 covers what the division cuts off: 100 pixels count as 178 texels.
  const uint64_t scaled = pixels == 0 ? 0 : SizeProduct(pixels, 16) / 9 + 1;
  return SizeSum(SizeProduct(pixels, decodedBytesPerPixel), SizeProduct(scaled, MakingBytesPerTexel));
}

uint64_t TextureKeptBytes(int32_t width, int32_t height) {
  return SizeProduct(MipmapSide(width), MipmapSide(height), KeptBytesPerTexel);
}

bool TextureBudget::Room(uint64_t makingBytes, const std::string& path) {
  // Charging only pictures that passed here, for no more than their making bytes, keeps spent
  // within limit, so the unsigned subtraction can't wrap.
  if (makingBytes <= limit - spent) return true;
  if (refused++ == 0) {
    firstRefused = path.empty() ? std::string("(no name)") : path;
    NameConverters converters;
    std::fprintf(stderr,
                 "Texture budget of %llu MiB reached - %s and any later picture without room are made as missing ones\n",
                 static_cast<unsigned long long>(limit >> 20), DisplayPath(converters, firstRefused).c_str());
    std::fflush(stderr);
  }
  return false;
}
