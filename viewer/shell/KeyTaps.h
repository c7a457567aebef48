// Key-downs of the main loop's keys (Escape, the F keys, plus and minus, Home, H)
// kept until the loop acts on them. The loop dispatches every waiting message
// before it looks at the keys, so a press and release that arrive between two
// frames would otherwise leave the key table as it found it.
#pragma once

#include <cstdint>

struct KeyTaps {
  uint8_t pending[256] = {};  // taps the loop has not acted on yet
  bool held[256] = {};        // down as far as the messages tell: a further key-down is auto-repeat
};

// True for the keys the loop answers once per key-down.
bool IsLoopKey(int virtualKey);
// A fresh press adds a tap; an auto-repeat only makes sure one is pending, so a
// held key acts once per pass, as the key table alone made it.
void NoteKeyDown(KeyTaps& taps, int virtualKey);
void NoteKeyUp(KeyTaps& taps, int virtualKey);
// Spends one pending tap; false when none is waiting.
bool TakeTap(KeyTaps& taps, int virtualKey);
