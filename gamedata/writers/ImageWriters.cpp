#include "gamedata/writers/ImageWriters.h"

#include <array>
#include <cstddef>
#include <map>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void Patch32(std::vector<uint8_t>& out, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

constexpr uint32_t BiRgb = 0, BiRle8 = 1;

// File header (14 bytes) and BITMAPINFOHEADER (40 bytes), then the palette;
// sizes and the pixel offset are patched in by FinishBmp.
std::vector<uint8_t> StartBmp(int width, int height, bool topDown, int bits, uint32_t compression,
                              const std::vector<std::array<uint8_t, 3>>& palette) {
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, 0);  // file size
  Put32(out, 0);  // reserved
  Put32(out, 0);  // offset of the pixels
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(topDown ? -height : height));
  Put16(out, 1);  // planes
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, compression);
  Put32(out, 0);     // size of the pixels
  Put32(out, 2835);  // 72 dots per inch, as pixels per metre
  Put32(out, 2835);
  Put32(out, static_cast<uint32_t>(palette.size()));
  Put32(out, 0);  // all colours important
  for (const auto& colour : palette) {
    out.push_back(colour[2]);
    out.push_back(colour[1]);
    out.push_back(colour[0]);
    out.push_back(0);
  }
  Patch32(out, 10, static_cast<uint32_t>(out.size()));
  return out;
}

void FinishBmp(std::vector<uint8_t>& out) {
  uint32_t pixelOffset = static_cast<uint32_t>(out[10]) | static_cast<uint32_t>(out[11]) << 8 |
                         static_cast<uint32_t>(out[12]) << 16 | static_cast<uint32_t>(out[13]) << 24;
  Patch32(out, 2, static_cast<uint32_t>(out.size()));
  Patch32(out, 34, static_cast<uint32_t>(out.size() - pixelOffset));
}

// Index of each pixel in a palette of the colours used, in order of first appearance.
bool Palettize(const std::vector<uint8_t>& rgb, size_t pixelCount, std::vector<std::array<uint8_t, 3>>& palette,
               std::vector<uint8_t>& indices) {
  std::map<std::array<uint8_t, 3>, uint8_t> known;
  indices.assign(pixelCount, 0);
  for (size_t i = 0; i < pixelCount; ++i) {
    std::array<uint8_t, 3> colour{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    auto found = known.find(colour);
    if (found == known.end()) {
      if (palette.size() == 256) return false;
      found = known.emplace(colour, static_cast<uint8_t>(palette.size())).first;
      palette.push_back(colour);
    }
    indices[i] = found->second;
  }
  return true;
}

// Source row of the r-th stored row: BMP and TGA store bottom-up unless told otherwise.
int SourceRow(int stored, int height, bool topDown) { return topDown ? stored : height - 1 - stored; }

size_t PixelCount(int width, int height) {
  return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
}

std::vector<uint8_t> MakeBmpDirect(int width, int height, const std::vector<uint8_t>& rgb, bool topDown, int bits,
                                   uint8_t fourthByte) {
  if (width < 0 || height < 0 || rgb.size() < PixelCount(width, height) * 3) return {};
  std::vector<uint8_t> out = StartBmp(width, height, topDown, bits, BiRgb, {});
  const size_t columns = static_cast<size_t>(width);
  const size_t bytesPerPixel = static_cast<size_t>(bits / 8);
  size_t padding = (4 - columns * bytesPerPixel % 4) % 4;
  for (int stored = 0; stored < height; ++stored) {
    const uint8_t* row = rgb.data() + static_cast<size_t>(SourceRow(stored, height, topDown)) * columns * 3;
    for (size_t x = 0; x < columns; ++x) {
      out.push_back(row[3 * x + 2]);
      out.push_back(row[3 * x + 1]);
      out.push_back(row[3 * x]);
      if (bytesPerPixel == 4) out.push_back(fourthByte);
    }
    out.insert(out.end(), padding, 0);
  }
  FinishBmp(out);
  return out;
}

}  // namespace

std::vector<uint8_t> MakeBmp24(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst, bool topDown) {
  return MakeBmpDirect(width, height, rgbTopRowFirst, topDown, 24, 0);
}

std::vector<uint8_t> MakeBmp32(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst, bool topDown,
                               uint8_t fourthByte) {
  return MakeBmpDirect(width, height, rgbTopRowFirst, topDown, 32, fourthByte);
}

std::vector<uint8_t> MakeBmp8(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst, bool topDown) {
  if (width < 0 || height < 0) return {};
  size_t count = PixelCount(width, height);
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> indices;
  if (rgbTopRowFirst.size() < count * 3 || !Palettize(rgbTopRowFirst, count, palette, indices)) return {};
  std::vector<uint8_t> out = StartBmp(width, height, topDown, 8, BiRgb, palette);
  size_t padding = (4 - static_cast<size_t>(width) % 4) % 4;
  for (int stored = 0; stored < height; ++stored) {
    auto start = indices.begin() + static_cast<std::ptrdiff_t>(SourceRow(stored, height, topDown)) * width;
    out.insert(out.end(), start, start + width);
    out.insert(out.end(), padding, 0);
  }
  FinishBmp(out);
  return out;
}

