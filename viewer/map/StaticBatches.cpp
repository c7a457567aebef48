#include "viewer/map/StaticBatches.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "gamedata/math/CheckedSize.h"
#include "gamedata/math/CornerTransform.h"
#include "viewer/camera/Frustum.h"
#include "viewer/gl/FaceState.h"
#include "viewer/map/GroundFrame.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/map/StaticCapture.h"
#include "viewer/map/World.h"
#include "viewer/model/FaceBatch.h"

namespace {

constexpr int FloatsPerVertex = 8;  // u, v, normal, point: GL_T2F_N3F_V3F, as the nodes keep their runs
constexpr int SharedFloatsPerVertex = 5;  // u, v, point: GL_T2F_V3F
// A tile is as wide as 16 ground cells; no world has more than this many across.
constexpr float TileEdge = 16 * GroundCellSize;
constexpr int32_t MaxTilesAcross = 64;

bool HasKeys(const RsmModel& model) {
  for (int n = 0; n < model.nodeCount && static_cast<size_t>(n) < model.nodes.size(); ++n)
    if (!model.nodes[static_cast<size_t>(n)].rotKeys.empty()) return true;
  return false;
}

bool HasAddedFaces(const RsmModel& model) {
  for (int n = 0; n < model.nodeCount && static_cast<size_t>(n) < model.nodes.size(); ++n) {
    const RsmNode& node = model.nodes[static_cast<size_t>(n)];
    for (const RsmNode::FaceRun& run : node.Runs())
      if (node.RunBlended(run)) return true;
  }
  return false;
}

}  // namespace

bool StaticBatches::TileBox(size_t tile, Vec3& center, Vec3& half) const {
  if (tile >= tiles.size() || !tiles[tile].any) return false;
  const Tile& t = tiles[tile];
  center = Vec3{(t.low.x + t.high.x) / 2, (t.low.y + t.high.y) / 2, (t.low.z + t.high.z) / 2};
  half = Vec3{(t.high.x - t.low.x) / 2, (t.high.y - t.low.y) / 2, (t.high.z - t.low.z) / 2};
  return true;
}

bool StaticBatches::LastRun(size_t instance, const RsmNode*& node, uint32_t& run) const {
  if (instance >= lastRuns.size() || !lastRuns[instance].node) return false;
  node = lastRuns[instance].node;
  run = lastRuns[instance].run;
  return true;
}

size_t StaticBatches::StaticCount() const {
  return static_cast<size_t>(std::count_if(instanceTile.begin(), instanceTile.end(), [](int32_t t) { return t >= 0; }));
}

namespace {

// What the build takes from the budget, per instance of the world, per run an
// instance's drawing records and per corner of its faces: what stays with the
// tiles, and what is held only while they are made (given back at the end).
// Per instance: its tile, pieces, last run, place in its tile and the frame's
// marks that stay; its box, its records and its groups' counts while building.
constexpr uint64_t KeptPerInstance = sizeof(int32_t) + sizeof(std::vector<int>) + 2 * sizeof(void*) + sizeof(size_t) + 2;
constexpr uint64_t HeldPerInstance = 2 * sizeof(Vec3) + 1 + 2 * sizeof(std::vector<int>);
// Per run: its source for the smooth normals, its piece and a frame's range of it
// stay; its record and its group's count are held.
constexpr uint64_t KeptPerRun = 96 + 16 + 8 + 16;
constexpr uint64_t HeldPerRun = sizeof(FaceBatch::Captured) + 8;
// Per corner: GL's copies of the corners (u, v, normal, point), of the shared
// vertices (u, v, point; at most one per corner) and of the vertex numbers stay;
// ours are held until GL has them.
constexpr uint64_t CornerBytes = FloatsPerVertex * sizeof(float);
constexpr uint64_t SharedBytes = SharedFloatsPerVertex * sizeof(float) + sizeof(GLuint);
constexpr uint64_t KeptPerCorner = CornerBytes + SharedBytes;
constexpr uint64_t HeldPerCorner = CornerBytes + SharedBytes;
// A piece's lookup of its vertices alike, per vertex, while the shared vertices are made
// (a node of the map and its bucket).
constexpr uint64_t LookupPerVertex = 64;

// What the build has taken from the budget; what it held is given back when it ends.
class BuildCharge {
 public:
  explicit BuildCharge(DrawingBudget& budgetIn) : budget(budgetIn) {}
  ~BuildCharge() { budget.Give(held); }
  BuildCharge(const BuildCharge&) = delete;
  BuildCharge& operator=(const BuildCharge&) = delete;

