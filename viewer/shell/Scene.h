// The scene one file shows: its mode and the record of that mode as read, with the
// caches its drawing keeps. The viewer's state holds the viewer's; morvic-render and
// the benchmarks hold their own, and a frame draws whichever it is given.
#pragma once

#include <cstdint>
#include <memory>

#include <optional>
#include <string>

#include "gamedata/formats/FileKind.h"
#include "gamedata/formats/FogTable.h"
#include "gamedata/formats/GatData.h"
#include "viewer/map/CellTints.h"
#include "viewer/map/DrawingBudget.h"
#include "viewer/map/Ground.h"
#include "viewer/map/World.h"
#include "viewer/model/RsmModel.h"

// The scene shows one file, and the kind of that file is the scene's mode.
using SceneMode = FileKind;

// "gnd"/"GND" ground, "rsw"/"RSW" world, anything else (mixed case, short names) model.
inline SceneMode SceneModeFromName(const char* name) { return FileKindFromName(name); }

struct Scene {
  SceneMode mode = SceneMode::Model;
  Ground ground;                    // ground mode
  World world;                      // world mode, with the ground it names
  std::unique_ptr<RsmModel> model;  // model mode, once read
  std::string fileName;             // the file shown, without its folders ("alberta.rsw")
  // A ground's or world's altitude grid (the world's GAT, or the one of the ground's
  // name beside it) with its tints laid out, read with the scene; gatProblem says
  // why there is none ("alberta.rsw has no GAT file: ...").
  GatData gat;
  CellTints cellTints;
  std::string gatProblem;
  // The map's entry of data\fogparametertable.txt, when the game lists it.
  std::optional<FogEntry> mapFog;
  uint32_t startMs = 0;             // Milliseconds() when it was set up: its clock runs from there
  // What its drawing caches may hold, and whether the viewer has told that it was reached.
  std::shared_ptr<DrawingBudget> drawingBudget;
  bool drawingNoticeTold = false;

  // The ground drawn: ground mode's or the world's; none in model mode.
  const Ground* ShownGround() const {
    if (mode == SceneMode::Ground) return &ground;
    if (mode == SceneMode::World) return &world.ground;
    return nullptr;
  }
  // Drops what was read; its GL objects stay with the context they were made in.
  void Forget() {
    ground = Ground();
    world = World();
    model.reset();
    fileName.clear();
    gat = GatData();
    cellTints = CellTints();
    gatProblem.clear();
    mapFog.reset();
  }
};
