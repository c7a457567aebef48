#include "viewer/shell/KeyTaps.h"

#include "viewer/platform/Platform.h"

namespace {

// Enough for any run of taps between two frames; F1 re-reads the scene per tap.
constexpr uint8_t MostPendingTaps = 8;

}  // namespace

bool IsLoopKey(int virtualKey) {
  switch (virtualKey) {
    case Vk::Escape:
    case Vk::F1:
    case Vk::F2:
    case Vk::F3:
    case Vk::F4:
    case Vk::F5:
    case Vk::F6:
    case Vk::F7:
    case Vk::F8:
    case Vk::F9:
    case Vk::Add:
    case Vk::Subtract:
    case Vk::OemPlus:
    case Vk::OemMinus:
    case Vk::Home:
    case Vk::F12:
    case 'H':
      return true;
    default:
      return false;
  }
}

void NoteKeyDown(KeyTaps& taps, int virtualKey) {
  const int key = virtualKey & 0xFF;
  uint8_t& pending = taps.pending[key];
  if (!taps.held[key]) {
    if (pending < MostPendingTaps) ++pending;
  } else if (pending == 0) {
    pending = 1;
  }
  taps.held[key] = true;
}

void NoteKeyUp(KeyTaps& taps, int virtualKey) { taps.held[virtualKey & 0xFF] = false; }

bool TakeTap(KeyTaps& taps, int virtualKey) {
  uint8_t& pending = taps.pending[virtualKey & 0xFF];
  if (pending == 0) return false;
  --pending;
  return true;
}
