/*
 * Turns the picture in the back buffer into a PNG file. SaveScreenshot leads: it reads the pixels,
 * turns the rows over, makes the folder, looks for a free name built on ScreenshotName's and saves
 * what EncodePng gives. It needs a current OpenGL context and must run before the buffers are
 * swapped, as the back buffer's contents are undefined after that.
 */
#include "viewer/shell/Screenshot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "gamedata/GameFiles.h"
#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NameForms.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/files/SaveFile.h"

// stb_image_write's PNG encoder, static in this file so no other copy of it clashes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

std::string JoinNative(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return EndsWithSeparator(folder) ? folder + name : folder + NativeSeparator + name;
}

// The encoder's write callback: context is the std::string EncodePng passes, and appending keeps
// the order however the bytes are split.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string ScreenshotName(const std::string& shownFile, const std::tm& when) {
  NameConverters converters;
  std::string name = DisplayPath(converters, shownFile);
  const size_t separator = name.find_last_of("/\\");
  // The folders go first, so that a dot in one is not taken for the ending: maps.old/alberta gives
  // alberta, not maps.
  if (separator != std::string::npos) name = name.substr(separator + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  // A name no file system refuses: no separators, drive colons or wildcards of Windows.
  for (char& c : name)
    if (c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
        static_cast<unsigned char>(c) < 0x20)
      c = '_';
  if (name.empty()) name = "picture";
  char stamp[96];
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 give 2026-01.
  std::snprintf(stamp, sizeof stamp, "-%04d-%02d-%02d-%02d%02d%02d", when.tm_year + 1900, when.tm_mon + 1,
                when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  return name + stamp + ".png";
}

std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height) {
  std::string png;
  // Three bytes a pixel, multiplied as size_t so that a big picture does not overflow int; a
  // buffer too short gives an empty string instead of a read past its end.
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return png;
  stbi_write_png_to_func(AppendBytes, &png, width, height, 3, rgb.data(), width * 3);
  return png;
}

std::string SaveScreenshot(const std::string& shownFile, int width, int height) {
  if (width <= 0 || height <= 0) return std::string();
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // Rows must be packed without gaps to fit the buffer: at the default alignment of 4, a width of
  // 801 would take 2404 bytes a row instead of 2403 and run past its end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  glPopClientAttrib();
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> rgb(bottomUp.size());
  // OpenGL gives the bottom row first and EncodePng wants the top one: at a height of 600, row 0
  // comes from row 599.
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &rgb[static_cast<size_t>(y) * row]);

  const std::string folder = JoinNative(CurrentDirectory(), ScreenshotFolder);
  std::string error;
  if (!MakeFolder(folder, error)) {
    std::fprintf(stderr, "Morvic: could not make the folder %s for the picture: %s\n", folder.c_str(), error.c_str());
    std::fflush(stderr);
    return std::string();
  }
  const std::time_t now = std::time(nullptr);
  std::tm when{};
#ifdef _WIN32
  localtime_s(&when, &now);
#else
  localtime_r(&now, &when);
#endif
  // Two pictures within a second get a number after the time.
  const std::string name = ScreenshotName(shownFile, when);
  std::string path = JoinNative(folder, name);
  // The last 4 characters are ".png", so the number goes before the ending: -2, -3 and so on up to
  // -999.
  for (int n = 2; StatNative(path).exists && n < 1000; ++n)
    path = JoinNative(folder, name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png");
  if (!SaveFile(path, EncodePng(rgb, width, height), error)) {
    std::fprintf(stderr, "Morvic: could not save the picture %s: %s\n", path.c_str(), error.c_str());
    std::fflush(stderr);
    return std::string();
  }
  std::fprintf(stderr, "Morvic: picture saved as %s\n", path.c_str());
  std::fflush(stderr);
  return path;
}
