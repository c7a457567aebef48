#include "tools/render/RenderOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/render/Minimap.h"

namespace {

bool ParseInt(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool ParseFloat(const std::string& text, float& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  float parsed = std::strtof(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool ParseSize(const std::string& text, RenderOptions& options) {
  size_t x = text.find_first_of("xX");
  long width = 0, height = 0;
  // One number is a square, for minimaps.
  if (x == std::string::npos && ParseInt(text, 1, MaxPictureSide, width)) {
    options.width = options.height = static_cast<int>(width);
    return true;
  }
  if (x == std::string::npos || !ParseInt(text.substr(0, x), 1, MaxPictureSide, width) ||
      !ParseInt(text.substr(x + 1), 1, MaxPictureSide, height))
    return false;
  options.width = static_cast<int>(width);
  options.height = static_cast<int>(height);
  return true;
}

bool ParseCamera(const std::string& text, CameraPlace& camera) {
  std::vector<std::string> parts = Split(text, ',');
  if (parts.size() != 5) return false;
  float values[5];
  for (size_t i = 0; i < 5; ++i)
    if (!ParseFloat(parts[i], values[i])) return false;
  // The viewer never lets the summed pitch past one radian either way.
  if (values[4] < -1.0f || values[4] > 1.0f) return false;
  camera = CameraPlace{values[0], values[1], values[2], values[3], values[4]};
  return true;
}

}  // namespace

std::string RenderUsage() {
  return "usage: morvic-render GAMEFOLDER FILE -o OUT.png|OUT.bmp [options]\n"
         "       morvic-render GAMEFOLDER --all models|worlds|grounds -o DIR [options]\n"
         "options:\n"
         "  --size WxH              picture size (default 800x600; a minimap's N or NxN, default 512)\n"
         "  --camera X,Y,Z,YAW,PITCH  the eye and the mouse turns from the starting view, in radians:\n"
         "                          yaw positive turns left, pitch negative looks up (-1..1);\n"
         "                          default 0,0,1,0,0, the viewer's starting camera\n"
         "  --top                   a map image: straight down over the whole ground, fog off\n"
         "  --pixels-per-cell N     the map image's scale (default 4)\n"
         "  --minimap               the game's minimap: the whole map north up in a square, the spare\n"
         "                          strips magenta; with --all worlds, DIR/<world>.bmp for each world\n"
         "  --gat                   the altitude grid's walkable cells over the picture\n"
         "  --objects               the world's lights, sounds and effects as markers\n"
         "  --fog on|off            fog (default on; off for map images and batches)\n"
         "  --lightmaps --lighting --water   the game's look: lightmaps, sun light, water\n"
         "  --time MS               the animation clock of the picture (default 0)\n"
         "  --draw-all              every placed model, without the view-volume test\n"
         "  --verbose               say which of SDL's video drivers draws: the one SDL_VIDEODRIVER\n"
         "                          names when it makes OpenGL contexts, else offscreen (no display)\n";
}

bool ParseRenderOptions(int argc, const char* const* argv, RenderOptions& options, std::string& problem) {
  std::vector<std::string> positional;
  bool pixelsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        problem = option + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string text;
    long number = 0;
    if (option == "-h" || option == "--help") {
      options.help = true;
      return true;
    } else if (option == "-o") {
      if (!value(options.output)) return false;
    } else if (option == "--size") {
      if (!value(text)) return false;
      if (!ParseSize(text, options)) {
        problem = "--size takes WxH, each 1 to " + std::to_string(MaxPictureSide) + ": " + text;
        return false;
      }
      options.sizeGiven = true;
    } else if (option == "--camera") {
      if (!value(text)) return false;
      if (!ParseCamera(text, options.camera)) {
        problem = "--camera takes X,Y,Z,YAW,PITCH with PITCH from -1 to 1: " + text;
        return false;
      }
      options.cameraGiven = true;
    } else if (option == "--top") {
      options.top = true;
    } else if (option == "--minimap") {
      options.minimap = true;
    } else if (option == "--gat") {
      options.overlays.walkable = true;
    } else if (option == "--objects") {
      options.overlays.objects = true;
    } else if (option == "--pixels-per-cell") {
      if (!value(text)) return false;
      if (!ParseInt(text, 1, 64, number)) {
        problem = "--pixels-per-cell takes a whole number from 1 to 64: " + text;
        return false;
      }
      options.pixelsPerCell = static_cast<int>(number);
      pixelsGiven = true;
    } else if (option == "--fog") {
      if (!value(text)) return false;
      if (text == "on") options.fog = FogChoice::On;
      else if (text == "off") options.fog = FogChoice::Off;
      else {
        problem = "--fog takes on or off: " + text;
        return false;
      }
    } else if (option == "--lightmaps") {
      options.look.lightmaps = true;
    } else if (option == "--lighting") {
      options.look.sunLight = true;
    } else if (option == "--water") {
      options.look.water = true;
    } else if (option == "--time") {
      if (!value(text)) return false;
      if (!ParseInt(text, 0, 0xFFFFFFFFL, number)) {
        problem = "--time takes milliseconds, 0 or more: " + text;
        return false;
      }
      options.timeMs = static_cast<uint32_t>(number);
    } else if (option == "--draw-all") {
      options.drawAll = true;
    } else if (option == "--verbose" || option == "-v") {
      options.verbose = true;
    } else if (option == "--all") {
      if (!value(text)) return false;
      if (text == "models") options.batch = BatchKind::Models;
      else if (text == "worlds") options.batch = BatchKind::Worlds;
      else if (text == "grounds") options.batch = BatchKind::Grounds;
      else {
        problem = "--all takes models, worlds or grounds: " + text;
        return false;
      }
    } else if (option.size() > 1 && option[0] == '-') {
      problem = "unknown option " + option;
      return false;
    } else {
      positional.push_back(option);
    }
  }

  const size_t wanted = options.batch == BatchKind::None ? 2 : 1;
  if (positional.size() != wanted) {
    problem = options.batch == BatchKind::None ? "give a game folder and a file to draw"
                                               : "give the game folder alone with --all";
    return false;
  }
  options.gameFolder = positional[0];
  if (wanted == 2) options.file = positional[1];
  if (options.output.empty()) {
    problem = options.batch == BatchKind::None ? "-o OUT.png is missing" : "-o DIR is missing";
    return false;
  }
  if (options.minimap) {
    if (options.top || options.cameraGiven || pixelsGiven) {
      problem = "--minimap frames the whole map itself: --top, --camera and --pixels-per-cell are for other pictures";
      return false;
    }
    if (options.batch == BatchKind::Models) {
      problem = "--minimap draws worlds and grounds, not models";
      return false;
    }
    if (!options.sizeGiven) options.width = options.height = MinimapDefaultSide;
    if (options.width != options.height) {
      problem = "a minimap is square: --size N or NxN";
      return false;
    }
    return true;
  }
  if (options.batch != BatchKind::None && (options.cameraGiven || options.sizeGiven || options.top)) {
    problem = "a batch frames every picture itself: --camera, --size and --top are for one file";
    return false;
  }
  if (options.top && options.cameraGiven) {
    problem = "--top and --camera exclude each other";
    return false;
  }
  if (pixelsGiven && !options.top && options.batch == BatchKind::None) {
    problem = "--pixels-per-cell goes with --top";
    return false;
  }
  return true;
}
