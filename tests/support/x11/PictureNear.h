// Waiting for the screen to show a picture, the way the end-to-end tests look
// at what the programs draw: frames keep coming, so a match may take a few, and
// a mismatch leaves both pictures behind for whoever looks into the failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/x11/XHarness.h"

// What a picture on the screen must be near: how much a channel may differ,
// the share of pixels that may differ by more, how long frames are waited for,
// and the rectangle of the screen looked at (the whole screen when width is 0).
// beyond, when given, tells what else is wrong with a picture (empty when
// nothing is): for parts of it that move.
struct PictureNear {
  int tolerance = 0;
  double maxShare = 0;
  int timeoutMs = 10000;
  int left = 0, top = 0, width = 0, height = 0;
  std::function<std::string(const std::vector<uint8_t>& shot, const std::vector<uint8_t>& expected)> beyond;
};

struct PictureSeen {
  std::vector<uint8_t> shot;  // the last picture taken, of the rectangle
  double share = 1;           // of its pixels, those that differ by more than the tolerance
  bool near = false;
};

// Takes screenshots until one is near expected or the time is up. When none
// is, the test fails, saying so with note after it, and both pictures are saved
// in the test's temporary folder as <name>-shot.png and <name>-expected.png.
PictureSeen ExpectPictureNear(const XServer& x, const std::vector<uint8_t>& expected, const std::string& name,
                              const PictureNear& near, const std::string& note = "");
