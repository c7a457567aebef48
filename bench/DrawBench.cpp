// Loading and drawing whole scenes in a real OpenGL context (SDL's offscreen
// driver, llvmpipe): the largest demo world, a generated large world, a generated
// world of second-generation models with animated nodes, worlds of 2,000, 20,000 and
// 200,000 placements of a 1,000-face model and, where the real game files are
// present, a real town ground with the real models placed on it.
//
// Load/<scene>                     the whole world read, every texture made: once, first
//                                  in the process, as the viewer loads it
// Frame/<scene>/<camera>/<cull>    one 800 x 600 frame as the viewer draws it, glFinish
//                                  included; cull 1 is Morvic, 0 is MorvicX (the worlds of
//                                  2,000 to 200,000 placements only as Morvic)
// LowerBound/<scene>/<camera>/<cull>  the same frame's triangles, captured once through
//                                  GL feedback and drawn as one vertex array (no texture
//                                  changes, no fog), handed over in the parts the viewer's
//                                  frame is: a floor no drawing of them can beat
// FrameGameLook/<scene>/<camera>/1  Frame with the game's lighting and water on
//                                  (the large world and the town, as Morvic)
// Hidden/<scene>/<camera>/1        not a timing: the instances in view (and their faces)
//                                  whose boxes lie wholly behind the finished frame's
//                                  depth, and behind the ground's alone (occlusion queries)
//
// MORVIC_BENCH_SMALL=1 shrinks the generated world to a few cells and instances for
// the smoke run. Counters: fps, ground surfaces and model faces submitted, instances
// drawn, peak resident memory (kB) of the process so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/writers/GndWriter.h"
#include "gamedata/writers/ImageWriters.h"
#include "gamedata/writers/Rsm2Writer.h"
#include "gamedata/writers/RswWriter.h"
#include "tests/support/HeavyScenes.h"
#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "viewer/camera/Camera.h"
#include "viewer/camera/Frustum.h"
#include "viewer/gl/SubmissionPacer.h"
#include "viewer/map/InstanceBounds.h"
#include "viewer/map/World.h"
#include "viewer/camera/ViewProjection.h"
#include "viewer/shell/SceneFrame.h"

namespace fs = std::filesystem;

