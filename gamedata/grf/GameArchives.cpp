#include "gamedata/grf/GameArchives.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/NameForms.h"

namespace {

// The archives a game folder without DATA.INI has, searched in this order.
const char* const DefaultArchives[] = {"data.grf", "rdata.grf"};

std::string Trim(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(start, end - start);
}

bool EqualsFolded(const std::string& text, const char* word) {
  size_t i = 0;
  for (; i < text.size() && word[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return i == text.size() && !word[i];
}

// DATA.INI up to its size limit: a larger one is read as far as that.
std::string ReadDataIni(DiskAccess& disk, const std::string& nativePath) {
  std::string error;
  std::unique_ptr<NativeFile> file = disk.Open(nativePath, error);
  if (!file) return std::string();
  std::string text(static_cast<size_t>(std::min<uint64_t>(file->Size(), MaxDataIniSize)), '\0');
  if (!file->ReadAt(0, reinterpret_cast<uint8_t*>(text.data()), text.size())) return std::string();
  return text;
}

}  // namespace

std::vector<std::string> DataIniArchives(const std::string& text) {
  std::vector<std::pair<long, std::string>> listed;
  bool inData = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      inData = line.back() == ']' && EqualsFolded(Trim(line.substr(1, line.size() - 2)), "data");
      continue;
    }
    size_t equals = line.find('=');
    if (!inData || equals == std::string::npos) continue;
    std::string key = Trim(line.substr(0, equals));
    std::string name = Trim(line.substr(equals + 1));
    if (key.empty() || key.size() > 9 || name.empty() ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    listed.emplace_back(std::stol(key), name);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& entry : listed) names.push_back(std::move(entry.second));
  return names;
}

GameArchives::GameArchives(DiskAccess& diskIn, NameConverters& convertersIn) : disk(diskIn), converters(convertersIn) {}

std::string GameArchives::NativeGameFolder(const std::string& folder) {
  return folder.empty() ? CurrentDirectory() : disk.Resolve(folder);
}

FileRead GameArchives::ReadFile(const std::string& path) {
  FileRead first;
  for (const auto& [folder, name] : SplitAtDataFolder(path)) {
    std::string native = NativeGameFolder(folder);
    if (native.empty()) continue;
    for (const OpenArchive& open : *Of(native)) {
      const GrfEntry* entry = open.archive->Find(name);
      if (!entry) continue;
      FileRead read = open.archive->ReadEntry(*entry);
      if (read.Readable()) return read;
      if (read.status == FileReadStatus::Damaged)
        Report("GRF archive \"" + open.path + "\": entry \"" + ReadableName(converters, entry->name) + "\" " +
               read.reason);
      if (first.status == FileReadStatus::Missing) {
        first = std::move(read);
        first.archive = open.path;
      }
    }
  }
  return first;
}

std::vector<GrfArchive::Child> GameArchives::List(const std::string& folder, const KeepWorking& keepWorking) {
  std::vector<GrfArchive::Child> children;
  std::set<std::pair<bool, std::string>> seen;  // kind and key of each name taken
  for (const auto& [gameFolder, name] : SplitAtDataFolder(folder)) {
    std::string native = NativeGameFolder(gameFolder);
    if (native.empty()) continue;
    std::vector<OpenArchive>* archives = Of(native, keepWorking);
    if (!archives) return children;
    for (OpenArchive& open : *archives) {
      if (!ReportUnreadable(open, keepWorking) || !open.archive->PrepareListing(keepWorking)) return children;
      for (GrfArchive::Child& child : open.archive->Children(name)) {
        std::string error;
        if (child.entry) {
          GrfEntryCheck check = open.archive->Check(*child.entry, error);
          if (check != GrfEntryCheck::Readable && check != GrfEntryCheck::Encrypted) continue;
        }
        if (seen.emplace(child.isFolder, FoldAsciiCase(child.name)).second) children.push_back(std::move(child));
      }
    }
  }
  return children;
}

std::vector<GameArchives::OpenArchive>* GameArchives::Of(const std::string& gameFolder,
                                                         const KeepWorking& keepWorking) {
  if (auto known = folders.find(gameFolder); known != folders.end()) return &known->second;
  std::vector<std::string> names;
  std::string ini = disk.Resolve(gameFolder + "/DATA.INI");
  if (!ini.empty()) names = DataIniArchives(ReadDataIni(disk, ini));
  if (names.empty()) names.assign(std::begin(DefaultArchives), std::end(DefaultArchives));

  std::vector<OpenArchive> archives;
  for (const std::string& name : names) {
    if (LeavesGameFolder(name)) continue;
    std::string native = disk.Resolve(gameFolder + "/" + name);
    // A listed archive that isn't there is passed over, as the game does.
    if (native.empty()) continue;
    if (std::any_of(archives.begin(), archives.end(), [&](const OpenArchive& a) { return a.path == native; }))
      continue;
    std::string error;
    std::shared_ptr<NativeFile> file = disk.Open(native, error);
    std::unique_ptr<GrfArchive> archive = file ? GrfArchive::Open(std::move(file), error, keepWorking) : nullptr;
    if (!archive && error.empty()) return nullptr;  // told to stop
    if (!archive) {
      Report("GRF archive \"" + native + "\" " + error);
      continue;
    }
    if (!archive->Warning().empty()) Report("GRF archive \"" + native + "\" " + archive->Warning());
    archives.push_back({native, std::move(archive)});
  }
  return &folders.emplace(gameFolder, std::move(archives)).first->second;
}

bool GameArchives::ReportUnreadable(OpenArchive& open, const KeepWorking& keepWorking) {
  if (open.listed) return true;
  size_t outside = 0, impossible = 0, done = 0;
  std::string error;
  for (const GrfEntry& entry : open.archive->Entries()) {
    GrfEntryCheck check = open.archive->Check(entry, error);
    outside += check == GrfEntryCheck::OutsideArchive;
    impossible += check == GrfEntryCheck::ImpossibleSizes;
    if (++done % 65536 == 0 && !GoOnWorking(keepWorking)) return false;
  }
  open.listed = true;
  auto count = [](size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); };
  std::string message;
  if (outside > 0) message = count(outside) + " whose data lies outside the file";
  if (impossible > 0)
    message += (message.empty() ? "" : " and ") + count(impossible) + " whose sizes no data can have";
  if (!message.empty()) Report("GRF archive \"" + open.path + "\" has " + message);
  return true;
}

void GameArchives::SetReport(std::function<void(const std::string& message)> sink) { report = std::move(sink); }

void GameArchives::Report(const std::string& message) {
  if (!reported.insert(message).second) return;
  if (report) report(message);
  else std::fprintf(stderr, "%s\n", message.c_str());
}

void GameArchives::Forget() {
  folders.clear();
  reported.clear();
}