  bool Take(uint64_t keptNow, uint64_t heldNow) {
    if (!budget.Take(SizeSum(keptNow, heldNow))) return false;
    kept += keptNow;
    held += heldNow;
    return true;
  }
  // Gives back part of what was taken to keep, which turned out not to be needed.
  void GiveBack(uint64_t bytes) {
    bytes = std::min(bytes, kept);
    budget.Give(bytes);
    kept -= bytes;
  }
  // Nothing is kept after all (no tiles are made): what was taken to keep goes back too.
  void Abandon() {
    budget.Give(kept);
    kept = 0;
  }

 private:
  DrawingBudget& budget;
  uint64_t kept = 0, held = 0;
};

// The shape of an instance's share: the runs its drawing records and their corners.
struct Share {
  uint64_t runs = 0, corners = 0;
};

Share ShareOf(const std::vector<FaceBatch::Captured>& runs) {
  Share share;
  share.runs = runs.size();
  for (const FaceBatch::Captured& record : runs)
    share.corners = SizeSum(share.corners, SizeProduct(static_cast<uint64_t>(record.node->Runs()[record.run].count), 3));
  return share;
}

}  // namespace

void StaticBatches::Build(World& world, DrawingBudget& budget, const KeepGoing& keepGoing) {
  Make(world, budget, true, keepGoing);
}

void StaticBatches::BuildWithoutGl(World& world, DrawingBudget& budget) { Make(world, budget, false, {}); }

// What the build works with between its phases; dropped when it ends, with what it held.
struct StaticBatches::Making {
  Making(World& worldIn, DrawingBudget& budgetIn, bool withGlIn, const KeepGoing& keepGoingIn)
      : world(worldIn), budget(budgetIn), withGl(withGlIn), keepGoing(keepGoingIn), charge(budgetIn) {}

  World& world;
  DrawingBudget& budget;
  const bool withGl;
  const KeepGoing& keepGoing;
  BuildCharge charge;
  size_t count = 0;  // instances of the world
  std::vector<uint8_t> staticModel;  // per model
  // Per instance: its box, and whether it may be static (a static model, a finite box).
  std::vector<InstanceBox> boxes;
  std::vector<uint8_t> candidate;
  // The tile grid over the candidates' boxes: its corner and its size in tiles.
  float minX = INFINITY, minZ = INFINITY;
  int32_t columns = 1, rows = 1;
  // Per instance, the runs its drawing records with their matrices; the groups
  // they make, as found and then in drawing order (rank: found -> drawn).
  std::vector<std::vector<FaceBatch::Captured>> captured;
  std::map<std::pair<uint32_t, int>, uint32_t> groupOf;  // (texture, shading) -> found group
  std::vector<Group> found;
  std::vector<uint32_t> rank;
  uint64_t rangesTaken = 0;  // what the ranges were given from the budget before the groups were known
  std::vector<std::vector<std::pair<uint32_t, int32_t>>> countsOf;  // per instance: (group, vertices)

  // The group of a recorded run, in drawing order.
  uint32_t GroupOf(const FaceBatch::Captured& record, ModelShading shading) const {
    const RsmNode::FaceRun& run = record.node->Runs()[record.run];
    return rank[groupOf.at({record.node->RunTexture(run), static_cast<int>(shading)})];
  }
  // Its tile, from the grid.
  int32_t TileOf(const Vec3& center) const {
    // Clamped before it becomes an integer: boxes far apart put a float past any int between them.
    auto cell = [](float offset, int32_t cells) {
      const float at = std::floor(offset / TileEdge);
      return at >= 0 ? static_cast<int32_t>(std::min(at, static_cast<float>(cells - 1))) : 0;
    };
    return cell(center.z - minZ, rows) * columns + cell(center.x - minX, columns);
  }
};

