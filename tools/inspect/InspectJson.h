// JSON pieces shared by the model and ground descriptions.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "gamedata/formats/ReadResult.h"
#include "gamedata/formats/WaterSettings.h"
#include "gamedata/math/Vec3.h"

class GameFiles;

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float (0.1, not
// 0.10000000149011612); NaN and infinities, which JSON lacks, as strings.
Json Number(float value);
Json Vector(Vec3 v);
// A name from a game file (CP949 bytes) as UTF-8 text.
Json Text(const std::string& name);
// "2.1".
Json VersionText(FileVersion version);
Json WaterJson(const WaterSettings& water);

// Indented JSON text with arrays of plain values kept on one line.
std::string PrettyText(const Json& value, int indent = 0);

// A texture a file names, and whether a file answers to it under the game
// folder's texture folder.
struct TextureRequest {
  std::string name;
  bool found = false;
  std::string encryptedIn;  // the archive holding it encrypted in a way we can't read, if one does
};

// Sets a texture's "found" and, when an archive holds it encrypted, its "problem".
void AddTextureFound(Json& texture, const TextureRequest& request);

// Looks for the texture as the viewer would find it, through files: on disk or
// in one of the game folder's archives.
TextureRequest RequestTexture(const std::string& gameFolder, const std::string& name, GameFiles& files);
