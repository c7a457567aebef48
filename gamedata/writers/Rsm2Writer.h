// A writer for second-generation model files (".rsm2"): the record the reader
// fills, back to bytes, for test fixtures, the fuzzer's seeds and the demo data.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedata/formats/Rsm2Data.h"

// Writes model in the layout of model.version: 2.3 when it says so, 2.2 for
// anything else. Version 2.2 stores model.textureNames in the header and each
// node's textureIndices as they are; 2.3 stores in each node the names its
// indices point at (an index outside the list as an empty name). The volume box
// count and boxes end the file when model.hasVolumeBoxCount is set or there are
// boxes, as many 2.3 files lack them. Faces are written with the length their
// smoothing groups give, names without a NUL, as the game's files have them.
std::vector<uint8_t> WriteRsm2(const Rsm2Data& model);
