// What of a picture on the screen moves on its own (sails, waves), so that two
// pictures of one view can be compared pixel for pixel everywhere else.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/support/x11/XHarness.h"

// Pixels that changed over shots of the same view taken 150 ms apart, widened by
// a few pixels on every side: one byte a pixel, 1 where it moved.
std::vector<uint8_t> MovingPixels(const XServer& x, const std::vector<uint8_t>& first, int shots);

// How many pixels outside the mask differ at all.
int DifferingOutside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const std::vector<uint8_t>& mask);
