// A model's textures, one per name in its list, made (or shared) through a maker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/texture/TextureMaker.h"

// Fills textures and alpha (1: drawn blended, 0: drawn with the alpha test) with
// one entry per name, in the names' order, and, when given, dropping (1: the
// texture has a texel the alpha test drops, as the maker says). Names the maker
// already made share its texture; the rest are generated together and then
// created one by one.
void MakeModelTextures(const std::vector<std::string>& names, const std::string& gameFolder, const TextureMaker& maker,
                       std::vector<uint32_t>& textures, std::vector<uint8_t>& alpha,
                       std::vector<uint8_t>* dropping = nullptr);