void StaticBatches::Make(World& world, DrawingBudget& budget, bool withGl, const KeepGoing& keepGoing) {
  static_assert(sizeof(Source) + sizeof(Piece) + sizeof(SidedSpan) + 8 + 16 <= KeptPerRun,
                "a run's source, piece and span stay with the tiles");
  *this = StaticBatches();
  built = true;
  if (withGl) {
    gl = GlFunctions::OfCurrentContext();
    if (!gl.HasBufferObjects()) return;
  }
  Making making(world, budget, withGl, keepGoing);
  if (!ChooseStaticModels(making)) return;
  LayTiles(making);
  if (!RecordInstances(making)) return;
  OrderGroups(making);
  const int32_t total = CountRanges(making);
  if (total == 0) {
    // Nothing static with faces to batch: every instance draws as before.
    std::fill(instanceTile.begin(), instanceTile.end(), -1);
    making.charge.Abandon();
    return;
  }
  std::vector<float> vertices(static_cast<size_t>(total) * FloatsPerVertex);
  if (!CarryCorners(making, vertices)) {
    making.charge.Abandon();
    return Forget();
  }
  if (withGl) {
    buffer = gl.MakeStaticBuffer(vertices.data(), vertices.size());
    if (buffer == 0) {
      std::fill(instanceTile.begin(), instanceTile.end(), -1);
      making.charge.Abandon();
      return;
    }
    bufferBytes = vertices.size() * sizeof(float);
  }
  if (!BuildSharedVertices(vertices, budget, withGl, keepGoing)) {
    making.charge.Abandon();
    return Forget();
  }
  smoothBudget = &budget;
}

// A model is static when it is of the first generation, drawn grouped, with neither
// keys nor added faces; one drawn at its place must keep it among the others.
bool StaticBatches::ChooseStaticModels(Making& making) {
  World& world = making.world;
  making.count = world.instances.size();
  const size_t count = making.count;
  if (!making.charge.Take(SizeProduct(count, KeptPerInstance), SizeProduct(count, HeldPerInstance))) return false;
  instanceTile.assign(count, -1);
  pieces.assign(count, {});
  sidedSpans.assign(count, {});
  lastRuns.assign(count, {});
  making.staticModel.assign(world.models.size(), 0);
  modelAtItsPlace.assign(world.models.size(), 0);
  for (size_t m = 0; m < world.models.size(); ++m) {
    const RsmModel& model = world.models[m];
    const bool loaded = m < world.loadedFlags.size() && world.loadedFlags[m];
    modelAtItsPlace[m] = loaded && (model.IsSecondGeneration() || model.straightDrawing || HasAddedFaces(model));
    making.staticModel[m] = loaded && m < world.modelReaches.size() && !modelAtItsPlace[m] && !HasKeys(model);
  }
  return true;
}

// The tiles: a square grid over the boxes of the instances that may be static.
void StaticBatches::LayTiles(Making& making) {
  const World& world = making.world;
  const size_t count = making.count;
  making.boxes.assign(count, InstanceBox{});
  making.candidate.assign(count, 0);
  float maxX = -INFINITY, maxZ = -INFINITY;
  for (size_t i = 0; i < count; ++i) {
    const WorldInstance& instance = world.instances[i];
    const size_t m = static_cast<size_t>(instance.modelIndex);
    if (instance.modelIndex < 0 || m >= making.staticModel.size() || !making.staticModel[m]) continue;
    making.boxes[i] = ComputeInstanceBox(world.modelReaches[m], instance);
    const InstanceBox& box = making.boxes[i];
    if (!std::isfinite(box.center.x) || !std::isfinite(box.center.y) || !std::isfinite(box.center.z) ||
        !std::isfinite(box.halfExtent.x) || !std::isfinite(box.halfExtent.y) || !std::isfinite(box.halfExtent.z))
      continue;  // drawn as before, with its own test
    making.candidate[i] = 1;
    making.minX = std::min(making.minX, box.center.x), maxX = std::max(maxX, box.center.x);
    making.minZ = std::min(making.minZ, box.center.z), maxZ = std::max(maxZ, box.center.z);
  }
  auto across = [](float low, float high) {
    if (!(high >= low)) return 1;
    return static_cast<int32_t>(std::clamp(std::floor((high - low) / TileEdge) + 1, 1.0f, float(MaxTilesAcross)));
  };
  making.columns = across(making.minX, maxX);
  making.rows = across(making.minZ, maxZ);
  tiles.assign(static_cast<size_t>(making.columns) * static_cast<size_t>(making.rows), Tile{});
}

