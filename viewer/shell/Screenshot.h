// F12: the picture the window shows, saved as a PNG file in the "Screenshots"
// folder of the current directory (the viewer's folder, where "sortie.txt" goes),
// named after the file shown and the time: "alberta-2026-01-03-142501.png".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

inline constexpr const char* ScreenshotFolder = "Screenshots";

// "<name of the file without its ending>-YYYY-MM-DD-HHMMSS.png", the name as text.
std::string ScreenshotName(const std::string& shownFile, const std::tm& when);

// PNG bytes of an RGB picture, top row first.
std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height);

// Reads the current frame's back buffer (width x height from the bottom left) and
// saves it whole; says where, or why it could not, on standard error. The path,
// empty on failure.
std::string SaveScreenshot(const std::string& shownFile, int width, int height);
