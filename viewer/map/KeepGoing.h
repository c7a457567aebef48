// Asked between the items of a long load whether to go on: the viewer handles its
// window's messages there, so that the user can leave a load that takes long.
#pragma once

#include <functional>

// True to go on; empty always goes on.
using KeepGoing = std::function<bool()>;

inline bool GoOn(const KeepGoing& keepGoing) { return !keepGoing || keepGoing(); }