// Every candidate drawn once with nothing on screen, its nodes' runs recorded with
// the matrices they would be drawn under, relative to the world's frame, as long as
// its share fits the budget and GL's 32-bit vertex numbers; the others stay as they are.
bool StaticBatches::RecordInstances(Making& making) {
  World& world = making.world;
  const size_t count = making.count;
  BuildCharge& charge = making.charge;
  FaceBatch capture;
  making.captured.assign(count, {});
  // Room kept first for what comes after the instances: a range per group (at
  // most a group per texture slot of a static model) and tile, with a frame's list of them.
  uint64_t slots = 0;
  for (size_t m = 0; m < world.models.size(); ++m)
    for (int n = 0; making.staticModel[m] && n < world.models[m].nodeCount; ++n)
      slots = SizeSum(slots, std::max<uint64_t>(world.models[m].nodes[static_cast<size_t>(n)].glTextures.size(), 1));
  making.rangesTaken = SizeProduct(slots, tiles.size(), 2 * sizeof(Range));
  if (!charge.Take(making.rangesTaken, 0)) {
    charge.Abandon();
    return false;
  }
  std::vector<Share> shares(world.models.size());
  std::vector<uint8_t> shareKnown(world.models.size(), 0);
  // Also held: the lookup of the largest piece's vertices alike, by its corners.
  uint64_t lookupCorners = 0;
  auto shareFits = [&](const Share& share) {
    const uint64_t lookup = share.corners > lookupCorners ? (share.corners - lookupCorners) * LookupPerVertex : 0;
    if (!FitsInt32(SizeSum(cornerCount, share.corners)) ||
        !charge.Take(SizeSum(SizeProduct(share.runs, KeptPerRun), SizeProduct(share.corners, KeptPerCorner)),
                     SizeSum(SizeProduct(share.runs, HeldPerRun), SizeProduct(share.corners, HeldPerCorner), lookup)))
      return false;
    lookupCorners = std::max(lookupCorners, share.corners);
    return true;
  };
  if (making.withGl) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
  }
  for (size_t i = 0; i < count; ++i) {
    if (!making.candidate[i]) continue;
    if (!GoOn(making.keepGoing)) {
      if (making.withGl) glPopMatrix();
      charge.Abandon();
      Forget();
      return false;
    }
    const WorldInstance& instance = world.instances[i];
    const size_t m = static_cast<size_t>(instance.modelIndex);
    const RsmModel& model = world.models[m];
    // Every instance of a model records the same runs: its share is known from the first.
    if (shareKnown[m] && !shareFits(shares[m])) continue;
    std::vector<FaceBatch::Captured> runs =
        making.withGl ? CaptureDrawn(model, instance, capture) : CaptureWorkedOut(model, instance);
    if (!shareKnown[m]) {
      shares[m] = ShareOf(runs);
      shareKnown[m] = 1;
      if (!shareFits(shares[m])) continue;
    }
    cornerCount += shares[m].corners;
    if (!runs.empty()) lastRuns[i] = LastRunOf{runs.back().node, runs.back().run};
    const ModelShading shading = ShadingOf(model.shadeType, true);
    for (const FaceBatch::Captured& record : runs) {
      const RsmNode::FaceRun& run = record.node->Runs()[record.run];
      auto key = std::make_pair(record.node->RunTexture(run), static_cast<int>(shading));
      // Without GL every texture counts as having texels the alpha test drops, as without its maker's word.
      if (making.groupOf.emplace(key, static_cast<uint32_t>(making.found.size())).second)
        making.found.push_back(Group{key.first, shading, !making.withGl || record.node->RunDropsTexels(run)});
    }
    making.captured[i] = std::move(runs);
    instanceTile[i] = making.TileOf(making.boxes[i].center);
  }
  if (making.withGl) glPopMatrix();
  return true;
}

// The opaque textures' groups first, so that what they hide is never shaded; then by
// texture, the unlit before the lit, as the face batch orders its runs.
void StaticBatches::OrderGroups(Making& making) {
  const std::vector<Group>& found = making.found;
  std::vector<uint32_t> order(found.size());
  for (uint32_t g = 0; g < order.size(); ++g) order[g] = g;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (found[a].keyed != found[b].keyed) return !found[a].keyed;
    if (found[a].texture != found[b].texture) return found[a].texture < found[b].texture;
    return (found[a].shading != ModelShading::Plain) < (found[b].shading != ModelShading::Plain);
  });
  making.rank.assign(found.size(), 0);
  for (uint32_t k = 0; k < order.size(); ++k) making.rank[order[k]] = k, groups.push_back(found[order[k]]);
}

