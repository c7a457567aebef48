// The game's per-map fog (data\fogparametertable.txt): for each listed world, the
// distances where its fog begins and is whole, its colour and its density.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FogEntry {
  std::string world;    // the world file's name as listed ("prontera.rsw")
  float nearFraction = 0;  // of the view distance the game's camera has
  float farFraction = 0;
  uint32_t argb = 0xFFFFFFFFu;  // as listed, 0xAARRGGBB (alpha unused by the game's look)
  float density = 0;
};

// Reads the table's text: entries of five values, each ended by '#' (the world's
// file name, near, far, the colour in hex and the density), with blank lines,
// "//" comments, tabs and spaces anywhere between. An entry begins at a value
// naming a world file (".rsw"); one cut short or with a value that is not a number
// is passed over, and the next entry is read from the next world name. A colour
// with more than 8 hex digits keeps its last 8, one with fewer is read as it stands.
std::vector<FogEntry> ParseFogTable(const uint8_t* data, size_t size);

// The entry of a world, by its file name (without folders), letter case aside; null when not listed.
const FogEntry* FindFog(const std::vector<FogEntry>& table, const std::string& worldName);
