// The items of a running search on their way to the window's list, a batch at a
// time. A list told of each item on its own lays itself out and paints again after
// every one, which on a large archive costs far more than the search; told of a
// batch, it does so once for the whole batch.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/FoundFile.h"

class ItemBatches {
 public:
  using Clock = std::chrono::steady_clock;
  // How long found items wait for the list at most while the search runs: the list
  // is still seen to grow, and a million items make a few dozen batches.
  static constexpr Clock::duration kWait = std::chrono::milliseconds(100);

  // show is handed the waiting files in the order they were found, and may take them.
  explicit ItemBatches(std::function<void(std::vector<FoundFile>& files)> show);

  void Add(FoundFile file) { waiting.push_back(std::move(file)); }
  // Shows what waits once the list has gone kWait without growing: asked once per event pass.
  void ShowIfDue();
  // Shows what waits at once: before a message box, and when the search ends.
  void Show();

 private:
  std::function<void(std::vector<FoundFile>& files)> show;
  std::vector<FoundFile> waiting;
  Clock::time_point shown;
};
