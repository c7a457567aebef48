/*
 * Lists a folder through std::filesystem without dot names and sorts it; an error while stepping
 * ends the loop, and what was found until then is returned with it.
 */
#include <algorithm>
#include <filesystem>

#include "gamedata/files/DiskFolders.h"

namespace fs = std::filesystem;

FolderContents ListDiskFolder(const std::string& nativeFolder) {
  FolderContents listing;
  fs::directory_iterator it(nativeFolder, listing.error);
  if (listing.error) return listing;
  for (; it != fs::directory_iterator(); it.increment(listing.error)) {
    const fs::directory_entry& entry = *it;
    FolderEntry item;
    item.name = entry.path().filename().string();
    if (item.name.empty() || item.name[0] == '.') continue;
    // Follows links, so a link to a folder counts as one. A failure stays with this entry and
    // doesn't end the listing.
    item.isFolder = entry.is_directory(item.error);
    std::error_code ignored;  // a link's own kind comes with the listing
    item.isLink = entry.is_symlink(ignored);
    listing.entries.push_back(std::move(item));
  }
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return ListedBefore(a.name, b.name); });
  return listing;
}
