/*
 * Moves pending triangles into the queued total, waiting once that reaches its limit.
 */
#include "viewer/gl/SubmissionPacer.h"

#include <GL/gl.h>

void SubmissionPacer::Flush() {
  queued += pending;
  if (queued >= MostTrianglesQueued) {
    glFinish();
    queued = 0;
  } else {
    glFlush();
  }
  pending = 0;
  ++flushes;
}
