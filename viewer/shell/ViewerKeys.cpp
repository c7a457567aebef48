/*
 * Joins each key table entry into one line, in table order.
 */
#include "viewer/shell/ViewerKeys.h"

std::vector<std::string> KeyListLines() {
  std::vector<std::string> lines;
  for (const ViewerKey& key : ViewerKeys) lines.push_back(std::string(key.keys) + ": " + key.action);
  return lines;
}