// The vertices of each group, then tile, then instance in the world's order, and each
// tile's box and counts; the total of vertices (which fits 32 bits: the corners were
// counted as the instances were taken).
int32_t StaticBatches::CountRanges(Making& making) {
  const World& world = making.world;
  const size_t count = making.count;
  // The ranges were taken for as many groups as there could be (many textures
  // over many tiles would take more than the faces themselves); what there are.
  const size_t tileCount = tiles.size();
  making.charge.GiveBack(making.rangesTaken -
                         std::min(making.rangesTaken, SizeProduct(groups.size(), tileCount, 2 * sizeof(Range))));
  ranges.assign(groups.size() * tileCount, Range{});
  making.countsOf.assign(count, {});
  tileInstances.assign(tileCount, {});
  for (size_t i = 0; i < count; ++i) {
    if (instanceTile[i] < 0) continue;
    tileInstances[static_cast<size_t>(instanceTile[i])].push_back(i);
    const WorldInstance& instance = world.instances[i];
    const ModelShading shading = ShadingOf(world.models[static_cast<size_t>(instance.modelIndex)].shadeType, true);
    std::map<uint32_t, int32_t> perGroup;
    for (const FaceBatch::Captured& record : making.captured[i])
      perGroup[making.GroupOf(record, shading)] += record.node->Runs()[record.run].count * 3;
    Tile& tile = tiles[static_cast<size_t>(instanceTile[i])];
    const InstanceBox& box = making.boxes[i];
    const Vec3 low{box.center.x - box.halfExtent.x, box.center.y - box.halfExtent.y, box.center.z - box.halfExtent.z};
    const Vec3 high{box.center.x + box.halfExtent.x, box.center.y + box.halfExtent.y, box.center.z + box.halfExtent.z};
    if (!tile.any) tile.low = low, tile.high = high, tile.any = true;
    tile.low = Vec3{std::min(tile.low.x, low.x), std::min(tile.low.y, low.y), std::min(tile.low.z, low.z)};
    tile.high = Vec3{std::max(tile.high.x, high.x), std::max(tile.high.y, high.y), std::max(tile.high.z, high.z)};
    ++tile.instances;
    for (const auto& [g, vertices] : perGroup) {
      ranges[g * tileCount + static_cast<size_t>(instanceTile[i])].count += vertices;
      tile.faces += vertices / 3;
      making.countsOf[i].emplace_back(g, vertices);
    }
  }
  int32_t total = 0;
  for (Range& range : ranges) {
    range.first = total;
    total += range.count;
    range.count = 0;
  }
  return total;
}

// Each static instance's pieces, and its corners carried by their recorded matrices
// into vertices (points by the matrix, normals by its inverse transpose, in double precision).
bool StaticBatches::CarryCorners(Making& making, std::vector<float>& vertices) {
  const World& world = making.world;
  const size_t tileCount = tiles.size();
  for (size_t i = 0; i < making.count; ++i) {
    if (instanceTile[i] < 0) continue;
    if (!GoOn(making.keepGoing)) return false;
    const size_t t = static_cast<size_t>(instanceTile[i]);
    std::map<uint32_t, int32_t> cursor;
    for (const auto& [g, n] : making.countsOf[i]) {
      Range& range = ranges[g * tileCount + t];
      pieces[i].push_back(Piece{g, range.first + range.count, n});
      cursor[g] = range.first + range.count;
      range.count += n;
    }
    const ModelShading shading = ShadingOf(world.models[static_cast<size_t>(world.instances[i].modelIndex)].shadeType, true);
    for (const FaceBatch::Captured& record : making.captured[i]) {
      const RsmNode::FaceRun& run = record.node->Runs()[record.run];
      const uint32_t group = making.GroupOf(record, shading);
      int32_t& at = cursor[group];
      const CornerTransform carrier(record.matrix);
      const std::vector<float>& corners = record.node->RunCorners();
      sources.push_back(Source{record.node, record.run, at, record.matrix});
      const FaceSides sides = SidesOf(run.twoSided, LinearDeterminant(record.matrix.data()));
      std::vector<SidedSpan>& spans = sidedSpans[i];
      if (!spans.empty() && spans.back().group == group && spans.back().sides == sides &&
          spans.back().first + spans.back().count == at)
        spans.back().count += run.count * 3;
      else
        spans.push_back(SidedSpan{group, at, run.count * 3, sides});
      for (int32_t v = run.first * 3; v < (run.first + run.count) * 3; ++v, ++at) {
        const float* in = &corners[static_cast<size_t>(v) * FloatsPerVertex];
        float* out = &vertices[static_cast<size_t>(at) * FloatsPerVertex];
        out[0] = in[0], out[1] = in[1];
        carrier.Normal(in + 2, out + 2);
        carrier.Point(in + 5, out + 5);
      }
    }
    // The records are done with.
    making.captured[i] = std::vector<FaceBatch::Captured>();
  }
  return true;
}

