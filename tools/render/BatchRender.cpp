#include "tools/render/BatchRender.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/SaveFile.h"
#include "launcher/FileSearch.h"
#include "tools/render/ContactSheet.h"
#include "tools/render/IndexJson.h"
#include "tools/render/Progress.h"
#include "tools/render/RenderFile.h"

namespace fs = std::filesystem;

namespace {

// A model's picture: framed on its own box at this size.
constexpr int ModelPictureWidth = 400;
constexpr int ModelPictureHeight = 300;

const char* KindName(BatchKind kind) {
  switch (kind) {
    case BatchKind::Models: return "models";
    case BatchKind::Worlds: return "worlds";
    case BatchKind::Grounds: return "grounds";
    case BatchKind::None: break;
  }
  return "";
}

FileKinds KindsFor(BatchKind kind) {
  FileKinds kinds;
  kinds.worlds = kind == BatchKind::Worlds;
  kinds.grounds = kind == BatchKind::Grounds;
  kinds.models = kind == BatchKind::Models;
  return kinds;
}

bool StartsWithFolder(const std::string& text, const std::string& folder) {
  if (text.size() <= folder.size()) return false;
  for (size_t i = 0; i < folder.size(); ++i) {
    char a = text[i], b = folder[i];
    if (a == '\\') a = '/';
    if (std::tolower(static_cast<unsigned char>(a)) != b) return false;
  }
  return text[folder.size()] == '/' || text[folder.size()] == '\\';
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::string reason;
  return SaveFile(path.string(), text, reason);
}

}  // namespace

namespace {

// A listed file's path below the kind's folder, separators as '_'.
std::string FlatNameFor(const std::string& item, BatchKind kind) {
  std::string name = ReadableName(item);
  const std::string folder = kind == BatchKind::Models ? "data/model" : "data";
  if (StartsWithFolder(name, folder)) name = name.substr(folder.size() + 1);
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  if (name.empty() || name[0] == '.') name = "_" + name;
  return name;
}

bool EndsWithFolded(const std::string& text, const std::string& ending) {
  if (text.size() <= ending.size()) return false;
  for (size_t i = 0; i < ending.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - ending.size() + i])) != ending[i]) return false;
  return true;
}

}  // namespace

std::string PictureNameFor(const std::string& item, BatchKind kind) { return FlatNameFor(item, kind) + ".png"; }

std::string MinimapNameFor(const std::string& item, const std::string& suffix) {
  std::string name = FlatNameFor(item, BatchKind::Worlds);
  if (EndsWithFolded(name, ".rsw") || EndsWithFolded(name, ".gnd")) name.resize(name.size() - 4);
  return name + suffix + ".bmp";
}

