// What the textures of one scene may take in all. A file's header can claim a
// huge picture in a few bytes; a picture that has no room is made as a missing
// one, so a hostile scene can't make the viewer allocate without bound.
//
// A picture is counted as it really is made: decoded, flipped or keyed into a
// copy, then handed to the mipmap builder, which scales it to sides that are
// powers of two and makes its levels while the driver keeps each one. It must
// have room for all of that before it is decoded, and is charged only once it
// has decoded, for what the driver keeps.
#pragma once

#include <cstdint>
#include <string>

// 1 GiB of textures per scene: far above what the game's worlds use.
constexpr uint64_t SceneTextureBudget = 1ull << 30;

// What making a texture from a picture of so many pixels may take at its most:
// decodedBytesPerPixel for the decoder's pixels and the copies made of them before
// the upload, and what the mipmap builder and the driver hold meanwhile (the
// picture scaled up to 16/9 of its pixels, 13 bytes a texel, as measured of
// Mesa's GLU and llvmpipe).
uint64_t TextureMakingBytes(uint64_t pixels, uint64_t decodedBytesPerPixel);
// What the driver keeps of a texture made from a picture of width x height: its
// levels at the sides the mipmap builder scales it to, 10 bytes a texel (Mesa
// keeps each level's image beside the texture's own chain of them).
uint64_t TextureKeptBytes(int32_t width, int32_t height);

class TextureBudget {
 public:
  explicit TextureBudget(uint64_t limitIn = SceneTextureBudget) : limit(limitIn) {}

  // True when a picture whose making takes makingBytes fits what is left. Nothing
  // is taken: a picture that turns out not to decode costs nothing. A picture
  // that doesn't fit is made as a missing one, and a later, smaller one may still
  // fit; the first refused is named on standard error, the rest silently.
  bool Room(uint64_t makingBytes, const std::string& path);
  // Takes what a texture made from a decoded picture keeps.
  void Charge(uint64_t keptBytes) { spent += keptBytes; }

  uint64_t Limit() const { return limit; }
  uint64_t Spent() const { return spent; }
  // The path of the first picture refused, empty while none was.
  const std::string& FirstRefused() const { return firstRefused; }
  int Refused() const { return refused; }

 private:
  uint64_t limit;
  uint64_t spent = 0;
  std::string firstRefused;
  int refused = 0;
};
