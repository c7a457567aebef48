#include "viewer/map/GroundFrame.h"

#include <GL/gl.h>

namespace {

constexpr GLfloat GroundAxes[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};

}  // namespace

void BeginGroundFrame(int32_t width, int32_t height) {
  glPushMatrix();
  glMultMatrixf(GroundAxes);
  glTranslatef(-static_cast<float>(width) * GroundCellSize / 2, -static_cast<float>(height) * GroundCellSize / 2, 0.0f);
}
