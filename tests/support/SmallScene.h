// The smallest world the viewer shows: one ground of 2 x 2 flat cells (its one
// texture missing, so the viewer's notice names it) and no models. For tests of
// the shell that need a scene to draw but care nothing for what it holds.
#pragma once

#include <string>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/TempDir.h"

// data/<name>.rsw and data/<name>.gnd below folder; the path of the world file.
inline std::string WriteSmallWorld(const TempDir& folder, const std::string& name = "none") {
  RswFile world;
  world.groundName = name + ".gnd";
  folder.Write("data/" + name + ".rsw", MakeRsw(world));
  folder.Write("data/" + name + ".gnd", WriteGnd(FlatGnd(2, 2, {"grass.bmp"})));
  return folder.Path() + "/data/" + name + ".rsw";
}
