/*
 * Resets both current matrices while fitting the viewport and perspective to the client size.
 */
#include "viewer/camera/ViewProjection.h"

#include <GL/gl.h>
#include <GL/glu.h>

void SetViewProjection(int width, int height) {
  // The height divides the aspect ratio below.
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(ViewFieldOfViewDegrees, static_cast<GLdouble>(width) / static_cast<GLdouble>(height), ViewNearPlane,
                 ViewFarPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
