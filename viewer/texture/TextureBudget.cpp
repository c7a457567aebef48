#include "viewer/texture/TextureBudget.h"

#include <cstdio>

#include "gamedata/files/NameForms.h"

bool TextureBudget::Take(uint64_t pixels, const std::string& path) {
  // Once one texture has not fitted, none after it is made either: the scene's
  // textures stop at one place, whatever their sizes.
  bool refusedBefore = !firstRefused.empty();
  // Pixels come from 16- or 32-bit header fields checked by the decoders: no overflow here.
  uint64_t bytes = pixels * 4;
  if (!refusedBefore && bytes <= limit - spent) {
    spent += bytes;
    return true;
  }
  if (!refusedBefore) {
    firstRefused = path.empty() ? std::string("(no name)") : path;
    NameConverters converters;
    std::fprintf(stderr, "Texture budget of %llu MiB spent - %s and the textures after it are made as missing ones\n",
                 static_cast<unsigned long long>(limit >> 20), DisplayPath(converters, firstRefused).c_str());
    std::fflush(stderr);
  }
  return false;
}
