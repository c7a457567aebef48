#include "viewer/shell/ViewerState.h"

#include <new>

ViewerState viewer;

void ResetViewerState() {
  // Member by member: ViewerState is too large to build a second one on the stack.
  viewer.~ViewerState();
  new (&viewer) ViewerState();
}
