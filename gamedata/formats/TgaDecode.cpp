#include <algorithm>
#include <cstring>

#include "gamedata/ByteCursor.h"
#include "gamedata/GameLimits.h"
#include "gamedata/formats/TgaDecode.h"

namespace {

enum TgaType : uint8_t { ColorMapped = 1, TrueColor = 2, Greyscale = 3, RleColorMapped = 9, RleTrueColor = 10 };

void ReadHeader(ByteCursor& cursor, TgaHeader& image) {
  image.idLength = cursor.ReadUInt8();
  image.colorMapType = cursor.ReadUInt8();
  image.imageType = cursor.ReadUInt8();
  image.colorMapFirstEntry = cursor.ReadUInt16();
  image.colorMapLength = cursor.ReadUInt16();
  image.colorMapEntrySize = cursor.ReadUInt8();
  image.xOrigin = cursor.ReadInt16();
  image.yOrigin = cursor.ReadInt16();
  image.width = cursor.ReadInt16();
  image.height = cursor.ReadInt16();
  image.pixelDepth = cursor.ReadUInt8();
  image.imageDescriptor = cursor.ReadUInt8();
}

// The message for a kind of picture we don't read, or null for one we do.
const char* KindRefusal(const TgaHeader& image) {
  bool depthOk = image.pixelDepth == 24 || image.pixelDepth == 32;
  switch (image.imageType) {
    case ColorMapped:
    case RleColorMapped:
      return "8-bit colour no longer supported";
    case TrueColor:
      return depthOk ? nullptr : "Unsupported RGB format";
    case Greyscale:
      return "Must be LUMINANCE or ALPHA greyscale";
    case RleTrueColor:
      return depthOk ? nullptr : "Unsupported compressed RGB format";
    default:
      return "Unsupported image type";
  }
}

// File pixels are blue, green, red (alpha); ours are red, green, blue (alpha).
void PutPixel(uint8_t* out, const uint8_t* filePixel, int bytesPerPixel) {
  out[0] = filePixel[2];
  out[1] = filePixel[1];
  out[2] = filePixel[0];
  if (bytesPerPixel == 4) out[3] = filePixel[3];
}

void DecodeRunLength(ByteCursor& cursor, DecodedPicture& image) {
  const size_t bytesPerPixel = static_cast<size_t>(image.bytesPerPixel);
  const size_t pixelCount = image.pixels.size() / bytesPerPixel;
  uint8_t* out = image.pixels.data();
  size_t written = 0;
  // Once the file has ended, every further packet would be empty: the rest of
  // the picture stays zero, as the buffer already is.
  while (written < pixelCount && !cursor.AtEnd()) {
    uint8_t header = cursor.ReadUInt8();
    size_t count = std::min<size_t>((header & 0x7F) + 1, pixelCount - written);
    uint8_t filePixel[4] = {};
    if (header & 0x80) {
      cursor.Read(filePixel, bytesPerPixel);
      for (size_t i = 0; i < count; ++i, ++written) PutPixel(out + written * bytesPerPixel, filePixel, image.bytesPerPixel);
    } else {
      // A raw packet that the file's end cuts short repeats its last pixel.
      for (size_t i = 0; i < count; ++i, ++written) {
        if (!cursor.AtEnd()) cursor.Read(filePixel, bytesPerPixel);
        PutPixel(out + written * bytesPerPixel, filePixel, image.bytesPerPixel);
      }
    }
  }
}

// Reads the header and checks that its picture is one we decode: the refusal's
// message when it is not, null when it is.
const char* ReadCheckedHeader(ByteCursor& cursor, TgaHeader& header) {
  ReadHeader(cursor, header);
  if (const char* message = KindRefusal(header)) return message;
  // The pixels are read straight after the header, so anything stored between
  // would be taken for pixels.
  if (header.idLength != 0 || header.colorMapType != 0) return "Image ID or colour map not supported";
  if (header.width <= 0 || header.height <= 0) return "Invalid image size";
  if (int64_t{header.width} * header.height * (header.pixelDepth / 8) > MaxTgaImageSize) return "Image too large";
  return nullptr;
}

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, TgaHeader& header, DecodedPicture& image, std::string& refusal) {
  ByteCursor cursor(data, size);
  image = DecodedPicture();
  if (const char* message = ReadCheckedHeader(cursor, header)) {
    refusal = message;
    return false;
  }
  image.width = header.width;
  image.height = header.height;
  image.bytesPerPixel = header.pixelDepth / 8;
  image.topRowFirst = (header.imageDescriptor & 0x20) != 0;
  // Within MaxTgaImageSize: the header was checked.
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                          static_cast<size_t>(image.bytesPerPixel),
                      0);

  if (header.imageType == TrueColor) {
    // Bytes the file does not have stay zero.
    cursor.Read(image.pixels.data(), image.pixels.size());
    const size_t bytesPerPixel = static_cast<size_t>(image.bytesPerPixel);  // 3 or 4: the header was checked
    for (size_t i = 0; i < image.pixels.size(); i += bytesPerPixel) std::swap(image.pixels[i], image.pixels[i + 2]);
  } else {
    DecodeRunLength(cursor, image);
  }
  return true;
}

uint64_t TgaPixelCount(const uint8_t* data, size_t size) {
  ByteCursor cursor(data, size);
  TgaHeader header;
  if (ReadCheckedHeader(cursor, header)) return 0;
  return static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height);
}
