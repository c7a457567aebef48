// The water's pictures of the demo: 32 frames of type 0 that loop, as the game
// names them under its Korean water folder.
#pragma once

#include <vector>

#include "tools/demo-data/DemoTextures.h"

// "water" in Korean as extraction tools leave the folder on a Linux disk: the
// UTF-8 text of the CP949 name the game asks for (the viewer finds one by the other).
constexpr const char* WaterFolderOnDisk = "\xEC\x9B\x8C\xED\x84\xB0";

// water000.jpg to water031.jpg under that folder, 128 x 128, relative to data\texture.
std::vector<DemoFile> MakeDemoWaterPictures();
