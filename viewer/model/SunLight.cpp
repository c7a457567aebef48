#include "viewer/model/SunLight.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr double RadiansPerDegree = 3.14159265358979323846 / 180.0;

// The game's model files wind their faces so that the triangle normal the drawing
// sends points into the model (so in nearly nine of ten real nodes of either
// generation). Rather than keep every corner twice with its normal turned round,
// GL is given the sun from the other side: n·(-L) for the inward n is n·L for the
// outward one. Set to false for data whose normals point out.
constexpr bool ModelNormalsPointInward = true;

}  // namespace

// In the file's frame (y down) the light travels along (0, 1, 0) turned about x by
// the latitude and then about y by the longitude; the world's frame has y up, and
// the sun lies the other way from where its light goes.
Vec3 SunDirection(int32_t longitude, int32_t latitude) {
  double lon = longitude * RadiansPerDegree, lat = latitude * RadiansPerDegree;
  Vec3 travel{static_cast<float>(std::sin(lat) * std::sin(lon)), static_cast<float>(std::cos(lat)),
              static_cast<float>(std::sin(lat) * std::cos(lon))};
  Vec3 travelUp{travel.x, -travel.y, travel.z};
  return Vec3{-travelUp.x, -travelUp.y, -travelUp.z};
}

SunLight WorldSun(const RswLighting& lighting) {
  return SunLight{SunDirection(lighting.longitude, lighting.latitude), lighting.diffuse, lighting.ambient};
}

SunLight ModelModeSun() { return SunLight{SunDirection(45, 45), Vec3{1, 1, 1}, Vec3{0.5f, 0.5f, 0.5f}}; }

SunLightState BeginSunLight(const SunLight& sun) {
  SunLightState state;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &state.textureEnvMode);
  glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
  float side = ModelNormalsPointInward ? -1.0f : 1.0f;
  // w = 0: a direction, taken through the current modelview matrix once, here.
  const GLfloat position[4] = {side * sun.toSun.x, side * sun.toSun.y, side * sun.toSun.z, 0};
  const GLfloat diffuse[4] = {sun.diffuse.x, sun.diffuse.y, sun.diffuse.z, 1};
  const GLfloat ambient[4] = {sun.ambient.x, sun.ambient.y, sun.ambient.z, 1};
  const GLfloat none[4] = {0, 0, 0, 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  // Only the sun's own ambient light, not GL's default scene ambient.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  glEnable(GL_LIGHT0);
  // Placed models are scaled, so their normals must be made unit length again.
  glEnable(GL_NORMALIZE);
  // Unlit faces keep their texture colour: lighting is off for them and the colour is white.
  glColor4f(1, 1, 1, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  return state;
}

void EndSunLight(const SunLightState& state) {
  glPopAttrib();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, state.textureEnvMode);
}
