#include "launcher/FileSearch.h"

#include <optional>
#include <vector>

#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NativeFile.h"

namespace {

// Marks a folder as walked; false when this search has walked it already.
bool FirstVisit(const std::string& folder, SearchContext& context) {
  // Folders only the archives hold can't lead back up: they are not marked.
  std::optional<std::pair<uint64_t, uint64_t>> identity = FolderIdentity(context.files.NativePath(folder));
  return !identity || context.walked.insert(*identity).second;
}

void Report(const std::error_code& error, SearchContext& context) {
  if (context.showError) context.showError(ErrorText(error));
}

// Lets the window handle its events; false when the search must stop.
bool KeepGoing(SearchContext& context) {
  if (context.handleEvents && !context.handleEvents()) context.stopped = true;
  return !context.stopped;
}

// A found file in a folder (as items name it, and as the list shows it: empty when
// the same), with the text the list shows where it reads otherwise than its item.
void Add(const std::string& itemFolder, const std::string& shownFolder, const std::string& name,
         SearchContext& context) {
  const std::string shownName = ReadableListedPath(context.files.Converters(), name);
  std::string shown;
  if (!shownFolder.empty() || !shownName.empty())
    shown = (shownFolder.empty() ? itemFolder : shownFolder) + (shownName.empty() ? name : shownName);
  context.addItem({itemFolder + name, std::move(shown)});
}

// What the game files ask while they read a large archive's table: the window's events.
KeepWorking EventsBetweenSteps(SearchContext& context) {
  return [&context] { return KeepGoing(context); };
}

// Adds the items of files found in gameFolder + "data" matching pattern.
std::error_code SearchDataFolder(const std::string& pattern, SearchContext& context) {
  const std::string data = std::string("data") + NativeSeparator;
  std::error_code error;
  const std::vector<FolderEntry> files =
      context.files.ListFiles(context.gameFolder + data, pattern, error, EventsBetweenSteps(context));
  if (context.stopped) return std::error_code();
  for (const FolderEntry& file : files) Add(data, std::string(), file.text, context);
  return error;
}

// A folder the walk has entered, with the sub-folders it still has to walk.
struct WalkLevel {
  std::string folder;      // as the walk reaches it, ending with a separator
  std::string itemFolder;  // relative to the game folder, as items name it
  std::vector<FolderEntry> subFolders;
  size_t next = 0;
};

// Adds the model files of one folder's listing, both generations together in
// listing order.
void SearchFolder(const FolderContents& listing, const WalkLevel& level, SearchContext& context) {
  // The folder's readable form once for all its files.
  const std::string shownFolder = ReadableListedPath(context.files.Converters(), level.itemFolder);
  for (const FolderEntry& file : listing.entries)
    if (!file.error && !file.isFolder && (MatchesPattern(file.name, "*.rsm") || MatchesPattern(file.name, "*.rsm2")))
      Add(level.itemFolder, shownFolder, file.text, context);
}

// One level's own work: its model files, then its listing. Returns false when
// the level ends here (walked before, an error, or the search stopped).
bool EnterLevel(WalkLevel& level, SearchContext& context) {
  if (!FirstVisit(level.folder, context)) return false;
  // One listing gives the folder's model files and then its sub-folders: an archive's
  // folder of thousands of entries is gathered once, not once for each.
  FolderContents listing = context.files.ListFolder(level.folder, EventsBetweenSteps(context));
  if (context.stopped) return false;
  SearchFolder(listing, level, context);
  if (listing.error && !IsNotFound(listing.error)) {
    Report(listing.error, context);
    return false;
  }
  // Every sub-folder is kept, however many there are.
  for (FolderEntry& entry : listing.entries) {
    if (entry.error && !IsNotFound(entry.error)) {
      Report(entry.error, context);
      return false;
    }
    if (!entry.error && entry.isFolder) level.subFolders.push_back(std::move(entry));
    if (!KeepGoing(context)) return false;
  }
  return true;
}

}  // namespace

SearchContext::SearchContext() {
  files.ReportArchiveDamage([this](const std::string& message) {
    if (showError) showError(message);
  });
}

std::string ErrorText(const std::error_code& error) {
  return std::to_string(error.value()) + " " + error.message();
}

void RecurseDirs(std::string startdir, SearchContext& context) {
  if (context.stopped) return;
  // What the viewer would refuse to open is not listed.
  context.files.SetGameFolder(context.gameFolder);
  if (!EndsWithSeparator(startdir)) startdir += NativeSeparator;
  std::string relative = startdir.size() > context.gameFolder.size() ? startdir.substr(context.gameFolder.size()) : "";
  std::vector<WalkLevel> levels;
  WalkLevel top{startdir, DisplayPath(context.files.Converters(), relative), {}, 0};
  if (EnterLevel(top, context)) levels.push_back(std::move(top));
  while (!levels.empty() && !context.stopped) {
    WalkLevel& level = levels.back();
    if (level.next == level.subFolders.size()) {
      levels.pop_back();
      continue;
    }
    const FolderEntry& sub = level.subFolders[level.next++];
    WalkLevel child{level.folder + sub.name + NativeSeparator, level.itemFolder + sub.text + NativeSeparator, {}, 0};
    if (EnterLevel(child, context)) levels.push_back(std::move(child));
  }
}

void SearchGameFolder(const FileKinds& kinds, SearchContext& context) {
  context.files.SetGameFolder(context.gameFolder);
  const char* patterns[] = {kinds.worlds ? "*.rsw" : nullptr, kinds.grounds ? "*.gnd" : nullptr};
  for (const char* pattern : patterns) {
    if (!pattern) continue;
    std::error_code error = SearchDataFolder(pattern, context);
    if (context.stopped) return;
    if (error && !IsNotFound(error)) {
      Report(error, context);
      return;
    }
  }
  if (kinds.models)
    RecurseDirs(context.gameFolder + "data" + NativeSeparator + "model" + NativeSeparator, context);
}

std::vector<std::string> FindGameFiles(const std::string& gameFolder, const FileKinds& kinds,
                                       std::vector<std::string>* errors) {
  std::vector<std::string> items;
  SearchContext context;
  context.gameFolder = gameFolder;
  context.addItem = [&items](FoundFile file) { items.push_back(std::move(file.item)); };
  context.showError = [errors](const std::string& message) {
    if (errors) errors->push_back(message);
  };
  SearchGameFolder(kinds, context);
  return items;
}
