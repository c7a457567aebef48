// The viewer's one process-wide record (and, through TitleText.h, the title helper).
#pragma once

#include <cstdint>
#include <memory>

#include "gamedata/GameFiles.h"
#include "viewer/camera/Camera.h"
#include "viewer/frame/GameLook.h"
#include "viewer/frame/InstanceCulling.h"
#include "viewer/frame/MapViews.h"
#include "viewer/shell/BenchmarkRun.h"
#include "viewer/platform/Platform.h"
#include "viewer/shell/KeyTaps.h"
#include "viewer/shell/LoadPoll.h"
#include "viewer/shell/Scene.h"
#include "viewer/shell/SceneNotice.h"
#include "viewer/shell/TitleText.h"
#include "viewer/overlay/OverlayLayer.h"

constexpr int ArgumentLineSize = 1024;  // 1023 characters and the NUL
constexpr int MaxFileEntries = 50;

struct ViewerState {
  char gameFolder[ArgumentLineSize] = {};
  char fileList[MaxFileEntries][ArgumentLineSize] = {};
  int32_t fileCount = 0;
  bool fullscreen = false;
  bool active = true;  // the window is not minimized
  bool hasFocus = false;  // the window has the keyboard focus: only then is the pointer held
  bool keys[256] = {};
  KeyTaps keyTaps;  // the loop's keys, kept from key-down until acted on
  LoadPoll loadPoll;  // whether the user left the scene's load
  // Which placed models a world's frame draws: the program's own rule (Morvic or MorvicX).
  InstanceCulling culling = InstanceCulling::InView;
  bool fogOn = true;
  GameLook look;  // F4 lightmaps, F5 sun light, F6 water; all on with --game-look
  BenchmarkRun benchmark;  // the drawing benchmarks' run, from their options alone
  float fogDensity = 0.002f;
  bool keyListShown = false;     // H: every key over the picture
  MapViews views;                // F7 walkable cells, F8 objects, F9 where the camera looks
  // The frame rate F9 shows: frames counted since a moment, renewed twice a second.
  uint32_t rateSinceMs = 0;
  int rateFrames = 0;
  double framesPerSecond = 0;
  bool screenshotWanted = false;  // F12: the next frame is saved before it is shown
  int clientWidth = 800, clientHeight = 600;  // as the last resize gave them

  // What is drawn over the scene (the notice, the key list) and the scene's notice.
  OverlayLayer overlay;
  SceneNotice notice;

  // Window handles; null while not held.
  bool classRegistered = false;
  WindowHandle window = nullptr;
  bool deviceContext = false;
  GlContextHandle glContext = nullptr;
  PixelFormatRequest pixelFormat;
  bool pixelFormatFilled = false;  // filled at the first opening, reused after

  Camera camera;
  // What finding the scene's files keeps; F1 reads the scene again through it.
  GameFiles gameFiles;
  // The scene shown: its mode, its record and what its drawing keeps.
  Scene scene;
  // What a world's frames reuse: the batch its faces wait in, and the pacer that
  // hands each frame to the driver in parts.
  FaceBatch faceBatch;
  SubmissionPacer pacer;
  // What a scene's drawing caches may hold (DrawingBudget.h): the machine's, asked
  // of the system at the first load; 0 before.
  uint64_t drawingBudgetLimit = 0;
};

// The one instance, alive for the whole process.
extern ViewerState viewer;

// Puts the state back to what the process starts with (tests run the shell more than once).
void ResetViewerState();