namespace {

enum SceneId { DemoScene, LargeScene, Rsm2Scene, TownScene, Placements2k, Placements20k, Placements200k, SceneCount };
const char* const SceneNames[SceneCount] = {"demo",         "large",         "rsm2",          "town",
                                            "placements2k", "placements20k", "placements200k"};
// Worlds of many placements of one 1,000-face model (tests/support/HeavyScenes.h): all
// of the first fit the drawing budget, the others reach it and draw the rest one by one.
bool IsPlacements(SceneId id) { return id == Placements2k || id == Placements20k || id == Placements200k; }

enum CameraId { StartCamera, OverTownCamera, AboveCamera, CameraCount };
const char* const CameraNames[CameraCount] = {"start", "over", "above"};

bool Small() { return std::getenv("MORVIC_BENCH_SMALL") != nullptr; }

TestGlContext& Context() {
  static TestGlContext context;
  return context;
}

// What the viewer's window and scene setup leave: its projection, texturing, depth test and fog.
void SetUpGlState() {
  SetViewProjection(Context().Width(), Context().Height());
  SetSceneGlState();
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A deterministic sequence for placing things.
struct Lcg {
  uint32_t state = 12345;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
};

// Files under root/sub, relative to root, with backslashes as the game writes them.
std::vector<std::string> FilesUnder(const fs::path& root, const std::string& sub, const std::string& ending) {
  std::vector<std::string> names;
  if (!fs::exists(root / sub)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root / sub)) {
    std::string name = fs::relative(entry.path(), root).generic_string();
    if (!entry.is_regular_file() || name.size() < ending.size() ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
      continue;
    for (char& c : name)
      if (c == '/') c = '\\';
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A world over a given ground: instanceCount objects cycling through models, spread
// over the ground at its own heights, turned and scaled a little.
RswFile SpreadWorld(const std::string& groundName, const GndFile* gnd, int32_t width, int32_t height,
                    const std::vector<std::string>& models, int instanceCount) {
  RswFile rsw;
  rsw.groundName = groundName;
  Lcg random;
  for (int i = 0; i < instanceCount && !models.empty(); ++i) {
    RswObject object;
    object.modelName = models[static_cast<size_t>(i) % models.size()];
    int32_t c = static_cast<int32_t>(random.Unit() * static_cast<float>(width - 1));
    int32_t r = static_cast<int32_t>(random.Unit() * static_cast<float>(height - 1));
    object.position[0] = static_cast<float>(c) * 10.0f - static_cast<float>(width) * 5.0f;
    object.position[1] = gnd ? gnd->cells[static_cast<size_t>(r) * width + c].heights[0] : 0.0f;
    object.position[2] = static_cast<float>(r) * 10.0f - static_cast<float>(height) * 5.0f;
    object.rotation[1] = random.Unit() * 360.0f;
    float s = 0.8f + random.Unit() * 0.4f;
    object.scale[0] = object.scale[1] = object.scale[2] = s;
    rsw.objects.push_back(object);
  }
  return rsw;
}

struct SceneFiles {
  std::string folder;  // the game folder
  std::string world;   // Windows-style path of the world file
  std::unique_ptr<World> loaded;
};

// The scenes live in one temporary folder for the whole run.
TempDir& Scratch() {
  static TempDir dir;
  return dir;
}

// Where the scenes are written: the temporary folder, or the folder --write-scenes names.
std::string& ScenesRootOverride() {
  static std::string root;
  return root;
}

fs::path ScenesRoot() { return ScenesRootOverride().empty() ? fs::path(Scratch().Path()) : fs::path(ScenesRootOverride()); }

bool PrepareDemo(SceneFiles& scene) {
  fs::path root = ScenesRoot() / "demo";
  if (!fs::exists(root / "data")) {
    std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-demo-data '" + root.string() + "' >/dev/null";
    if (std::system(command.c_str()) != 0) return false;
  }
  scene.folder = root.string();
  // The largest demo world: the one with the most placed objects, that is the longest file.
  std::string best;
  uintmax_t bestSize = 0;
  for (const auto& name : FilesUnder(root / "data", "", ".rsw")) {
    uintmax_t size = fs::file_size(root / "data" / fs::path(name));
    if (size > bestSize) bestSize = size, best = name;
  }
  scene.world = "data\\" + best;
  return !best.empty();
}

// 256 x 256 cells over the demo's ground textures with 32 lightmap slices (the RSW's water block
// at its default level 0 floods the low half), 40 distinct model files (copies
// of the demo's models under their own names, so 40 records), 1500 instances.
bool PrepareLarge(SceneFiles& scene) {
  SceneFiles demo;
  if (!PrepareDemo(demo)) return false;
  fs::path root = demo.folder;
  fs::path data = root / "data";
  const int32_t side = Small() ? 8 : 256;
  const int instanceCount = Small() ? 12 : 1500;
  const int modelCount = Small() ? 3 : 40;

  std::vector<std::string> textures;
  for (const auto& name : FilesUnder(data / "texture", "ground", "")) textures.push_back(name);
  std::vector<std::string> demoModels = FilesUnder(data / "model", "", ".rsm");
  if (textures.empty() || demoModels.empty()) return false;

  std::vector<std::string> models;
  for (int i = 0; i < modelCount; ++i) {
    std::string name = "bench\\m" + std::to_string(i) + ".rsm";
    std::string fromName = demoModels[static_cast<size_t>(i) % demoModels.size()];
    for (char& c : fromName)
      if (c == '\\') c = '/';
    fs::create_directories(data / "model" / "bench");
    fs::copy_file(data / "model" / fromName, data / "model" / "bench" / ("m" + std::to_string(i) + ".rsm"),
                  fs::copy_options::overwrite_existing);
    models.push_back(name);
  }

  GndFile gnd;
  gnd.width = gnd.height = side;
  gnd.textures = textures;
  // Lightmaps as painted grounds have them: a shared white slice and shadowed,
  // tinted ones, each texture's surface in a few slice variants.
  constexpr int32_t SliceVariants = 8, SliceCount = 32;
  Lcg random;
  gnd.lightmaps.resize(SliceCount);
  for (int32_t k = 0; k < SliceCount; ++k) {
    std::array<uint8_t, 256>& slice = gnd.lightmaps[static_cast<size_t>(k)];
    for (int32_t texel = 0; texel < 64; ++texel) {
      slice[static_cast<size_t>(texel)] = k == 0 ? 255 : static_cast<uint8_t>(120 + random.Next() % 136);
      for (int32_t channel = 0; channel < 3; ++channel)
        slice[static_cast<size_t>(64 + texel * 3 + channel)] = k % 4 == 1 ? static_cast<uint8_t>(random.Next() % 64) : 0;
    }
  }
  for (size_t t = 0; t < textures.size(); ++t) {
    for (int32_t v = 0; v < SliceVariants; ++v) {
      GroundSurface surface = WholeTextureSurface(static_cast<uint16_t>(t));
      surface.lightmapIndex = static_cast<uint16_t>((static_cast<int32_t>(t) * SliceVariants + v) % SliceCount);
      gnd.surfaces.push_back(surface);
    }
  }
  auto surfaceOf = [&](int32_t texture) {
    return texture * SliceVariants + static_cast<int32_t>(random.Next() % SliceVariants);
  };
  auto heightAt = [](int32_t c, int32_t r) {
    return 20.0f * std::sin(c * 0.15f) * std::cos(r * 0.11f) + 8.0f * std::sin((c + r) * 0.4f);
  };
  for (int32_t r = 0; r < side; ++r) {
    for (int32_t c = 0; c < side; ++c) {
      // Patches of one texture with the odd stray cell, as painted grounds are.
      int32_t patch = ((r / 6) * 7 + (c / 6) * 3) % static_cast<int32_t>(textures.size());
      if (random.Next() % 7 == 0) patch = static_cast<int32_t>(random.Next() % textures.size());
      bool wall = random.Next() % 9 == 0;
      const int32_t textureCount = static_cast<int32_t>(textures.size());
      gnd.cells.push_back(MakeGroundCell(heightAt(c, r), heightAt(c + 1, r), heightAt(c, r + 1),
                                         heightAt(c + 1, r + 1), surfaceOf(patch),
                                         wall ? surfaceOf((patch + 1) % textureCount) : -1,
                                         wall ? surfaceOf((patch + 2) % textureCount) : -1));
    }
  }
  WriteBytes(data / "bench_large.gnd", WriteGnd(gnd));
  WriteBytes(data / "bench_large.rsw", MakeRsw(SpreadWorld("bench_large.gnd", &gnd, side, side, models, instanceCount)));
  scene.folder = root.string();
  scene.world = "data\\bench_large.rsw";
  return true;
}

// A box of second-generation faces from low to high, all on texture slot 0.
void AddRsm2Box(Rsm2NodeData& node, Vec3 low, Vec3 high) {
  uint16_t base = static_cast<uint16_t>(node.vertices.size());
  for (int i = 0; i < 8; ++i)
    node.vertices.push_back({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z});
  node.texCoords = {{0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0}, {0xFFFFFFFF, 0, 1}, {0xFFFFFFFF, 1, 1}};
  const uint16_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& q : quads) {
    for (const auto& corners : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      Rsm2Face face;
      for (int c = 0; c < 3; ++c) {
        face.vertexIds[c] = static_cast<uint16_t>(base + q[corners[c]]);
        face.texCoordIds[c] = static_cast<uint16_t>(corners[c]);
      }
      face.smoothGroups = {0};
      node.faces.push_back(face);
    }
  }
}

// A tower of a base and three turning boxes on it, the middle one sliding too, over 60 frames.
Rsm2Data BenchRsm2Model(int k, const std::vector<std::string>& textures) {
  Rsm2Data model;
  model.version = {2, 3};
  model.animationLength = 60;
  model.framesPerSecond = 30;
  model.textureNames = textures;
  model.rootNames = {"base"};
  Rsm2NodeData base;
  base.name = "base";
  base.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  base.textureIndices = {k % static_cast<int32_t>(textures.size())};
  AddRsm2Box(base, {-6, 0, -6}, {6, 4, 6});
  model.nodes.push_back(base);
  for (int i = 0; i < 3; ++i) {
    Rsm2NodeData part;
    part.name = "part" + std::to_string(i);
    part.parentName = i == 0 ? "base" : "part" + std::to_string(i - 1);
    part.parent = i;
    part.matrix = base.matrix;
    part.textureIndices = {(k + i + 1) % static_cast<int32_t>(textures.size())};
    AddRsm2Box(part, {-4.0f + i, 0, -4.0f + i}, {4.0f - i, 5, 4.0f - i});
    part.position = {0, 4.0f + 5.0f * i, 0};
    part.rotKeys = {{0, 0, 0, 0, 1}, {30, 0, 0.7071068f, 0, 0.7071068f}, {60, 0, 1, 0, 0}};
    if (i == 1) part.posKeys = {{0, {0, 5, 0}, 10}, {30, {1, 6, 0}, 10}, {60, {0, 5, 0}, 10}};
    model.nodes.push_back(part);
  }
  return model;
}

// 128 x 128 flat cells, 40 distinct second-generation model files, 1500 instances.
bool PrepareRsm2(SceneFiles& scene) {
  fs::path root = ScenesRoot() / "rsm2";
  fs::path data = root / "data";
  const int32_t side = Small() ? 8 : 128;
  const int instanceCount = Small() ? 12 : 1500;
  const int modelCount = Small() ? 3 : 40;
  std::vector<std::string> textures;
  const uint8_t colours[4][3] = {{180, 60, 40}, {60, 150, 70}, {50, 70, 190}, {200, 180, 90}};
  for (int t = 0; t < 4; ++t) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 64; ++i)
      rgb.insert(rgb.end(), {colours[t][0], static_cast<uint8_t>(colours[t][1] + i), colours[t][2]});
    WriteBytes(data / "texture" / "bench2" / ("t" + std::to_string(t) + ".bmp"), MakeBmp24(8, 8, rgb));
    textures.push_back("bench2\\t" + std::to_string(t) + ".bmp");
  }
  std::vector<std::string> models;
  for (int i = 0; i < modelCount; ++i) {
    WriteBytes(data / "model" / "bench2" / ("m" + std::to_string(i) + ".rsm2"), WriteRsm2(BenchRsm2Model(i, textures)));
    models.push_back("bench2\\m" + std::to_string(i) + ".rsm2");
  }
  GndFile gnd = FlatGnd(side, side, textures);
  WriteBytes(data / "bench_rsm2.gnd", WriteGnd(gnd));
  WriteBytes(data / "bench_rsm2.rsw", MakeRsw(SpreadWorld("bench_rsm2.gnd", &gnd, side, side, models, instanceCount)));
  scene.folder = root.string();
  scene.world = "data\\bench_rsm2.rsw";
  return true;
}

// The real files in a game folder of the bench's own, hard-linked (copied where the
// disk can't link): the viewer follows no symbolic link out of its game folder.
void MirrorFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(to, error)) return;
  fs::create_directories(to.parent_path(), error);
  fs::create_hard_link(from, to, error);
  if (error) fs::copy_file(from, to, error);
}

