// The bounds of what the game-data library reads. No file or folder of the game
// comes near any of them; each keeps what a hostile file can make us allocate, or
// a name we compose from one, within reach.
#pragma once

#include <cstddef>
#include <cstdint>

// Files larger than this are not read, from the disk or from an archive.
constexpr uint64_t MaxGameFileSize = 512ull * 1024 * 1024;

// The game keeps composed paths in 512-byte buffers.
constexpr size_t MaxGamePathLength = 511;

// An archive's table entry with a longer name is dropped as the table is read:
// no path the programs compose could ask for it.
constexpr size_t GrfMaxNameLength = MaxGamePathLength;

// DATA.INI is read up to this size.
constexpr size_t MaxDataIniSize = 1 << 20;

// The most cells a side of a ground has. The game's maps are a few hundred cells
// a side at most; four times that leaves room for any map made with its tools,
// while a ground of this size already takes a few hundred megabytes to draw. A
// hostile header claiming 4096 x 4096 cells (a 470 MB file that packs into 1 MB)
// is refused before anything is allocated for its cells.
constexpr int32_t MaxGroundSide = 1024;

// Pictures, by what their headers claim before anything is decoded. A BMP of
// 8192 x 8192; a JPEG of 4096 x 4096 (the game's water pictures are 128 or 256
// pixels square); a TGA of 4096 x 4096 at 32 bits, in bytes (a file cut short is
// still decoded to its full size).
constexpr uint64_t MaxBitmapPixels = 64ull * 1024 * 1024;
constexpr uint64_t MaxJpegPixels = 16ull * 1024 * 1024;
constexpr int64_t MaxTgaImageSize = 64ll * 1024 * 1024;
