#include "viewer/gl/SubmissionPacer.h"

#include <GL/gl.h>

void SubmissionPacer::Flush() {
  glFlush();
  pending = 0;
  ++flushes;
}