// Corners of one instance's group alike in texture coordinate and point, bit for
// bit, become one vertex: drawn through a number per corner, each is transformed
// once instead of once for every face it belongs to, and the triangles, their
// order and their corners' values are the same. The tiles took room for one
// shared vertex a corner; what the corners alike leave unused goes back.
bool StaticBatches::BuildSharedVertices(const std::vector<float>& corners, DrawingBudget& budget, bool upload,
                                        const KeepGoing& keepGoing) {
  struct KeyHash {
    size_t operator()(const std::array<uint32_t, 5>& key) const {
      uint64_t hash = 1469598103934665603ull;
      for (uint32_t word : key) hash = (hash ^ word) * 1099511628211ull;
      return static_cast<size_t>(hash ^ (hash >> 32));
    }
  };
  // The build took GL's copies of one shared vertex and one number a corner to
  // keep (our own it holds while it works).
  const size_t cornerTotal = corners.size() / FloatsPerVertex;
  const uint64_t sharedTaken = SizeProduct(cornerTotal, SharedFloatsPerVertex * sizeof(float));
  const uint64_t numbersTaken = SizeProduct(cornerTotal, sizeof(GLuint));
  // The lookup of each piece's vertices was held for its largest with the instances.
  std::vector<GLuint> numbers(cornerTotal);
  std::vector<float> shared;
  shared.reserve(cornerTotal * SharedFloatsPerVertex / 2);
  std::unordered_map<std::array<uint32_t, 5>, GLuint, KeyHash> seen;
  for (const std::vector<Piece>& instancePieces : pieces) {
    if (!GoOn(keepGoing)) return false;
    for (const Piece& piece : instancePieces) {
      seen.clear();
      for (int32_t k = piece.first; k < piece.first + piece.count; ++k) {
        const float* in = &corners[static_cast<size_t>(k) * FloatsPerVertex];
        const float values[SharedFloatsPerVertex] = {in[0], in[1], in[5], in[6], in[7]};
        std::array<uint32_t, 5> key;
        std::memcpy(key.data(), values, sizeof values);
        const auto [at, fresh] = seen.emplace(key, static_cast<GLuint>(shared.size() / SharedFloatsPerVertex));
        if (fresh) shared.insert(shared.end(), values, values + SharedFloatsPerVertex);
        numbers[static_cast<size_t>(k)] = at->second;
      }
    }
  }
  seen = decltype(seen)();
  // GL's copy holds the shared vertices there are, not one a corner.
  const uint64_t sharedBytes = std::min<uint64_t>(sharedTaken, shared.size() * sizeof(float));
  budget.Give(sharedTaken - sharedBytes);
  if (!upload) return true;
  sharedBuffer = gl.MakeStaticBuffer(shared.data(), shared.size());
  if (sharedBuffer != 0) indexBuffer = gl.MakeStaticIndexBuffer(numbers.data(), numbers.size());
  if (indexBuffer == 0) {
    // The corners' own buffer draws the unlit groups too.
    if (sharedBuffer != 0) gl.deleteBuffers(1, &sharedBuffer);
    sharedBuffer = 0;
    budget.Give(sharedBytes + numbersTaken);
    return true;
  }
  bufferBytes += shared.size() * sizeof(float) + numbers.size() * sizeof(GLuint);
  return true;
}

void StaticBatches::PrepareSmoothNormals() {
  if (smoothTried || !buffer) return;
  bool smoothWanted = false;
  for (const Group& group : groups) smoothWanted = smoothWanted || group.shading == ModelShading::Smooth;
  if (!smoothWanted) return;
  smoothTried = true;
  int32_t total = 0;
  for (const Range& range : ranges) total = std::max(total, range.first + range.count);
  // A normal a corner, held until GL has its copy, which stays.
  const uint64_t bytes = SizeProduct(static_cast<uint64_t>(total), 3 * sizeof(float));
  if (!smoothBudget || !smoothBudget->Take(SizeProduct(bytes, 2))) return;  // lit with the faces' own normals
  std::vector<float> normals(static_cast<size_t>(total) * 3, 0.0f);
  for (const Source& source : sources) {
    const RsmNode::FaceRun& run = source.node->Runs()[source.run];
    const std::vector<float>& smooth = source.node->SmoothCorners();
    const CornerTransform carrier(source.matrix);
    int32_t at = source.first;
    for (int32_t v = run.first * 3; v < (run.first + run.count) * 3; ++v, ++at) {
      if (static_cast<size_t>(v + 1) * FloatsPerVertex > smooth.size()) break;
      carrier.Normal(&smooth[static_cast<size_t>(v) * FloatsPerVertex + 2], &normals[static_cast<size_t>(at) * 3]);
    }
  }
  smoothBuffer = gl.MakeStaticBuffer(normals.data(), normals.size());
  smoothBudget->Give(smoothBuffer == 0 ? SizeProduct(bytes, 2) : bytes);
  if (smoothBuffer == 0) return;
  smoothBytes = normals.size() * sizeof(float);
}

