/*
 * Charges the drawing caches' bytes against one limit and words the notice shown after a refusal.
 */
#include "viewer/map/DrawingBudget.h"

bool DrawingBudget::Take(uint64_t bytes) {
  // Compared by subtraction, since spent + bytes could wrap for a huge request.
  if (bytes > limit - spent) {
    reached = true;
    return false;
  }
  spent += bytes;
  peak = std::max(peak, spent);
  return true;
}

std::string DrawingBudget::Notice() const {
  if (!reached) return std::string();
  // Tests make budgets of a few kilobytes.
  const std::string size = limit >= (1u << 20) ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit >> 10) + " KiB";
  return "The scene needs more than the " + size + " of memory set aside for drawing it: the rest is drawn more slowly";
}
