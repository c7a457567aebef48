// The launcher's file search: world and ground files in the game's data folder,
// and the walk of the model folder. Listing a folder, with the archives' files
// as if extracted, is the game-data library's; this walks, hands items to the
// window and lets it handle its events between entries.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "gamedata/GameFiles.h"
#include "launcher/FoundFile.h"

// Items are paths below the game folder with native separators: "data/x.rsw"
// on Linux, "data\x.rsw" on Windows.
struct FileKinds {
  bool worlds = true;   // data/*.rsw
  bool grounds = false; // data/*.gnd
  bool models = false;  // data/model/**/*.rsm and *.rsm2
};

// What one search needs from its caller, and what it keeps while it runs.
struct SearchContext {
  SearchContext();
  SearchContext(const SearchContext&) = delete;
  SearchContext& operator=(const SearchContext&) = delete;

  // The game folder exactly as typed: patterns are joined to it with no separator
  // added, and walked folders lose as many leading characters to become items.
  std::string gameFolder;
  std::function<void(FoundFile file)> addItem;
  // Called after each entry of a sub-folder listing, and between the steps of
  // reading a large archive's table, so the window stays live; it returns false
  // when this search must stop (a newer one has started).
  std::function<bool()> handleEvents;
  // One walk error ("number description"), or one damaged archive.
  std::function<void(const std::string& message)> showError;

  bool stopped = false;
  // This search's folder listings and archive tables: the archives of the game
  // folder are read the first time a folder below its data folder is listed,
  // and each one that is damaged is shown once through showError.
  GameFiles files;
  // Folders already walked (FolderIdentity): a link back up the tree is walked once.
  std::set<std::pair<uint64_t, uint64_t>> walked;
};

// "number description" for an error, as the launcher's message boxes show it.
std::string ErrorText(const std::error_code& error);

// One depth-first walk of the model folders from startdir: each folder's model
// files, then the whole sub-tree of each sub-folder in listing order. An error
// ends the level it occurs in, with one message. The walk keeps its own stack,
// so no depth of folders, on disk or in an archive, can exhaust the program's.
void RecurseDirs(std::string startdir, SearchContext& context);

// The whole search of a refresh: world files, ground files, then the model walk.
// An error of the world or ground search other than a missing folder is shown
// once through showError and ends the search with what was found so far.
void SearchGameFolder(const FileKinds& kinds, SearchContext& context);

// The same search with no window: returns the items, and the messages in errors.
std::vector<std::string> FindGameFiles(const std::string& gameFolder, const FileKinds& kinds,
                                       std::vector<std::string>* errors = nullptr);
