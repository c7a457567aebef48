// What a reader asks for when a file names textures. The viewer's maker makes
// OpenGL textures; tests and tools use one that makes none, so a file can be
// parsed without a GL context.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "viewer/texture/TextureBudget.h"
#include "viewer/texture/TextureMessages.h"

class GameFiles;

struct TextureMaker {
  // Makes count texture names at once (glGenTextures in the viewer).
  std::function<void(int count, uint32_t* names)> generate;
  // Fills texture from the named file under the game folder; alphaBlend may be null.
  std::function<bool(const std::string& gameFolder, const std::string& fileName, uint32_t texture,
                     bool* alphaBlend)>
      create;
  // Optional: gives a texture already made from the named file (and its blending),
  // so a reader makes no new one for it.
  std::function<bool(const std::string& gameFolder, const std::string& fileName, uint32_t& texture,
                     bool& alphaBlend)>
      reuse;
  // Optional: fills texture from a JPEG file under the game folder's data\texture
  // (the water's pictures). False, the texture left without a picture, when the
  // file is missing or not a picture we decode; nothing is told.
  std::function<bool(const std::string& gameFolder, const std::string& fileName, uint32_t texture)> createJpeg;
  // Optional: whether a texture this maker made has a texel the alpha test drops,
  // as it found when it handed the picture to GL. Without it, and for a texture
  // it did not make, a texture counts as having some.
  std::function<bool(uint32_t texture)> dropsTexels;
};

// What a maker says of the texture: dropsTexels's answer, or true without one.
inline bool TextureDropsTexels(const TextureMaker& maker, uint32_t texture) {
  return !maker.dropsTexels || maker.dropsTexels(texture);
}

// glGenTextures, CreateTexture and CreateJpegTexture, reading through files (each texture with
// caches of its own when null): needs a current GL context. Every texture the
// maker (and each copy of it) makes counts against one budget of its own, so a
// maker is made for each scene load.
TextureMaker GlTextureMaker(GameFiles* files = nullptr);
// The same, counting against the given budget; with messages, a texture of an
// unknown type, or one an archive holds encrypted in a way we can't read, is
// noted there for the scene to tell once it is loaded.
TextureMaker GlTextureMaker(std::shared_ptr<TextureBudget> budget, std::shared_ptr<TextureMessages> messages = nullptr,
                            GameFiles* files = nullptr);
// Numbers 1, 2, 3 ... and no images; alphaBlend is set as the name's ending says.
TextureMaker NoGlTextureMaker();

// What the models of one scene have made, by file name as written.
struct MadeTextures {
  struct Made {
    uint32_t texture;
    bool alphaBlend;
  };
  std::unordered_map<std::string, Made> byName;
};
// The maker, remembering each texture it makes in made and handing it out again for
// the same file name, so models that name one file share one texture.
TextureMaker SharingMaker(const TextureMaker& maker, MadeTextures& made);
