// morvic-inspect: what the viewer's readers make of a model, ground or world
// file, as JSON on standard output. It shares the readers with the viewer and
// needs no GL.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/formats/FileKind.h"
#include "tools/inspect/GroundJson.h"
#include "tools/inspect/InspectJson.h"
#include "tools/inspect/ModelJson.h"
#include "tools/inspect/WorldJson.h"
#include "tools/inspect/WorldRead.h"

namespace {

const char* const Usage =
    "usage: morvic-inspect [--game-folder FOLDER] FILE\n"
    "Prints a model (.rsm), ground (.gnd) or world (.rsw) file as the viewer reads it, as JSON.\n"
    "A world is read with its ground and every model it places, as the viewer does.\n"
    "The kind of file comes from its last three characters, as in the viewer.\n"
    "Textures are looked for under FOLDER\\data\\texture; FOLDER defaults to the part\n"
    "of FILE before its \"data\" folder, or the current folder.\n";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The folder above the last "data" folder on the path, as the game lays files out.
std::string GuessGameFolder(const std::string& file) {
  for (size_t end = file.size(); end-- > 0;) {
    if (!IsSeparator(file[end]) || end < 4) continue;
    size_t start = end - 4;
    bool data = true;
    for (size_t i = 0; i < 4; ++i) data = data && std::tolower(static_cast<unsigned char>(file[start + i])) == "data"[i];
    if (data && (start == 0 || IsSeparator(file[start - 1]))) return start == 0 ? "." : file.substr(0, start - 1);
  }
  return ".";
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

  FileKind kind = FileKindFromName(file.c_str());
  GameFiles files;
  std::optional<std::vector<uint8_t>> bytes = files.Read(file);
  if (!bytes) {
    std::fprintf(stderr, "morvic-inspect: can't read %s\n", file.c_str());
    return 1;
  }

  std::vector<TextureRequest> textures;
  Json description;
  if (kind == FileKind::World) {
    // A world's game folder is printed as an absolute path (a drive letter stays as given).
    std::error_code error;
    bool driveLetter = gameFolder.size() >= 2 && gameFolder[1] == ':';
    if (!driveLetter) gameFolder = std::filesystem::absolute(gameFolder, error).string();
    WorldFiles world = ReadWorldFiles(bytes->data(), bytes->size(), gameFolder, textures, files);
    description = WorldJson(world, textures);
  } else if (kind == FileKind::Ground) {
    GndData ground = ParseGnd(bytes->data(), bytes->size());
    for (const std::string& name : ground.textureNames) textures.push_back(RequestTexture(gameFolder, name, files));
    description = GroundJson(ground, textures);
  } else {
    RsmData model = ParseRsm(bytes->data(), bytes->size());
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
