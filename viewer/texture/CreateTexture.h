// Turns a texture file name from a ground or model file into an OpenGL texture.
#pragma once

#include <cstdint>

#include "viewer/texture/TextureBudget.h"
#include "viewer/texture/TextureMessages.h"

class GameFiles;

// Fills the texture name from "<gameFolder>\data\texture\<fileName>". alphaBlend
// (optional) becomes false for BMP and true for TGA; dropsTexels (optional) says
// whether the picture handed to GL has a texel the alpha test drops (with no
// picture at all, as when the type is unknown, it counts as having some). False only for an unknown type,
// which is noted in the scene's messages when given, else told in a box at once.
// A picture the scene's budget (when given) has no room for is made as a missing one;
// so is one an archive holds encrypted in a way we can't read, noted in the messages
// when given, else told in a box at once.
// The file is read through files (caches of this call alone when null).
bool CreateTexture(const char* gameFolder, const char* fileName, uint32_t texture, bool* alphaBlend = nullptr,
                   TextureBudget* budget = nullptr, TextureMessages* messages = nullptr,
                   GameFiles* files = nullptr, bool* dropsTexels = nullptr);
