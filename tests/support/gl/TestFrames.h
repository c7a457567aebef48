// Frame contexts for the drawing tests, named after the build whose culling rule
// they draw a world by: Morvic's tests each placed model against the view volume,
// MorvicX's draws them all. The look is off and the clock at seconds; a test that
// wants more sets it on its copy.
#pragma once

#include "viewer/frame/FrameContext.h"

inline FrameContext MorvicFrame(double seconds = 0) {
  FrameContext frame(InstanceCulling::InView);
  frame.seconds = seconds;
  return frame;
}

inline FrameContext MorvicXFrame(double seconds = 0) {
  FrameContext frame(InstanceCulling::Everything);
  frame.seconds = seconds;
  return frame;
}

// Morvic's frame when cull is set, MorvicX's otherwise.
inline FrameContext FrameOfBuild(bool cull, double seconds = 0) {
  return cull ? MorvicFrame(seconds) : MorvicXFrame(seconds);
}
