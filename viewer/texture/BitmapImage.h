// The BMP files of texture creation: read through the game-file layer and decoded.
#pragma once

#include <optional>

#include "gamedata/formats/BitmapImage.h"

// Reads the file through the game-file layer and decodes it; none when path is
// null, the file can't be read, or it can't be decoded. Shows no message.
std::optional<BitmapImage> LoadBitmapImage(const char* path);
