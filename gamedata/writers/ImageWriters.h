// Writers for the picture files the viewer reads: Windows BMP, Truevision TGA
// and JPEG. Tests build their fixtures with them and the demo data is made with
// them, so the same input always gives the same bytes. Pixels come top row first, one
// byte per channel, no padding; the writers store them the way the formats do.
// A negative width or height, or too few pixels, gives an empty file.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedata/formats/TgaDecode.h"

// 24-bit uncompressed BMP from red, green, blue pixels. Bottom-up as most files
// are, or top-down (negative height in the header) when asked.
std::vector<uint8_t> MakeBmp24(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst,
                               bool topDown = false);

// 8-bit palettized uncompressed BMP; the palette holds the colours used, in the
// order they first appear. Empty when the picture uses more than 256 colours.
std::vector<uint8_t> MakeBmp8(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst,
                              bool topDown = false);

// 8-bit palettized BMP compressed with RLE8 (always bottom-up: the format allows
// no top-down RLE). Empty when the picture uses more than 256 colours.
std::vector<uint8_t> MakeBmp8Rle(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst);

// 32-bit uncompressed BMP (blue, green, red, then the fourth byte, which plain
// 32-bit BMPs leave unused; most writers store 0 there).
std::vector<uint8_t> MakeBmp32(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst,
                               bool topDown = false, uint8_t fourthByte = 0);

// TGA true-colour picture of 24 or 32 bits per pixel from RGB or RGBA pixels,
// stored bottom-up (the format's default origin), uncompressed (type 2) or
// run-length coded (type 10). Run packets are used for two or more equal
// pixels; packets run on across row ends, as the format allows.
std::vector<uint8_t> MakeTga(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& pixelsTopRowFirst,
                             bool runLength = false);

// The 18-byte TGA header (TgaHeader), field by field, for files with odd or
// hostile headers, followed by body exactly as given (pixel data or packets as stored).
std::vector<uint8_t> MakeTgaRaw(const TgaHeader& header, const std::vector<uint8_t>& body);

// Baseline JPEG from red, green, blue pixels at a quality from 1 to 100, by
// stb_image_write's encoder (JpegWrite.cpp): lossy, so a decoder gives back
// colours near the ones written, not the same ones.
std::vector<uint8_t> MakeJpeg(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst, int quality = 90);

// PNG from red, green, blue, alpha pixels, by the same library's encoder (lossless); empty
// when the pixels are fewer than the size asks for.
std::vector<uint8_t> MakePng(int width, int height, const std::vector<uint8_t>& rgbaTopRowFirst);
