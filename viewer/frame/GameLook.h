// The game's own look beyond textures and fog, each part switched on by the user:
// with every switch off the picture is the plain textured one.
#pragma once

struct GameLook {
  bool lightmaps = false;  // the ground's baked shadows, coloured light and surface colours
  bool sunLight = false;   // models lit by the world's sun, shaded as each model asks
  bool water = false;      // the map's animated water

  // The game draws a model's one-sided faces from their front only: part of the
  // models' look, with the sun (F5).
  bool HidesBackFaces() const { return sunLight; }

  static GameLook AllOn() { return GameLook{true, true, true}; }
};