int RenderBatch(const RenderOptions& options) {
  std::error_code error;
  fs::create_directories(options.output, error);
  if (!fs::is_directory(options.output)) {
    std::fprintf(stderr, "morvic-render: can't make the folder %s\n", options.output.c_str());
    return 1;
  }
  // The launcher joins its items to the folder as typed: with its separator.
  const std::string folder = options.gameFolder.empty() || options.gameFolder.back() == '/' ||
                                     options.gameFolder.back() == '\\'
                                 ? options.gameFolder
                                 : options.gameFolder + "/";
  std::vector<std::string> searchErrors;
  std::vector<std::string> items = FindGameFiles(folder, KindsFor(options.batch), &searchErrors);
  for (const std::string& message : searchErrors) std::fprintf(stderr, "morvic-render: %s\n", message.c_str());
  if (items.empty()) {
    std::fprintf(stderr, "morvic-render: no %s found in %s\n", KindName(options.batch), options.gameFolder.c_str());
    return 2;
  }

  PictureRequest request;
  request.view = options.minimap ? ViewChoice::Minimap
                 : options.batch == BatchKind::Models ? ViewChoice::FramedModel
                                                      : ViewChoice::TopView;
  request.minimapSide = options.width;
  request.overlays = options.overlays;
  request.width = ModelPictureWidth;
  request.height = ModelPictureHeight;
  request.pixelsPerCell = options.pixelsPerCell;
  // Thumbnails and map images are seen from afar: fog would wash them out.
  request.fog = options.fog == FogChoice::On;
  request.look = options.look;
  request.timeMs = options.timeMs;
  request.drawAll = options.drawAll;

  // What finding the files keeps (listings, archive tables), for the whole batch.
  GameFiles files;
  std::vector<IndexEntry> entries;
  std::vector<Picture> pictures;  // shrunk for the sheet as they come: a batch may be large
  std::set<std::string> namesUsed;
  BatchProgress progress(items.size(), stderr, isatty(STDERR_FILENO) != 0);
  bool anyFailed = false;
  for (size_t i = 0; i < items.size(); ++i) {
    IndexEntry entry;
    entry.file = ReadableName(items[i]);
    progress.Starting(i + 1, entry.file);
    // A context of its own for each file: its textures and lists go with it.
    OffscreenGl gl;
    PictureResult result = RenderPicture(gl, files, options.gameFolder, folder + items[i], request);
    entry.facts = result.facts;
    entry.seconds = result.seconds;
    entry.error = result.problem;
    if (entry.error.empty()) {
      // A second file of the same name gets "-2" (after the whole first name, for a PNG).
      auto nameFor = [&](int n) {
        const std::string count = n > 1 ? "-" + std::to_string(n) : "";
        if (options.minimap) return MinimapNameFor(items[i], count);
        std::string name = PictureNameFor(items[i], options.batch);
        return n > 1 ? name + count + ".png" : name;
      };
      std::string name = nameFor(1);
      for (int n = 2; namesUsed.count(name); ++n) name = nameFor(n);
      namesUsed.insert(name);
      if (WritePicture(result.picture, (fs::path(options.output) / name).string())) entry.picture = name;
      else entry.error = "can't write " + name;
    }
    anyFailed = anyFailed || !entry.error.empty();
    if (i < Sheet::MaxItems)
      pictures.push_back(entry.error.empty() ? ShrinkToFit(result.picture, Sheet::ThumbWidth, Sheet::ThumbHeight)
                                             : Picture());
    progress.Done(i + 1, entry.file, entry.seconds, entry.error);
    entries.push_back(std::move(entry));
  }
  progress.Finish();

  bool written = WriteText(fs::path(options.output) / "index.json", IndexJsonText(KindName(options.batch), entries));
  if (!written) std::fprintf(stderr, "morvic-render: can't write index.json\n");

  std::vector<SheetItem> sheetItems;
  if (entries.size() > Sheet::MaxItems)
    std::fprintf(stderr, "morvic-render: sheet.png shows the first %zu of %zu pictures\n", Sheet::MaxItems,
                 entries.size());
  for (size_t i = 0; i < entries.size() && i < pictures.size(); ++i) {
    SheetItem item;
    const std::string& file = entries[i].file;
    size_t slash = file.find_last_of("/\\");
    item.label = slash == std::string::npos ? file : file.substr(slash + 1);
    item.picture = pictures[i].rgb.empty() ? nullptr : &pictures[i];
    sheetItems.push_back(item);
  }
  std::string sheetProblem;
  Picture sheet = MakeContactSheet(sheetItems, FindLabelFont(), sheetProblem);
  if (!sheetProblem.empty()) std::fprintf(stderr, "morvic-render: %s\n", sheetProblem.c_str());
  if (!WritePng(sheet, (fs::path(options.output) / "sheet.png").string())) {
    std::fprintf(stderr, "morvic-render: can't write sheet.png\n");
    written = false;
  }
  size_t failed = 0;
  for (const IndexEntry& entry : entries) failed += !entry.error.empty();
  std::fprintf(stderr, "morvic-render: %zu of %zu %s drawn into %s\n", entries.size() - failed, entries.size(),
               KindName(options.batch), options.output.c_str());
  return anyFailed || !written || !sheetProblem.empty() ? 1 : 0;
}
