// Asked between the steps of work that takes long on a large archive (its table
// read, inflated, indexed and sorted): the launcher handles its window's events
// there, so the window answers while a current client's archives open, and a
// newer search can stop the work.
#pragma once

#include <functional>

// True to go on, false to stop the work where it is; empty always goes on.
using KeepWorking = std::function<bool()>;

inline bool GoOnWorking(const KeepWorking& keepWorking) { return !keepWorking || keepWorking(); }
