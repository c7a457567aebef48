// A world file (RSW) as the viewer draws it: the world as read, its ground and
// every distinct model loaded with their textures, and what its drawing keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/formats/RswData.h"
#include "gamedata/math/Vec3.h"
#include "viewer/frame/FrameContext.h"
#include "viewer/map/Ground.h"
#include "viewer/map/KeepGoing.h"
#include "viewer/map/ModelReach.h"
#include "viewer/map/StaticBatches.h"
#include "viewer/map/WorldProgress.h"
#include "viewer/model/FaceBatch.h"
#include "viewer/model/RsmModel.h"

class World : public RswData {
 public:
  virtual ~World() = default;

  // Reads the world, its ground and every distinct model, telling progress (when
  // given) before the ground, before each model and inside long steps. Always
  // true: a world file that can't be opened, or is not a world file of a version
  // we read, leaves the record empty with nothing else read and nothing told
  // (readResult says why). When progress says stop, the load ends there and the
  // record holds a part of the world, for the caller to drop.
  // Every file is read through files (caches of this load alone when null). The
  // drawing caches of the ground, its water and the static tiles are made within
  // one budget (one of SceneDrawingBudget when null), which the ground keeps.
  bool Load(const std::string& gameFolder, const std::string& path, const WorldProgressReport& progress = nullptr,
            const TextureMaker& maker = GlTextureMaker(), GameFiles* files = nullptr,
            std::shared_ptr<DrawingBudget> budget = nullptr);
  // The same over the world file's bytes in memory.
  ReadResult LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder,
                       const WorldProgressReport& progress = nullptr, const TextureMaker& maker = GlTextureMaker(),
                       GameFiles* files = nullptr, std::shared_ptr<DrawingBudget> budget = nullptr);
  // The ground, then every instance whose model loaded, the instances in view only
  // when the frame's rule says so (Morvic) or all of them (MorvicX), then the water;
  // lit and animated as the frame says. Its faces wait in the frame's batch (one
  // of its own without), and the driver is handed them in parts through the
  // frame's pacer (one of its own without).
  void Draw(const FrameContext& frame) const;
  // Makes what drawing keeps in the current context (the ground's buffer, the static
  // tiles, the models' display lists): the viewer does it as the last step of a
  // load. Asks keepGoing as it goes; false leaves it unmade.
  void PrepareDrawing(const KeepGoing& keepGoing = {});
  // Makes what a frame of this look adds in the current context, when it is not
  // made yet: the ground's lightmaps (F4), the smooth normals of the sun (F5).
  void PrepareLook(const GameLook& look);
  // The same without a context: the ground's quads and the static tiles laid out
  // within the budget as PrepareDrawing would lay them out, nothing uploaded.
  void PrepareDrawingWithoutGl();
  // What to tell the user of the drawing's budget (DrawingBudget::Notice): empty
  // while everything fitted.
  std::string DrawingNotice() { return ground.Budget().Notice(); }

  std::vector<RsmModel> models;  // shared by every instance of the same file, animation clocks included
  Ground ground;
  // Per model: 1 read, 0 its file could not be read or is not a model file we read
  // (its record's readResult says which).
  std::vector<uint8_t> loadedFlags;
  ReadResult readResult;  // what the last load made of the world file itself
  std::vector<ModelReach> modelReaches;  // per model: what the culling build tests
  // The faces of the instances that never move, in tiles drawn with a call per
  // texture (StaticBatches.h); made by PrepareDrawing.
  StaticBatches staticBatches;
  // Whether the static instances are drawn from their tiles (the build option
  // MORVIC_STRAIGHT_DRAWING, which draws face by face, turns it off).
#ifdef MORVIC_STRAIGHT_DRAWING
  bool staticDrawing = false;
#else
  bool staticDrawing = true;
#endif

 private:
  // Nothing read: no instances, models or ground; the result says why.
  void Empty(const ReadResult& result);
  // Per instance, 1 for the static instances in view that come after an instance in
  // view drawn at its place (added faces, or drawn at once) whose window area meets
  // theirs: they are left out of the tiles for the frame. drawn marks the instances drawn.
  std::vector<uint8_t> KeptOutOfTiles(const class Frustum& view, const std::vector<uint8_t>& drawn) const;
};
