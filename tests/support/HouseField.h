// The house-on-a-field scene the end-to-end tests show the real programs: a
// field of grass cells with houses standing on it in a row across the view, 120
// units ahead of the start, so that a screenshot of the first frame holds both
// the grass and the houses' walls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The grass (60, 150, 60) and the walls (170, 90, 40) as 8 x 8 BMP pictures.
std::vector<uint8_t> GrassPicture();
std::vector<uint8_t> WallPicture();

// A house: one node named "house", a box 20 wide and 30 high standing on its
// origin, its faces in its first texture (none without textures).
std::vector<uint8_t> HouseModel(const std::vector<std::string>& textures);

// The field: 40 x 40 flat cells of one texture.
std::vector<uint8_t> FieldGround(const std::string& texture);

// The world on groundName with five models in a row across the view, 40 units
// apart; modelAt(i) names the i-th from the left.
std::vector<uint8_t> HousesOnAField(const std::string& groundName, const std::function<std::string(int)>& modelAt);

// The pixels of a screenshot that show the grass and those that show the walls.
struct FieldColours {
  size_t grass = 0, walls = 0, pixels = 0;
};
FieldColours CountFieldColours(const std::vector<uint8_t>& rgb);
