// gtest comes before the X headers, whose macros (None, Bool) its own names would meet.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/x11/PictureNear.h"

PictureSeen ExpectPictureNear(const XServer& x, const std::vector<uint8_t>& expected, const std::string& name,
                              const PictureNear& near, const std::string& note) {
  const bool whole = near.width == 0;
  const int width = whole ? x.Width() : near.width, height = whole ? x.Height() : near.height;
  const auto start = std::chrono::steady_clock::now();
  PictureSeen seen;
  std::string problem;
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    seen.shot = whole ? x.Screenshot() : CropPicture(x.Screenshot(), x.Width(), near.left, near.top, width, height);
    seen.share = DifferingShare(seen.shot, expected, near.tolerance);
    problem = near.beyond ? near.beyond(seen.shot, expected) : std::string();
    seen.near = seen.share <= near.maxShare && problem.empty();
  } while (!seen.near && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(near.timeoutMs));
  if (seen.near) return seen;

  const std::string shotPath = ::testing::TempDir() + name + "-shot.png";
  const std::string expectedPath = ::testing::TempDir() + name + "-expected.png";
  const bool saved = XServer::SavePng(seen.shot, width, height, shotPath) &&
                     XServer::SavePng(expected, width, height, expectedPath);
  ADD_FAILURE() << seen.share * 100 << "% of the pixels differ by more than " << near.tolerance << " (at most "
                << near.maxShare * 100 << "% may)" << (problem.empty() ? "" : "; " + problem) << "; "
                << (saved ? "the pictures are " + shotPath + " and " + expectedPath : "the pictures could not be saved")
                << (note.empty() ? "" : "\n" + note);
  return seen;
}
