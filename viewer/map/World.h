// A world file (RSW): the ground it names and the models it places on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/camera/Vec3.h"
#include "viewer/map/Ground.h"
#include "viewer/map/ModelReach.h"
#include "viewer/model/FaceBatch.h"
#include "viewer/model/RsmModel.h"
#include "viewer/platform/Platform.h"

// One placed model object, its nine floats exactly as the file stores them.
struct WorldInstance {
  int32_t modelIndex = 0;
  Vec3 position;
  Vec3 rotation;  // degrees about x, y and z
  Vec3 scale;
};

class World {
 public:
  virtual ~World() = default;

  // Reads the world, its ground and every distinct model, writing "sortie.txt" in the
  // current directory and progress titles into window (none when null). Always true.
  // Every file is read through files (caches of this load alone when null).
  bool Load(const std::string& gameFolder, const std::string& path, WindowHandle window,
            const TextureMaker& maker = GlTextureMaker(), GameFiles* files = nullptr);
  // The same over the world file's bytes in memory.
  void LoadBytes(const uint8_t* data, size_t size, const std::string& gameFolder, WindowHandle window,
                 const TextureMaker& maker = GlTextureMaker(), GameFiles* files = nullptr);
  // The ground, then every instance whose model loaded; Morvic culls instances, MorvicX doesn't.
  void Draw();
  void DrawWith(bool cullInstances);

  int32_t instanceCount = 0;
  std::vector<WorldInstance> instances;
  int32_t modelCount = 0;
  std::vector<RsmModel> models;  // shared by every instance of the same file, animation clocks included
  Ground ground;
  std::vector<uint8_t> loadedFlags;
  std::vector<std::string> modelNames;  // the distinct names, as the world file has them
  std::vector<ModelReach> modelReaches;  // per model: what the culling build tests
  // Draw's scratch: the faces of every instance drawn, grouped per texture.
  FaceBatch faceBatch;
};