void MirrorTree(const fs::path& from, const fs::path& to) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file()) MirrorFile(it->path(), to / fs::relative(it->path(), from));
}

// The real town ground with the real models placed over it; the real files are
// linked, never copied where the disk can link them.
bool PrepareTown(SceneFiles& scene) {
  if (Small()) return false;
  fs::path real = fs::path(MORVIC_REALDATA_DIR) / "data";
  if (!fs::exists(real / "alberta.gnd") || !fs::exists(real / "model" / "prontera_re")) return false;
  fs::path root = ScenesRoot() / "town";
  fs::path data = root / "data";
  fs::create_directories(data);
  MirrorTree(real / "texture", data / "texture");
  MirrorTree(real / "model", data / "model");
  MirrorFile(real / "alberta.gnd", data / "alberta.gnd");
  std::vector<std::string> models = FilesUnder(real / "model", "", ".rsm");
  WriteBytes(data / "bench_town.rsw", MakeRsw(SpreadWorld("alberta.gnd", nullptr, 140, 140, models, 1000)));
  scene.folder = root.string();
  scene.world = "data\\bench_town.rsw";
  return true;
}

bool PreparePlacements(SceneFiles& scene, SceneId id) {
  const int count = id == Placements2k ? 2000 : id == Placements20k ? 20000 : 200000;
  const fs::path root = ScenesRoot() / SceneNames[id];
  std::string world = WritePlacementsWorld(root.string(), Small() ? count / 100 : count);
  for (char& c : world)
    if (c == '/') c = '\\';
  scene.folder = root.string();
  scene.world = world;
  return true;
}

