// morvic-inspect: what the viewer's readers make of a model, ground or world
// file, or what a GRF archive holds, as JSON on standard output. It shares the
// readers with the viewer and needs no GL.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/formats/FileFormat.h"
#include "gamedata/formats/GatData.h"
#include "gamedata/grf/GrfArchive.h"
#include "tools/inspect/ArchiveJson.h"
#include "tools/inspect/GatJson.h"
#include "tools/inspect/GroundJson.h"
#include "tools/inspect/InspectJson.h"
#include "tools/inspect/ModelJson.h"
#include "tools/inspect/Rsm2Json.h"
#include "tools/inspect/WorldJson.h"
#include "tools/inspect/WorldRead.h"

namespace {

const char* const Usage =
    "usage: morvic-inspect [--game-folder FOLDER] FILE\n"
    "Prints a model (.rsm, .rsm2), ground (.gnd) or world (.rsw) file as the viewer reads it, as JSON.\n"
    "A GRF archive (.grf) is printed as its table: every entry with its sizes, flags and offset,\n"
    "and whether it can be read or is encrypted in a way Morvic cannot read.\n"
    "A world is read with its ground and every model it places, as the viewer does.\n"
    "A GAT file (.gat) is given as its size, its cells per type and its water cells.\n"
    "The kind of file comes from its last three characters, as in the viewer; a model\n"
    "file of version 2.x is told by its first bytes, whatever its name.\n"
    "Textures are looked for under FOLDER\\data\\texture; FOLDER defaults to the part\n"
    "of FILE before its \"data\" folder, or the current folder.\n";

// "gat" or "GAT" at the end, as the viewer tells its kinds.
bool IsGatName(const std::string& file) {
  return file.size() >= 3 && (file.compare(file.size() - 3, 3, "gat") == 0 || file.compare(file.size() - 3, 3, "GAT") == 0);
}

// The file's nearest game folder, as reading it finds its archives; the current folder when it has none.
std::string GuessGameFolder(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> splits = SplitAtDataFolder(file);
  return splits.empty() || splits.front().first.empty() ? "." : splits.front().first;
}

// One line on standard error naming the file and why it is not described; exit code 1.
int Refuse(const std::string& file, FileKind kind, const ReadResult& result) {
  std::fprintf(stderr, "morvic-inspect: %s\n", ReadProblemText(file, kind, result).c_str());
  return 1;
}

bool IsArchiveName(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ending = file.substr(file.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".grf";
}

// The archive's table as JSON; exit code 1, with a line on standard error, when
// it can't be opened or is no archive we read.
int InspectArchive(const std::string& file, GameFiles& files) {
  std::string native = files.Resolve(file);
  if (native.empty()) {
    std::fprintf(stderr, "morvic-inspect: Can't open %s\n", file.c_str());
    return 1;
  }
  std::string error;
  std::unique_ptr<GrfArchive> archive = GrfArchive::OpenFile(native, error);
  if (!archive) {
    std::fprintf(stderr, "morvic-inspect: GRF archive \"%s\" %s\n", file.c_str(), error.c_str());
    return 1;
  }
  Json out;
  out["file"] = file;
  out["fileSize"] = StatNative(native).size;
  Json table = ArchiveJson(*archive);
  for (auto& [key, value] : table.items()) out[key] = value;
  std::printf("%s\n", PrettyText(out).c_str());
  return 0;
}

// The folder as an absolute path without "." or ".." steps or a separator at its end.
std::string AbsoluteFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  if (error) return folder;
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file, gameFolder;
  bool folderGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (argument == "--game-folder" && i + 1 < argc) {
      gameFolder = argv[++i];
      folderGiven = true;
    } else if (file.empty() && !argument.empty() && argument[0] != '-') {
      file = argument;
    } else {
      std::fputs(Usage, stderr);
      return 2;
    }
  }
  if (file.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (!folderGiven) gameFolder = GuessGameFolder(file);

  GameFiles files;
  if (IsArchiveName(file)) return InspectArchive(file, files);
  FileKind kind = IsGatName(file) ? FileKind::Altitude : FileKindFromName(file.c_str());
  FileRead read = files.ReadFile(file);
  if (!read.Readable()) return Refuse(file, kind, UnreadResult(read));
  std::optional<std::vector<uint8_t>> bytes = read.TakeBytes();

  // Printed as an absolute path in every mode (a drive letter stays as given).
  bool driveLetter = gameFolder.size() >= 2 && gameFolder[1] == ':';
  if (!driveLetter) gameFolder = AbsoluteFolder(gameFolder);

  std::vector<TextureRequest> textures;
  Json description;
  if (IsRsm2(bytes->data(), bytes->size())) {
    kind = FileKind::Model;
    Rsm2Data model;
    ReadResult result = ParseRsm2(bytes->data(), bytes->size(), model);
    if (!result.Readable()) return Refuse(file, kind, result);
    for (const std::string& name : model.textureNames) textures.push_back(RequestTexture(gameFolder, name, files));
    description = Rsm2Json(model, textures);
  } else if (kind == FileKind::Altitude) {
    GatData grid;
    ReadResult result = ParseGat(bytes->data(), bytes->size(), grid);
    if (!result.Readable()) return Refuse(file, kind, result);
    description = GatJson(grid);
  } else if (kind == FileKind::World) {
    WorldFiles world;
    ReadResult result = ReadWorldFiles(bytes->data(), bytes->size(), gameFolder, world, textures, files);
    if (!result.Readable()) return Refuse(file, kind, result);
    description = WorldJson(world, textures);
  } else if (kind == FileKind::Ground) {
    GndData ground;
    ReadResult result = ParseGnd(bytes->data(), bytes->size(), ground);
    if (!result.Readable()) return Refuse(file, kind, result);
    for (const std::string& name : ground.textureNames) textures.push_back(RequestTexture(gameFolder, name, files));
    description = GroundJson(ground, textures);
  } else {
    RsmData model;
    ReadResult result = ParseRsm(bytes->data(), bytes->size(), model);
    if (!result.Readable()) return Refuse(file, kind, result);
    for (const RsmName& name : model.textureNames) textures.push_back(RequestTexture(gameFolder, NameText(name), files));
    description = ModelJson(model, textures);
  }

  Json out;
  out["file"] = file;
  out["gameFolder"] = gameFolder;
  out["fileSize"] = bytes->size();
  for (auto& [key, value] : description.items()) out[key] = value;
  std::printf("%s\n", PrettyText(out).c_str());
  return 0;
}
