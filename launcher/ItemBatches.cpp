#include "launcher/ItemBatches.h"

#include <utility>

ItemBatches::ItemBatches(std::function<void(std::vector<FoundFile>& files)> showIn)
    : show(std::move(showIn)), shown(Clock::now()) {}

void ItemBatches::ShowIfDue() {
  if (waiting.empty() || Clock::now() - shown < kWait) return;
  Show();
}

void ItemBatches::Show() {
  shown = Clock::now();
  if (waiting.empty()) return;
  show(waiting);
  waiting.clear();
}