SceneFiles* SceneFor(SceneId id) {
  static std::map<SceneId, std::unique_ptr<SceneFiles>> scenes;
  auto found = scenes.find(id);
  if (found != scenes.end()) return found->second.get();
  auto scene = std::make_unique<SceneFiles>();
  bool ready = id == DemoScene    ? PrepareDemo(*scene)
               : id == LargeScene ? PrepareLarge(*scene)
               : id == Rsm2Scene  ? PrepareRsm2(*scene)
               : IsPlacements(id) ? PreparePlacements(*scene, id)
                                  : PrepareTown(*scene);
  SceneFiles* result = ready ? scene.get() : nullptr;
  scenes[id] = ready ? std::move(scene) : nullptr;
  return result;
}

std::unique_ptr<World> LoadScene(const SceneFiles& scene) {
  auto world = std::make_unique<World>();
  // The world reader writes its list of models into the current directory.
  fs::current_path(Scratch().Path());
  world->Load(scene.folder, scene.folder + "\\" + scene.world, nullptr);
  // As the viewer loads: the buffers drawing keeps are part of the load.
  world->PrepareDrawing();
  return world;
}

World* LoadedScene(SceneId id) {
  SceneFiles* scene = SceneFor(id);
  if (!scene) return nullptr;
  if (!scene->loaded) scene->loaded = LoadScene(*scene);
  return scene->loaded.get();
}

