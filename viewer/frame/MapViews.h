// The views over a map that show what its picture hides, each switched by the
// user: the walkable cells (F7), the map's objects (F8), where the camera looks (F9).
// With every one off nothing is drawn over the scene.
#pragma once

#include <cstddef>

// F8 cycles: the lights, sounds and effects; those and the placed models' points; off.
enum class ObjectsView { Off, Objects, ObjectsAndModels };

inline ObjectsView NextObjectsView(ObjectsView view) {
  switch (view) {
    case ObjectsView::Off: return ObjectsView::Objects;
    case ObjectsView::Objects: return ObjectsView::ObjectsAndModels;
    case ObjectsView::ObjectsAndModels: return ObjectsView::Off;
  }
  return ObjectsView::Off;
}

struct MapViews {
  bool cells = false;  // F7
  ObjectsView objects = ObjectsView::Off;
  bool whereAmI = false;  // F9
};

// What a world's frame drew, when the frame asks to be told.
struct FrameCounts {
  size_t triangles = 0;  // handed to the driver through the frame's pacer
  size_t instances = 0;  // placed models drawn
};
