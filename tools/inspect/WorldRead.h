// A world with its ground and its distinct models, read as the viewer reads
// them but into plain records, with every texture they ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/formats/GatData.h"
#include "gamedata/formats/GndData.h"
#include "gamedata/formats/RsmData.h"
#include "gamedata/formats/RswData.h"
#include "tools/inspect/InspectJson.h"

struct WorldFiles {
  RswData world;
  GndData ground;
  ReadResult groundResult;
  GatData gat;  // the altitude grid the header names
  ReadResult gatResult;
  std::vector<RsmData> models;  // per distinct name; empty where the file was not read
  std::vector<ReadResult> modelResults;
  std::vector<uint8_t> loadedFlags;
};

// The world, then its ground and its altitude grid, then each distinct model once. textures gets the
// ground's names, then the models' in loading order; a name an earlier model
// asked for is not asked for again, as the viewer makes one texture per file for
// a world's models. Nothing but the world is read when it is not a world file we
// read. Every file is read through reading.
ReadResult ReadWorldFiles(const uint8_t* data, size_t size, const std::string& gameFolder, WorldFiles& files,
                          std::vector<TextureRequest>& textures, GameFiles& reading);