void PlaceCamera(Camera& camera, CameraId id) {
  switch (id) {
    case StartCamera: camera.Position(0, 0, 1, 0, 0, 0, 0, 1, 0); break;
    case OverTownCamera: camera.Position(0, 250, 400, 0, 0, -300, 0, 1, 0); break;
    case AboveCamera: camera.Position(0, 600, 0, 0, 0, 0, 0, 0, -1); break;
    default: break;
  }
}

// The frame as the viewer sets it up for world mode.
void BeginFrame(const Camera& camera) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  camera.Look();
  glTranslatef(0.0f, -50.0f, 0.0f);
  glScalef(1.0f, 1.0f, -1.0f);
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int FacesOf(const RsmModel& model) {
  if (model.IsSecondGeneration()) return static_cast<int>(model.rsm2.FaceCount());
  int faces = 0;
  for (int32_t n = 0; n < model.nodeCount && n < static_cast<int32_t>(model.nodes.size()); ++n)
    faces += static_cast<int>(model.nodes[static_cast<size_t>(n)].faces.size());
  return faces;
}

// Counts what one frame submits: ground surfaces and the faces of the instances the
// build would draw.
void CountFrame(World& world, const Camera& camera, const FrameContext& frame, int& surfaces, int& faces,
                int& instances) {
  const bool cull = frame.culling == InstanceCulling::InView;
  BeginFrame(camera);
  surfaces = world.ground.DrawCounted(frame).surfacesDrawn;
  Frustum frustum;
  frustum.Extract();
  faces = instances = 0;
  for (const WorldInstance& instance : world.instances) {
    size_t index = static_cast<size_t>(instance.modelIndex);
    if (index >= world.models.size() || !world.loadedFlags[index]) continue;
    if (cull) {
      InstanceBox box = ComputeInstanceBox(world.modelReaches[index], instance);
      if (!frustum.BoxVisible(box.center.x, box.center.y, box.center.z, box.halfExtent.x, box.halfExtent.y,
                              box.halfExtent.z))
        continue;
    }
    ++instances;
    faces += FacesOf(world.models[index]);
  }
}

