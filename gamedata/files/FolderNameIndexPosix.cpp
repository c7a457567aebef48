#include "gamedata/files/FolderNameIndex.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>


namespace {

// A folder changed less than this before it was listed may have changed again
// within the same tick of its file system's clock (FAT keeps two seconds).
constexpr time_t SettleSeconds = 2;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

NameMatch FolderNameIndex::Find(const std::string& folder, const struct stat& folderStatus, const std::string& name) {
  if (!S_ISDIR(folderStatus.st_mode)) return {};
  if (listings.find(folder) == listings.end()) {
    // A folder not listed yet is only listed when the exact name isn't there.
    struct stat entryStatus;
    std::string exact = folder == "/" ? "/" + name : folder + "/" + name;
    if (stat(exact.c_str(), &entryStatus) == 0) return {name, true};
  }
  Listing* listing = Current(folder, folderStatus, false);
  if (!listing) return {};
  if (auto known = listing->found.find(name); known != listing->found.end()) return {known->second, listing->settled};
  std::string found = Best(*listing, name);
  // An entry made in the folder's last clock tick leaves its time unchanged: list again once.
  if (found.empty() && !listing->settled) {
    listing = Current(folder, folderStatus, true);
    if (!listing) return {};
    found = Best(*listing, name);
  }
  // A miss is kept only where no entry can have come in unseen.
  if (!found.empty() || listing->settled) listing->found.emplace(name, found);
  if (found.empty()) return {};
  return {found, listing->settled};
}

FolderNameIndex::Listing* FolderNameIndex::Current(const std::string& folder, const struct stat& status,
                                                       bool forceNew) {
  auto cached = listings.find(folder);
  if (cached != listings.end() && !forceNew && SameTime(cached->second.modified, status.st_mtim))
    return &cached->second;

  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) return nullptr;
  Listing listing;
  listing.modified = status.st_mtim;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  listing.settled = now.tv_sec - status.st_mtim.tv_sec > SettleSeconds;
  while (dirent* entry = readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    std::string entryName(entry->d_name);
    std::vector<std::string> keys;
    for (const std::string& text : EntryTexts(converters, entryName)) {
      std::string key = FoldAsciiCase(text);
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
      listing.entriesByKey[key].push_back(entryName);
      keys.push_back(std::move(key));
    }
  }
  Listing& stored = listings[folder];
  stored = std::move(listing);
  return &stored;
}

std::string FolderNameIndex::Best(const Listing& listing, const std::string& name) {
  // Ranked by: the exact bytes, the same bytes in another case, the likelier
  // form of the name, that form with its case as written, and last the entry's
  // own bytes, so that the choice is the same every time.
  std::vector<std::string> forms = NameForms(converters, name);
  const std::string foldedName = FoldAsciiCase(name);
  const std::string* best = nullptr;
  std::tuple<bool, bool, size_t, bool> bestRank{};
  for (size_t i = 0; i < forms.size(); ++i) {
    auto match = listing.entriesByKey.find(FoldAsciiCase(forms[i]));
    if (match == listing.entriesByKey.end()) continue;
    for (const std::string& entry : match->second) {
      std::tuple<bool, bool, size_t, bool> rank{entry != name, FoldAsciiCase(entry) != foldedName, i,
                                                EntryText(converters, entry) != forms[i]};
      if (!best || rank < bestRank || (rank == bestRank && entry < *best)) {
        best = &entry;
        bestRank = rank;
      }
    }
  }
  return best ? *best : std::string();
}
