// Turns a JPEG file under the game folder into an OpenGL texture: the water's
// pictures, which have no colour key and no alpha.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/texture/TextureBudget.h"
#include "viewer/texture/TextureMessages.h"

class GameFiles;

// Fills the texture name from "<gameFolder>\data\texture\<fileName>", top row
// first, repeating, mipmapped. False, with nothing given to OpenGL, when the file
// is missing, not a JPEG we decode, or larger than the budget (when given) has
// room for. The file is read through files (caches of this call alone when null).
// One an archive holds encrypted in a way we can't read is noted in the messages
// when given (else nothing is told, as of a missing one).
bool CreateJpegTexture(const std::string& gameFolder, const std::string& fileName, uint32_t texture,
                       TextureBudget* budget = nullptr, GameFiles* files = nullptr,
                       TextureMessages* messages = nullptr);