void Load(benchmark::State& state, SceneId id) {
  if (!Context().Ready()) return state.SkipWithError("no OpenGL context");
  SceneFiles* scene = SceneFor(id);
  if (!scene) return state.SkipWithError("scene files absent");
  for (auto _ : state) {
    std::unique_ptr<World> world = LoadScene(*scene);
    glFinish();
    benchmark::DoNotOptimize(world.get());
    state.PauseTiming();
    // The buffers the drawing keeps: the ground's quads and the static tiles.
    state.counters["batches_kB"] = static_cast<double>(world->ground.QuadBufferBytes() +
                                                       world->staticBatches.BufferBytes()) / 1024.0;
    // The frames draw this load, so the process holds one scene, as the viewer does
    // (a record leaves its textures and buffers to the context: a second load would add its own).
    if (!scene->loaded) {
      scene->loaded = std::move(world);
    } else {
      std::vector<GLuint> textures(world->ground.textureIds.begin(), world->ground.textureIds.end());
      for (const RsmModel& model : world->models)
        textures.insert(textures.end(), model.glTextures.begin(), model.glTextures.end());
      std::sort(textures.begin(), textures.end());
      textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
      glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
      world.reset();
    }
    state.ResumeTiming();
  }
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

// The loaded scene with the GL state set up and the camera placed; null (the
// benchmark skipped with the reason) without a context or the scene's files.
World* SceneInView(benchmark::State& state, SceneId id, CameraId cameraId, Camera& camera) {
  if (!Context().Ready()) {
    state.SkipWithError("no OpenGL context");
    return nullptr;
  }
  World* world = LoadedScene(id);
  if (!world) {
    state.SkipWithError("scene files absent");
    return nullptr;
  }
  SetUpGlState();
  PlaceCamera(camera, cameraId);
  return world;
}

void Frame(benchmark::State& state, SceneId id, CameraId cameraId, bool cull, bool gameLook = false) {
  Camera camera;
  World* world = SceneInView(state, id, cameraId, camera);
  if (!world) return;
  // The loaded scene is shared by every benchmark: each draws with the look it measures,
  // through a batch and a pacer of its own, as the viewer's frames do through theirs.
  FaceBatch batch;
  SubmissionPacer pacer;
  FrameContext frame(cull ? InstanceCulling::InView : InstanceCulling::Everything);
  frame.look = gameLook ? GameLook::AllOn() : GameLook{};
  frame.batch = &batch;
  frame.pacer = &pacer;
  world->PrepareLook(frame.look);
  int surfaces = 0, faces = 0, instances = 0;
  CountFrame(*world, camera, frame, surfaces, faces, instances);
  // One frame untimed: the first use of each texture costs more than the rest.
  BeginFrame(camera);
  world->Draw(frame);
  glFinish();
  for (auto _ : state) {
    BeginFrame(camera);
    // Animated models move on by a frame at 60 a second, as the viewer's clock would.
    frame.seconds += 1.0 / 60;
    world->Draw(frame);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["surfaces"] = surfaces;
  state.counters["faces"] = faces;
  state.counters["instances"] = instances;
  state.counters["flushes"] = pacer.Flushes();
  state.counters["peak_kB"] = static_cast<double>(PeakKilobytes());
}

// Captures the frame's triangles in window coordinates through GL feedback.
// Draws the six sides of a box (for an occlusion query: no texture, nothing written).
void DrawBoxSides(const InstanceBox& box) {
  const Vec3 c = box.center, h = box.halfExtent;
  const float x[2] = {c.x - h.x, c.x + h.x}, y[2] = {c.y - h.y, c.y + h.y}, z[2] = {c.z - h.z, c.z + h.z};
  glBegin(GL_QUADS);
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side)
      for (int corner : {0, 1, 3, 2}) {
        int bits[3];
        bits[axis] = side;
        bits[(axis + 1) % 3] = corner & 1;
        bits[(axis + 2) % 3] = corner >> 1;
        glVertex3f(x[bits[0]], y[bits[1]], z[bits[2]]);
      }
  glEnd();
}

// How much an occlusion test could skip at most: the instances in view (Morvic's
// rule) whose whole box lies behind the depth of the finished frame (hidden), and
// behind the depth of the ground alone (hidden_by_ground), found by occlusion
// queries; with their faces. A box around the eye counts as seen. A measurement,
// not a timing: one iteration.
void Hidden(benchmark::State& state, SceneId id, CameraId cameraId) {
  Camera camera;
  World* world = SceneInView(state, id, cameraId, camera);
  if (!world) return;
  FaceBatch batch;
  SubmissionPacer pacer;
  FrameContext frame(InstanceCulling::InView);
  frame.batch = &batch;
  frame.pacer = &pacer;
  int inView = 0, facesInView = 0;
  int hidden[2] = {0, 0}, facesHidden[2] = {0, 0};  // behind the frame, behind the ground
  GLuint query = 0;
  glGenQueries(1, &query);
  for (int pass = 0; pass < 2; ++pass) {
    BeginFrame(camera);
    if (pass == 0) world->Draw(frame);
    else world->ground.Draw(frame);
    Frustum frustum;
    frustum.Extract();
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float eye[3] = {-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]), -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
                          -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14])};
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_TEXTURE_2D);
    for (const WorldInstance& instance : world->instances) {
      const size_t index = static_cast<size_t>(instance.modelIndex);
      if (index >= world->models.size() || !world->loadedFlags[index]) continue;
      const InstanceBox box = ComputeInstanceBox(world->modelReaches[index], instance);
      const Vec3 c = box.center, h = box.halfExtent;
      if (!frustum.BoxVisible(c.x, c.y, c.z, h.x, h.y, h.z)) continue;
      const int faces = FacesOf(world->models[index]);
      if (pass == 0) ++inView, facesInView += faces;
      if (std::fabs(eye[0] - c.x) <= h.x + 2 && std::fabs(eye[1] - c.y) <= h.y + 2 && std::fabs(eye[2] - c.z) <= h.z + 2)
        continue;
      glBeginQuery(GL_SAMPLES_PASSED, query);
      DrawBoxSides(box);
      glEndQuery(GL_SAMPLES_PASSED);
      GLuint samples = 1;
      glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
      if (samples == 0) ++hidden[pass], facesHidden[pass] += faces;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_TEXTURE_2D);
  }
  glDeleteQueries(1, &query);
  for (auto _ : state) {
  }
  state.counters["in_view"] = inView;
  state.counters["faces_in_view"] = facesInView;
  state.counters["hidden"] = hidden[0];
  state.counters["faces_hidden"] = facesHidden[0];
  state.counters["hidden_by_ground"] = hidden[1];
  state.counters["faces_hidden_by_ground"] = facesHidden[1];
}

