#include "viewer/map/MapFog.h"

#include <GL/gl.h>

void SetMapFog(const FogEntry& entry) {
  const GLfloat colour[4] = {((entry.argb >> 16) & 0xFF) / 255.0f, ((entry.argb >> 8) & 0xFF) / 255.0f,
                             (entry.argb & 0xFF) / 255.0f, 1.0f};
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, colour);
  glFogf(GL_FOG_START, entry.nearFraction * FogTableDistance);
  glFogf(GL_FOG_END, entry.farFraction * FogTableDistance);
}

void SetViewerFog(float density) {
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogfv(GL_FOG_COLOR, white);
  glFogf(GL_FOG_START, 500.0f);
  glFogf(GL_FOG_END, 1000.0f);
  glFogf(GL_FOG_DENSITY, density);
}