std::vector<uint8_t> MakeBmp8Rle(int width, int height, const std::vector<uint8_t>& rgbTopRowFirst) {
  if (width < 0 || height < 0) return {};
  size_t count = PixelCount(width, height);
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> indices;
  if (rgbTopRowFirst.size() < count * 3 || !Palettize(rgbTopRowFirst, count, palette, indices)) return {};
  std::vector<uint8_t> out = StartBmp(width, height, false, 8, BiRle8, palette);
  // Encoded mode only: (count, index) pairs of at most 255 pixels, an end-of-line
  // marker (0, 0) after each row and end-of-bitmap (0, 1) after the last.
  for (int stored = 0; stored < height; ++stored) {
    const size_t rowStart = static_cast<size_t>(SourceRow(stored, height, false)) * static_cast<size_t>(width);
    const uint8_t* row = indices.data() + rowStart;
    for (int x = 0; x < width;) {
      int run = 1;
      while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(row[x]);
      x += run;
    }
    out.push_back(0);
    out.push_back(stored + 1 < height ? 0 : 1);
  }
  FinishBmp(out);
  return out;
}

std::vector<uint8_t> MakeTgaRaw(const TgaHeader& header, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out;
  out.push_back(header.idLength);
  out.push_back(header.colorMapType);
  out.push_back(header.imageType);
  Put16(out, header.colorMapFirstEntry);
  Put16(out, header.colorMapLength);
  out.push_back(header.colorMapEntrySize);
  Put16(out, static_cast<uint16_t>(header.xOrigin));
  Put16(out, static_cast<uint16_t>(header.yOrigin));
  Put16(out, static_cast<uint16_t>(header.width));
  Put16(out, static_cast<uint16_t>(header.height));
  out.push_back(header.pixelDepth);
  out.push_back(header.imageDescriptor);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> MakeTga(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& pixelsTopRowFirst,
                             bool runLength) {
  const size_t bytesPerPixel = bitsPerPixel == 32 ? 4 : 3;
  size_t count = PixelCount(width, height);
  if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width < 0 || height < 0 || width > 0x7FFF || height > 0x7FFF ||
      pixelsTopRowFirst.size() < count * bytesPerPixel)
    return {};
  const size_t columns = static_cast<size_t>(width);

  // Stored order: bottom row first, each pixel blue, green, red (alpha).
  std::vector<uint8_t> stored;
  stored.reserve(count * bytesPerPixel);
  for (int r = 0; r < height; ++r) {
    const size_t rowStart = static_cast<size_t>(SourceRow(r, height, false)) * columns * bytesPerPixel;
    const uint8_t* row = pixelsTopRowFirst.data() + rowStart;
    for (size_t x = 0; x < columns; ++x) {
      const uint8_t* pixel = row + x * bytesPerPixel;
      stored.push_back(pixel[2]);
      stored.push_back(pixel[1]);
      stored.push_back(pixel[0]);
      if (bytesPerPixel == 4) stored.push_back(pixel[3]);
    }
  }

  TgaHeader header;
  header.imageType = runLength ? 10 : 2;
  header.width = static_cast<int16_t>(width);
  header.height = static_cast<int16_t>(height);
  header.pixelDepth = static_cast<uint8_t>(bitsPerPixel);
  header.imageDescriptor = bytesPerPixel == 4 ? 8 : 0;  // alpha bits; origin bottom left
  if (!runLength) return MakeTgaRaw(header, stored);

  auto same = [&](size_t a, size_t b) {
    for (size_t c = 0; c < bytesPerPixel; ++c)
      if (stored[a * bytesPerPixel + c] != stored[b * bytesPerPixel + c]) return false;
    return true;
  };
  auto pixelStart = [&](size_t index) { return stored.begin() + static_cast<std::ptrdiff_t>(index * bytesPerPixel); };
  std::vector<uint8_t> packets;
  size_t i = 0;
  while (i < count) {
    size_t run = 1;
    while (i + run < count && run < 128 && same(i, i + run)) ++run;
    if (run >= 2) {
      packets.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      packets.insert(packets.end(), pixelStart(i), pixelStart(i + 1));
      i += run;
      continue;
    }
    // A raw packet takes pixels up to the next pair of equal ones.
    size_t raw = 1;
    while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1))) ++raw;
    packets.push_back(static_cast<uint8_t>(raw - 1));
    packets.insert(packets.end(), pixelStart(i), pixelStart(i + raw));
    i += raw;
  }
  return MakeTgaRaw(header, packets);
}