std::vector<GLfloat> CaptureTriangles(World& world, const Camera& camera, bool cull) {
  std::vector<GLfloat> feedback(1u << 22);
  std::vector<GLfloat> triangles;  // x, y, z, s, t per corner
  for (int attempt = 0; attempt < 4; ++attempt) {
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D_COLOR_TEXTURE, feedback.data());
    glRenderMode(GL_FEEDBACK);
    BeginFrame(camera);
    world.Draw(FrameContext(cull ? InstanceCulling::InView : InstanceCulling::Everything));
    GLint used = glRenderMode(GL_RENDER);
    if (used < 0) {
      feedback.resize(feedback.size() * 4);
      continue;
    }
    // Each vertex: x, y, z, r, g, b, a, s, t, r, q.
    constexpr int VertexFloats = 11;
    for (GLint i = 0; i < used;) {
      GLint token = static_cast<GLint>(feedback[static_cast<size_t>(i++)]);
      if (token == GL_POLYGON_TOKEN) {
        GLint count = static_cast<GLint>(feedback[static_cast<size_t>(i++)]);
        const GLfloat* first = &feedback[static_cast<size_t>(i)];
        for (GLint k = 1; k + 1 < count; ++k) {
          for (const GLfloat* v : {first, first + k * VertexFloats, first + (k + 1) * VertexFloats}) {
            triangles.insert(triangles.end(), {v[0], v[1], v[2], v[7], v[8]});
          }
        }
        i += count * VertexFloats;
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        i += 2 * VertexFloats;
      } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                 token == GL_COPY_PIXEL_TOKEN) {
        i += VertexFloats;
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        i += 1;
      } else {
        break;
      }
    }
    return triangles;
  }
  return triangles;
}

