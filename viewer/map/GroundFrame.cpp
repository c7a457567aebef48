#include "viewer/map/GroundFrame.h"

#include <GL/gl.h>

namespace {

constexpr GLfloat GroundAxes[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};

}  // namespace

void BeginGroundFrame(int32_t width, int32_t height) {
  BeginGroundFrameAt(static_cast<float>(width) * GroundCellSize / 2, static_cast<float>(height) * GroundCellSize / 2);
}

void BeginGroundFrameAt(float halfX, float halfY) {
  glPushMatrix();
  glMultMatrixf(GroundAxes);
  glTranslatef(-halfX, -halfY, 0.0f);
}
