#include "tools/render/Picture.h"

#include <algorithm>
#include <cctype>

#include "gamedata/files/SaveFile.h"
#include "gamedata/writers/ImageWriters.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

bool WritePng(const Picture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != size_t(picture.width) * picture.height * 3)
    return false;
  std::string bytes;
  auto collect = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(collect, &bytes, picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3))
    return false;
  std::string reason;
  return SaveFile(path, bytes, reason);
}

bool WriteBmp(const Picture& picture, const std::string& path) {
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != size_t(picture.width) * picture.height * 3)
    return false;
  std::vector<uint8_t> bytes = MakeBmp24(picture.width, picture.height, picture.rgb);
  std::string reason;
  return !bytes.empty() && SaveFile(path, std::string(bytes.begin(), bytes.end()), reason);
}

bool WritePicture(const Picture& picture, const std::string& path) {
  const bool bmp = path.size() >= 4 && std::tolower(static_cast<unsigned char>(path[path.size() - 3])) == 'b' &&
                   std::tolower(static_cast<unsigned char>(path[path.size() - 2])) == 'm' &&
                   std::tolower(static_cast<unsigned char>(path[path.size() - 1])) == 'p' && path[path.size() - 4] == '.';
  return bmp ? WriteBmp(picture, path) : WritePng(picture, path);
}

Picture ShrinkToFit(const Picture& picture, int maxWidth, int maxHeight) {
  if (picture.width <= 0 || picture.height <= 0) return Picture(1, 1, 255);
  double scale = std::min({1.0, double(maxWidth) / picture.width, double(maxHeight) / picture.height});
  int width = std::max(1, int(picture.width * scale + 0.5));
  int height = std::max(1, int(picture.height * scale + 0.5));
  Picture out(width, height, 0);
  for (int y = 0; y < height; ++y) {
    int y0 = int(int64_t(y) * picture.height / height), y1 = std::max(y0 + 1, int(int64_t(y + 1) * picture.height / height));
    for (int x = 0; x < width; ++x) {
      int x0 = int(int64_t(x) * picture.width / width), x1 = std::max(x0 + 1, int(int64_t(x + 1) * picture.width / width));
      uint32_t sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += picture.At(sx, sy)[c];
      uint32_t count = uint32_t(y1 - y0) * uint32_t(x1 - x0);
      for (int c = 0; c < 3; ++c) out.At(x, y)[c] = uint8_t(sum[c] / count);
    }
  }
  return out;
}
