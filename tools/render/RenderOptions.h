// The renderer's command line: one picture of a file, or a batch over a kind of file.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/frame/GameLook.h"

// A camera in the viewer's terms: the eye, then the turns the mouse would have
// made from the starting view (towards -z): yaw about the vertical (positive
// turns left) and pitch as the viewer sums it (negative looks up, -1 to 1 radian).
struct CameraPlace {
  float x = 0, y = 0, z = 1;
  float yaw = 0, pitch = 0;
};

enum class BatchKind { None, Models, Worlds, Grounds };
enum class FogChoice { Default, On, Off };

// What is drawn over the scene for a map maker: the altitude grid's walkable
// cells, and the world's lights, sounds and effects as markers.
struct MapOverlays {
  bool walkable = false;
  bool objects = false;
  bool Any() const { return walkable || objects; }
};

struct RenderOptions {
  std::string gameFolder;
  std::string file;    // the file to draw (not in a batch)
  std::string output;  // the picture (BMP when it ends in .bmp, else PNG), or the batch's folder
  int width = 800;
  int height = 600;
  bool sizeGiven = false;
  CameraPlace camera;
  bool cameraGiven = false;
  bool top = false;  // a map image: straight down over the whole ground
  int pixelsPerCell = 4;
  bool minimap = false;  // the game's minimap framing, square (--size N or NxN)
  MapOverlays overlays;
  FogChoice fog = FogChoice::Default;
  GameLook look;
  uint32_t timeMs = 0;  // the animation clock of the picture
  bool drawAll = false;  // every placed model, as MorvicX draws them
  BatchKind batch = BatchKind::None;
  bool help = false;
  bool verbose = false;  // says which SDL driver draws
};

// Largest picture side we draw: well inside what the off-screen GL driver allows.
constexpr int MaxPictureSide = 8192;

// False with the reason in problem when the command line is not one we take.
bool ParseRenderOptions(int argc, const char* const* argv, RenderOptions& options, std::string& problem);
std::string RenderUsage();
