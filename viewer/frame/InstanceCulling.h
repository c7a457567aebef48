// Which placed models a world's frame draws: the one thing Morvic and MorvicX do
// differently. Each program's entry says which; tools and tests say so themselves.
#pragma once

#include <cstdint>

enum class InstanceCulling : uint8_t {
  InView,      // Morvic: an instance whose box lies outside the view volume is left out
  Everything,  // MorvicX: every instance whose model loaded is drawn
};
