// Game folders that hold far more than any real one, in few bytes: a world that
// places a huge model many times, worlds of many placements, a ground of
// 4096 x 4096 cells, pictures whose headers claim 4096 x 4096. Written with the
// format writers, for the tests and benchmarks of what the viewer does at the
// edge of what a machine holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/writers/RsmWriter.h"

// A model of one node and faceCount triangles, all alpha tested with the BMP
// texture named, in a grid of small triangles about 40 units across; faces past
// the first 1,000 repeat them, so a huge model packs into few bytes.
RsmFile GridModel(int faceCount, const std::string& texture);

// folder/data.grf holding "heavy.rsw", which places "heavy.rsm" (a model of
// 1,000,000 faces) 1,432 times at one spot behind the starting camera, on a
// small ground, with its texture: about 60 KB. Its static faces number 4.3
// billion corners. Returns the archive's size.
size_t WriteMillionFaceArchive(const std::string& folder);

// folder/data/placements<count>.rsw: count placements of the 1,000-face
// "placed.rsm" in rows ahead of the starting camera over a flat ground of 256 x 256
// cells, with its texture.
// Returns the world's path below the folder ("data/placements<count>.rsw").
std::string WritePlacementsWorld(const std::string& folder, int count);

// folder/data.grf holding "big.gnd", a valid flat ground of 4096 x 4096 cells
// (470 MB unpacked, about 1 MB packed), and "big.rsw" standing on it.
size_t WriteBigGroundArchive(const std::string& folder);

// An 18-byte TGA header claiming side x side pixels at 32 bits: a picture the
// decoder fills with zeros, as it fills any file that ends early.
std::vector<uint8_t> ClaimingTga(int side);
// A JPEG header claiming side x side pixels, with no picture data after it: it never decodes.
std::vector<uint8_t> ClaimingJpeg(int side);
