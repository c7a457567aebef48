// The sun that lights the models: one directional light with the world's diffuse
// and ambient colours, fixed in the world's frame. The ground is not lit by it.
#pragma once

#include <cstdint>

#include "gamedata/formats/RswData.h"
#include "gamedata/math/Vec3.h"

struct SunLight {
  Vec3 toSun;  // unit direction towards the sun, in the world's frame (y up)
  Vec3 diffuse;
  Vec3 ambient;
};

// The direction towards the sun for a world's longitude and latitude (degrees):
// latitude is the angle from straight up, longitude turns it about the vertical.
Vec3 SunDirection(int32_t longitude, int32_t latitude);

// The world file's light block as a sun.
SunLight WorldSun(const RswLighting& lighting);

// Model mode has no world: a sun from the front, above and to the left of the
// starting camera (the worlds' default 45 and 45 degrees), white, and half as
// much ambient light, so the faces towards it show their full texture colour.
SunLight ModelModeSun();

// What BeginSunLight changed and EndSunLight puts back.
struct SunLightState {
  int textureEnvMode = 0;
};

// Sets up GL_LIGHT0 as the sun under the current modelview matrix (the world's
// frame), a white material and colour, and textures modulated by the lit colour.
// GL_LIGHTING itself stays off: each lit drawing turns it on around its faces.
// EndSunLight puts back every state this changed, the current colour, normal and
// texture coordinate included.
SunLightState BeginSunLight(const SunLight& sun);
void EndSunLight(const SunLightState& state);