void LowerBound(benchmark::State& state, SceneId id, CameraId cameraId, bool cull) {
  Camera camera;
  World* world = SceneInView(state, id, cameraId, camera);
  if (!world) return;
  std::vector<GLfloat> triangles = CaptureTriangles(*world, camera, cull);
  GLuint texture = world->ground.textureIds.empty() ? 0 : world->ground.textureIds[0];

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, Context().Width(), 0, Context().Height(), 0, -1);  // window depth z stays z
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_FOG);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 5 * sizeof(GLfloat), triangles.data());
  glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(GLfloat), triangles.data() + 3);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, texture);
    // Handed over in the parts the frame is, so the rasterizer runs beside the submission as there.
    const size_t corners = triangles.size() / 5;
    for (size_t first = 0; first < corners; first += 3 * SubmissionPacer::DefaultTriangles) {
      const size_t count = std::min(corners - first, 3 * SubmissionPacer::DefaultTriangles);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
      if (first + count < corners) glFlush();
    }
    glFinish();
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_FOG);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = static_cast<double>(triangles.size() / 15);
}

const bool registered = [] {
  for (int s = 0; s < SceneCount; ++s) {
    SceneId scene = static_cast<SceneId>(s);
    benchmark::RegisterBenchmark((std::string("Load/") + SceneNames[s]).c_str(),
                                 [scene](benchmark::State& state) { Load(state, scene); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(1);
    for (int c = 0; c < CameraCount; ++c) {
      for (int cull = 1; cull >= 0; --cull) {
        // Of the many placements only Morvic: every one of 200,000 drawn takes a
        // minute a frame, and the lower bound's capture many gigabytes.
        if (IsPlacements(scene) && !cull) continue;
        std::string suffix = std::string(SceneNames[s]) + "/" + CameraNames[c] + "/" + (cull ? "cull" : "nocull");
        CameraId camera = static_cast<CameraId>(c);
        benchmark::RegisterBenchmark(("Frame/" + suffix).c_str(), [=](benchmark::State& state) {
          Frame(state, scene, camera, cull != 0);
        })->Unit(benchmark::kMillisecond);
        if (IsPlacements(scene)) continue;
        benchmark::RegisterBenchmark(("LowerBound/" + suffix).c_str(), [=](benchmark::State& state) {
          LowerBound(state, scene, camera, cull != 0);
        })->Unit(benchmark::kMillisecond);
        if (cull && (scene == LargeScene || scene == TownScene))
          benchmark::RegisterBenchmark(("Hidden/" + suffix).c_str(), [=](benchmark::State& state) {
            Hidden(state, scene, camera);
          })->Iterations(1);
        // The game's lighting and water on, as Morvic --game-look draws.
        if (cull && (scene == LargeScene || scene == TownScene)) {
          benchmark::RegisterBenchmark(("FrameGameLook/" + suffix).c_str(), [=](benchmark::State& state) {
            Frame(state, scene, camera, true, true);
          })->Unit(benchmark::kMillisecond);
        }
      }
    }
  }
  return true;
}();

}  // namespace

// --write-scenes DIR writes the large world and the town (where its real files are)
// into DIR and prints a line per scene, "name folder world", for the window runs of
// scripts/bench.sh; anything else runs the benchmarks.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-scenes") {
    ScenesRootOverride() = fs::absolute(argv[2]).string();
    int written = 0;
    for (SceneId id : {LargeScene, TownScene}) {
      SceneFiles scene;
      if (!(id == LargeScene ? PrepareLarge(scene) : PrepareTown(scene))) continue;
      std::string world = scene.world;
      for (char& c : world)
        if (c == '\\') c = '/';
      std::printf("%s %s %s\n", SceneNames[id], scene.folder.c_str(), world.c_str());
      ++written;
    }
    return written > 0 ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
