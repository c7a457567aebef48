// The index Linux's Windows-style path walk finds names in: each folder's
// entries by the texts they read as (ASCII case folded, every Korean name form),
// kept per folder. A world names hundreds of models in one folder, and each name
// found by its case or its Korean text would otherwise list that folder again.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamedata/files/NameForms.h"

// The entry a name stands for in its folder; certain when no change to the folder can have
// gone unseen (an exact look-up, or a listing older than the folder's last change).
struct NameMatch {
  std::string name;
  bool certain = false;
};

class FolderNameIndex {
 public:
  explicit FolderNameIndex(NameConverters& convertersIn) : converters(convertersIn) {}

  // The entry of folder (a native path, whose status the caller has just taken)
  // that name stands for: the entry spelled exactly so when there is one, else
  // one whose text matches a form of name with ASCII case folded. Empty when none does.
  NameMatch Find(const std::string& folder, const struct stat& folderStatus, const std::string& name);
  // Drops every listing (after a file was found gone that a listing still held).
  void Forget() { listings.clear(); }

 private:
  struct Listing {
    timespec modified{};
    // Listed long enough after the folder last changed that no entry can have
    // come in since without changing its time: a name not found stays not found.
    bool settled = false;
    std::unordered_map<std::string, std::vector<std::string>> entriesByKey;
    // Names already looked up: a world names the same Korean folder for many files.
    std::unordered_map<std::string, std::string> found;
  };

  // A listing of the folder as it is now, or null when it can't be listed.
  Listing* Current(const std::string& folder, const struct stat& status, bool forceNew);
  std::string Best(const Listing& listing, const std::string& name);

  NameConverters& converters;
  std::unordered_map<std::string, Listing> listings;
};
