// The demo's second-generation models (".rsm2"), which stand in the highlands:
// a wind pump whose rotor turns by rotation keys, and a banner whose cloth
// scrolls by a texture animation.
#pragma once

#include <vector>

#include "tools/demo-data/DemoTextures.h"

namespace SecondModelName {
constexpr const char* WindPump = "highlands\\windpump.rsm2";  // version 2.2: rotor turned by rotation keys
constexpr const char* Banner = "highlands\\banner.rsm2";      // version 2.3: cloth moved by a texture animation
}  // namespace SecondModelName

std::vector<DemoFile> MakeDemoSecondModels();
