// The faces of many placed models, drawn together with one texture bind per texture
// instead of one per run of faces. A world records every node it would draw, each
// with the modelview matrix it would be drawn under, then draws the batch once.
//
// The picture stays the one the nodes draw one after another, except where two
// surfaces tie in depth: alpha-tested faces give the same picture in any order,
// but an added (blended) face writes depth, so it hides whatever is drawn behind it
// later and shows what was drawn behind it before. Blended runs are therefore drawn
// where they come, after the recorded runs that may share pixels with them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "viewer/gl/SubmissionPacer.h"
#include "viewer/model/RsmNode.h"

// A rectangle of window coordinates.
struct WindowArea {
  float x0, y0, x1, y1;
  bool Meets(const WindowArea& other) const { return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1; }
};

// A conservative window rectangle of the box from low to high under a modelview
// matrix: the whole plane when a corner is at or behind the eye or anything is
// not finite. A pixel of margin each way for rounding.
WindowArea ProjectBox(const float modelview[16], const float projection[16], const int viewport[4], const Vec3& low,
                      const Vec3& high);

class FaceBatch {
 public:
  // A node's run as recorded, with the modelview matrix it would be drawn under.
  struct Captured {
    const RsmNode* node;
    uint32_t run;
    std::array<float, 16> matrix;
  };
  // Records the node's runs, to be shaded as given, under the current modelview
  // matrix; a blended run is drawn at once, after the waiting runs whose window
  // area meets its own. The pacer, when given, is told of what is drawn. With
  // hideBacks the backs of one-sided runs are culled.
  void Add(const RsmNode& node, ModelShading shading, SubmissionPacer* pacer = nullptr, bool hideBacks = false);
  // Draws what waits, grouped per texture (unlit runs of a texture before lit
  // ones, lighting turned on only for these), then leaves the bound texture, current
  // normal and texture coordinate as the last recorded face would, blending and
  // alpha test off and the modelview matrix as it was. Empties the batch.
  void Flush(SubmissionPacer* pacer = nullptr);

  // While capturing, Add only records every run with its matrix (nothing is drawn
  // or kept for Flush); EndCapture hands the records over.
  void BeginCapture() {
    capturing = true;
    captured.clear();
  }
  std::vector<Captured> EndCapture() {
    capturing = false;
    return std::move(captured);
  }

  // Past this many waiting runs, or recorded matrices, what waits is drawn before
  // the next node is recorded: a world of many nodes placed many times would
  // otherwise make one frame's batch grow with their product. Real towns wait
  // with a few tens of thousands.
  static constexpr size_t MostWaiting = size_t{1} << 18;

 private:
  using Area = WindowArea;
  struct Item {
    const RsmNode* node;
    uint32_t run;     // index into the node's runs
    uint32_t matrix;  // index into matrices
    uint32_t texture;  // the run's texture, looked up once
    bool areaKnown;
    Area area;
    ModelShading shading;  // as recorded
    bool hideBacks;        // as recorded
  };

  const Area& AreaOf(Item& item);
  void DrawWaiting(std::vector<Item>& items, SubmissionPacer* pacer);
  void DrawBlended(const Item& item);

  std::vector<float> matrices;  // 16 per recorded node
  std::vector<Item> waiting;    // alpha-tested runs, in recording order
  std::vector<Item> drawNow, keep;
  std::vector<uint32_t> order;
  bool haveLast = false;
  Item last{};
  // The window transform, read when the first area is needed after a Flush.
  bool viewKnown = false;
  float projection[16]{};
  int viewport[4]{};
  bool capturing = false;
  std::vector<Captured> captured;
};
