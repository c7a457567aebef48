// A model named as some of the game's own are: the main node's name borne again
// by a later node, and a node hanging on that name. Every node stands at the
// same place (100, 0, 0), each a box of 10 x 10 x 10 above the one before, so
// the whole is 10 x 30 x 10 when each part hangs on the root, and the top box
// lands 100 units away when it hangs on the later node instead.
#pragma once

#include "gamedata/writers/RsmWriter.h"

inline RsmFile SharedNameModel() {
  RsmFile file;
  file.mainName = "butcher";
  file.textures = {"butcher.bmp"};
  RsmFileNode root;
  root.name = "butcher";
  root.textureIndices = {0};
  // The root's vertices hold their place themselves; its position is never drawn.
  root.position = {100, 0, 0};
  AddBox(root, {95, 0, -5}, {105, 10, 5});
  RsmFileNode again = root;
  again.name = "butcher";
  again.parentName = "butcher";
  again.vertices.clear();
  again.texCoords.clear();
  again.faces.clear();
  AddBox(again, {-5, 10, -5}, {5, 20, 5});
  RsmFileNode hook = again;
  hook.name = "hook";
  hook.vertices.clear();
  hook.texCoords.clear();
  hook.faces.clear();
  AddBox(hook, {-5, 20, -5}, {5, 30, 5});
  file.nodes = {root, again, hook};
  return file;
}
