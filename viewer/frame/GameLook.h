// The game's own look beyond textures and fog, each part switched on by the user:
// with every switch off the picture is the plain textured one.
#pragma once

struct GameLook {
  bool lightmaps = false;  // the ground's baked shadows, coloured light and surface colours
  bool sunLight = false;   // models lit by the world's sun, shaded as each model asks
  bool water = false;      // the map's animated water

  static GameLook AllOn() { return GameLook{true, true, true}; }
};
