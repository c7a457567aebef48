// Scenes of every mode drawn in turns through DrawSceneFrame in one context, each
// with a frame context of its own, the world frames sharing one batch and one pacer
// as the viewer's do: each gets the very picture it gets when drawn alone.
// (Without the reference cross, which is drawn in whatever state the frame before
// left, and without the lightmaps, whose first two frames after a load may differ
// in a few distant pixels from one load to the next.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/gl/GlContext.h"
#include "viewer/camera/ViewProjection.h"
#include "viewer/gl/SubmissionPacer.h"
#include "viewer/model/FaceBatch.h"
#include "viewer/shell/SceneFrame.h"

namespace {

struct SceneCase {
  const char* file;  // below the demo folder
  bool gameLook;     // the sun and the water
  float eye[3], at[3];
};

// The meadow in the sun with its water, the ruins, a highlands ground with its water
// and a model, each from a camera of its own (the model's frame has it 100 units ahead).
const SceneCase Cases[] = {
    {"data/meadow.rsw", true, {0, 250, 400}, {0, 0, -300}},
    {"data/ruins.rsw", false, {0, 0, 1}, {0, 0, 0}},
    {"data/highlands.gnd", true, {0, 600, 0.5f}, {0, 0, 0}},
    {"data/model/village/windmill.rsm", false, {40, 30, 80}, {0, 0, -100}},
};
constexpr int Rounds = 3;

class SceneFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.Ready());
    const std::string command = std::string(MORVIC_BIN_DIR) + "/morvic-demo-data '" + folder.Path() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SetViewProjection(context.Width(), context.Height());
    SetSceneGlState();
  }

  // The scene a case shows, read and prepared as the viewer reads and prepares its own.
  std::unique_ptr<Scene> Load(const SceneCase& c) {
    auto scene = std::make_unique<Scene>();
    const std::string path = folder.Path() + "/" + c.file;
    scene->mode = SceneModeFromName(path.c_str());
    ScopedCurrentDirectory current(work.Path());
    if (scene->mode == SceneMode::World) {
      scene->world.Load(folder.Path(), path, nullptr);
      scene->world.PrepareDrawing();
    } else if (scene->mode == SceneMode::Ground) {
      scene->ground.Load(folder.Path(), path);
      scene->ground.PrepareDrawing();
    } else {
      scene->model = std::make_unique<RsmModel>();
      scene->model->Load(folder.Path(), path);
      scene->model->PrepareDrawing();
    }
    PrepareSceneLook(*scene, LookOf(c));
    return scene;
  }

  static GameLook LookOf(const SceneCase& c) {
    GameLook look;
    look.sunLight = look.water = c.gameLook;
    return look;
  }

  // Its frame: Morvic's rule, its look, a moment of its own, the shared batch and pacer.
  FrameContext FrameOf(const SceneCase& c, int round) {
    FrameContext frame(InstanceCulling::InView);
    frame.look = LookOf(c);
    frame.referenceCross = false;
    frame.seconds = 0.25 * round + (&c - Cases) * 0.1;
    frame.batch = &batch;
    frame.pacer = &pacer;
    return frame;
  }

  std::vector<uint8_t> Draw(const Scene& scene, const SceneCase& c, int round) {
    Camera camera;
    camera.Position(c.eye[0], c.eye[1], c.eye[2], c.at[0], c.at[1], c.at[2], 0, 1, 0);
    DrawSceneFrame(scene, camera, FrameOf(c, round));
    return context.ReadPixels();
  }

  TestGlContext context;
  TempDir folder, work;
  FaceBatch batch;
  SubmissionPacer pacer;
};

TEST_F(SceneFrameTest, ScenesDrawnInTurnsGiveThePicturesTheyGiveAlone) {
  constexpr size_t Count = std::size(Cases);
  // Alone: each case's own scene, all its rounds one after the other.
  std::vector<std::vector<uint8_t>> alone[Count];
  for (size_t k = 0; k < Count; ++k) {
    std::unique_ptr<Scene> scene = Load(Cases[k]);
    for (int round = 0; round < Rounds; ++round) alone[k].push_back(Draw(*scene, Cases[k], round));
  }
  // In turns: fresh scenes of the same files, one frame of each in every round.
  std::vector<std::unique_ptr<Scene>> scenes;
  for (const SceneCase& c : Cases) scenes.push_back(Load(c));
  for (int round = 0; round < Rounds; ++round) {
    for (size_t k = 0; k < Count; ++k) {
      SCOPED_TRACE(std::string(Cases[k].file) + ", round " + std::to_string(round));
      const std::vector<uint8_t> picture = Draw(*scenes[k], Cases[k], round);
      size_t differing = 0;
      for (size_t i = 0; i + 2 < picture.size(); i += 3)
        differing += picture[i] != alone[k][static_cast<size_t>(round)][i] || picture[i+1] != alone[k][static_cast<size_t>(round)][i+1] || picture[i+2] != alone[k][static_cast<size_t>(round)][i+2];
      EXPECT_EQ(differing, 0u);
      if (differing > 100) {
        FILE* f = fopen(("/tmp/s32diff-" + std::to_string(k) + "-" + std::to_string(round) + ".ppm").c_str(), "wb");
        fprintf(f, "P6 800 600 255\n");
        for (size_t i = 0; i + 2 < picture.size(); i += 3) {
          bool d = picture[i] != alone[k][static_cast<size_t>(round)][i] || picture[i+1] != alone[k][static_cast<size_t>(round)][i+1] || picture[i+2] != alone[k][static_cast<size_t>(round)][i+2];
          uint8_t px[3] = {d ? (uint8_t)255 : picture[i], d ? (uint8_t)0 : picture[i+1], d ? (uint8_t)0 : picture[i+2]};
          fwrite(px, 1, 3, f);
        }
        fclose(f);
      }
      // Something of the scene itself, not the picture of another.
      EXPECT_TRUE(picture != std::vector<uint8_t>(picture.size(), 255));
      for (size_t other = 0; other < Count; ++other) {
        if (other == k) continue;
        EXPECT_FALSE(picture == alone[other][static_cast<size_t>(round)]) << Cases[other].file;
      }
    }
  }
}

}  // namespace
