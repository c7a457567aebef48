// JSON pieces shared by the model and ground descriptions.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "viewer/camera/Vec3.h"
#include "viewer/texture/TextureMaker.h"

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float (0.1, not
// 0.10000000149011612); NaN and infinities, which JSON lacks, as strings.
Json Number(float value);
Json Vector(Vec3 v);
// A name from a game file (CP949 bytes) as UTF-8 text.
Json Text(const std::string& name);

// Indented JSON text with arrays of plain values kept on one line.
std::string PrettyText(const Json& value, int indent = 0);

// What the readers asked for: each texture name, and whether a file answers to it
// under the game folder's texture folder.
struct TextureRequest {
  std::string name;
  bool found = false;
};

// A texture-maker that makes no textures but writes down every request, found
// or not through files.
TextureMaker RecordingTextureMaker(std::vector<TextureRequest>& requests, GameFiles& files);
