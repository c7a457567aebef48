#include "viewer/camera/BoxFit.h"

#include <algorithm>
#include <cmath>

#include "viewer/camera/ViewProjection.h"

BoxFit FitBoxInView(Vec3 halfExtent, double aspect, double turn, double rise) {
  const double tanVertical = std::tan(ViewFieldOfViewDegrees * 0.5 * M_PI / 180.0);
  const double tanHorizontal = tanVertical * aspect;
  BoxFit fit;
  double* back = fit.back;
  back[0] = std::sin(turn) * std::cos(rise);
  back[1] = std::sin(rise);
  back[2] = std::cos(turn) * std::cos(rise);
  // The view's right and up for that direction (up stays in the vertical plane through it).
  double right[3] = {back[2], 0, -back[0]};
  const double rightLength = std::hypot(right[0], right[2]);
  for (double& r : right) r /= rightLength;
  const double up[3] = {back[1] * right[2] - back[2] * right[1], back[2] * right[0] - back[0] * right[2],
                        back[0] * right[1] - back[1] * right[0]};
  const double half[3] = {halfExtent.x, halfExtent.y, halfExtent.z};
  for (int corner = 0; corner < 8; ++corner) {
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = (corner >> i & 1 ? 1.0 : -1.0) * half[i];
    const double x = p[0] * right[0] + p[1] * right[1] + p[2] * right[2];
    const double y = p[0] * up[0] + p[1] * up[1] + p[2] * up[2];
    const double toward = p[0] * back[0] + p[1] * back[1] + p[2] * back[2];
    // The corner's distance from the eye must make its offsets fit the view's sides.
    fit.distance = std::max({fit.distance, toward + std::fabs(x) / tanHorizontal, toward + std::fabs(y) / tanVertical});
    fit.nearest = std::max(fit.nearest, toward);
    fit.farthest = std::max(fit.farthest, -toward);
  }
  return fit;
}