StaticDrawStats StaticBatches::Draw(const FrameContext& frame, const Frustum& view, const std::vector<uint8_t>& drawn,
                                    const std::vector<uint8_t>& excluded) const {
  StaticDrawStats stats;
  if (!buffer) return stats;
  const Frustum* frustum = frame.culling == InstanceCulling::InView ? &view : nullptr;
  const bool sunLight = frame.look.sunLight;
  SubmissionPacer* pacer = frame.pacer;
  // Per group, the ranges to draw: a tile wholly in view (or every tile, without a
  // frustum) as its ranges, one on the edge of the view as the pieces of its
  // instances that are drawn, as the instances' own tests choose them.
  // Where the look culls the backs of one-sided faces, each group's ranges by the
  // kind of sides of their faces, from the instances' spans.
  const bool bySides = frame.look.HidesBackFaces();
  constexpr size_t Kinds = 3;
  std::vector<std::vector<Range>> groupRanges(groups.size() * (bySides ? Kinds : 1));
  auto listOf = [&](uint32_t group, FaceSides sides) -> std::vector<Range>& {
    return groupRanges[bySides ? group * Kinds + static_cast<size_t>(sides) : group];
  };
  auto add = [](std::vector<Range>& list, int32_t first, int32_t n) {
    if (n <= 0) return;
    if (!list.empty() && list.back().first + list.back().count == first) list.back().count += n;
    else list.push_back(Range{first, n});
  };
  const size_t tileCount = tiles.size();
  // Nearest tiles first: what they hide behind them is then rejected by its depth
  // before it is shaded. The eye in the world's frame, from the modelview matrix.
  float m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  const float eye[3] = {-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]), -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
                        -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14])};
  std::vector<std::pair<float, size_t>> tileOrder;  // (squared distance, tile), nearest first
  for (size_t t = 0; t < tileCount; ++t) {
    Vec3 center, half;
    if (!TileBox(t, center, half)) continue;
    const float dx = center.x - eye[0], dy = center.y - eye[1], dz = center.z - eye[2];
    tileOrder.emplace_back(dx * dx + dy * dy + dz * dz, t);
  }
  std::sort(tileOrder.begin(), tileOrder.end());
  for (const auto& [distance, t] : tileOrder) {
    Vec3 center, half;
    TileBox(t, center, half);
    bool whole = true;
    if (frustum) {
      if (!frustum->BoxVisible(center.x, center.y, center.z, half.x, half.y, half.z)) continue;
      whole = frustum->BoxInside(center.x, center.y, center.z, half.x, half.y, half.z);
    }
    for (size_t i : tileInstances[t])
      if (i < excluded.size() && excluded[i]) whole = false;
    ++stats.tiles;
    if (whole) {
      stats.instances += tiles[t].instances;
      stats.faces += tiles[t].faces;
      if (bySides) {
        for (size_t i : tileInstances[t])
          for (const SidedSpan& span : sidedSpans[i]) add(listOf(span.group, span.sides), span.first, span.count);
        continue;
      }
      for (size_t g = 0; g < groups.size(); ++g) {
        const Range& range = ranges[g * tileCount + t];
        add(groupRanges[g], range.first, range.count);
      }
      continue;
    }
    for (size_t i : tileInstances[t]) {
      if (i >= drawn.size() || !drawn[i] || (i < excluded.size() && excluded[i])) continue;
      ++stats.instances;
      for (const Piece& piece : pieces[i]) {
        if (!bySides) add(groupRanges[piece.group], piece.first, piece.count);
        stats.faces += piece.count / 3;
      }
      if (bySides)
        for (const SidedSpan& span : sidedSpans[i]) add(listOf(span.group, span.sides), span.first, span.count);
    }
  }

  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  // Normals only where the sun lights a group; the unlit ones through the shared vertices.
  constexpr GLsizei Stride = FloatsPerVertex * sizeof(float);
  constexpr GLsizei SharedStride = SharedFloatsPerVertex * sizeof(float);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  enum class Layout { None, Corners, Shared };
  Layout layout = Layout::None;
  auto use = [&](Layout wanted) {
    if (wanted == layout) return;
    layout = wanted;
    const bool shared = wanted == Layout::Shared;
    gl.bindBuffer(GL_ARRAY_BUFFER, shared ? sharedBuffer : buffer);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared ? indexBuffer : 0);
    glTexCoordPointer(2, GL_FLOAT, shared ? SharedStride : Stride, nullptr);
    glVertexPointer(3, GL_FLOAT, shared ? SharedStride : Stride,
                    reinterpret_cast<const void*>((shared ? 2 : 5) * sizeof(float)));
  };
  glAlphaFunc(GL_GREATER, AlphaTestReference);
  bool lighting = false, smoothNormals = false, alphaTest = false;
  std::vector<GLint> firsts, callFirsts;
  std::vector<GLsizei> counts, callCounts;
  std::vector<const void*> offsets;
  const float frameDet = LinearDeterminant(m);
  bool culling = false;
  for (size_t list = 0; list < groupRanges.size(); ++list) {
    const size_t g = bySides ? list / Kinds : list;
    firsts.clear();
    counts.clear();
    for (const Range& range : groupRanges[list]) {
      firsts.push_back(range.first);
      counts.push_back(range.count);
    }
    if (firsts.empty()) continue;
    if (bySides) culling = SetFaceSides(static_cast<FaceSides>(list % Kinds), frameDet);
    const bool lit = sunLight && groups[g].shading != ModelShading::Plain;
    const bool shared = !lit && indexBuffer != 0;
    use(shared ? Layout::Shared : Layout::Corners);
    if (lit != lighting) {
      lighting = lit;
      if (lit) {
        glEnable(GL_LIGHTING);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, Stride, reinterpret_cast<const void*>(2 * sizeof(float)));
        smoothNormals = false;
      } else {
        glDisable(GL_LIGHTING);
        glDisableClientState(GL_NORMAL_ARRAY);
      }
    }
    const bool smooth = lit && groups[g].shading == ModelShading::Smooth && smoothBuffer != 0;
    if (smooth != smoothNormals) {
      smoothNormals = smooth;
      gl.bindBuffer(GL_ARRAY_BUFFER, smooth ? smoothBuffer : buffer);
      if (smooth) glNormalPointer(GL_FLOAT, 0, nullptr);
      else glNormalPointer(GL_FLOAT, Stride, reinterpret_cast<const void*>(2 * sizeof(float)));
      gl.bindBuffer(GL_ARRAY_BUFFER, buffer);
    }
    if (groups[g].keyed != alphaTest) {
      alphaTest = groups[g].keyed;
      if (alphaTest) glEnable(GL_ALPHA_TEST);
      else glDisable(GL_ALPHA_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, groups[g].texture);
    // In calls of at most so many triangles, a range cut where it has to be, each
    // told to the pacer: the driver is handed a huge group in parts.
    constexpr GLsizei MostCorners = static_cast<GLsizei>(3 * SubmissionPacer::MostTrianglesPerCall);
    size_t range = 0;
    GLsizei takenOfRange = 0;
    while (range < firsts.size()) {
      callFirsts.clear();
      callCounts.clear();
      GLsizei corners = 0;
      while (range < firsts.size() && corners < MostCorners) {
        const GLsizei take = std::min(counts[range] - takenOfRange, MostCorners - corners);
        callFirsts.push_back(firsts[range] + takenOfRange);
        callCounts.push_back(take);
        corners += take;
        takenOfRange += take;
        if (takenOfRange == counts[range]) ++range, takenOfRange = 0;
      }
      if (shared) {
        offsets.clear();
        for (GLint first : callFirsts)
          offsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(GLuint)));
        gl.DrawIndexedTriangleRanges(callCounts.data(), offsets.data(), static_cast<GLsizei>(callCounts.size()));
      } else {
        gl.DrawTriangleRanges(callFirsts.data(), callCounts.data(), static_cast<GLsizei>(callFirsts.size()));
      }
      ++stats.draws;
      if (pacer) pacer->Submitted(static_cast<size_t>(corners) / 3);
    }
  }
  if (lighting) glDisable(GL_LIGHTING);
  if (culling) glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  gl.bindBuffer(GL_ARRAY_BUFFER, 0);
  gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glPopClientAttrib();
  return stats;
}
