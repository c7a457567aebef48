#include "tools/inspect/InspectJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "gamedata/GameFiles.h"

Json Number(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

Json Vector(Vec3 v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

Json Text(const std::string& name) { return ReadableName(name); }

Json VersionText(FileVersion version) { return std::to_string(version.major) + "." + std::to_string(version.minor); }

Json WaterJson(const WaterSettings& water) {
  return {{"level", Number(water.level)},         {"type", water.type},
          {"waveHeight", Number(water.waveHeight)}, {"waveSpeed", Number(water.waveSpeed)},
          {"wavePitch", Number(water.wavePitch)},   {"textureCycle", water.textureCycle}};
}

std::string PrettyText(const Json& value, int indent) {
  auto plain = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
  bool flat = !value.is_structured() || value.empty();
  if (value.is_array()) {
    flat = true;
    for (const Json& item : value) flat = flat && !item.is_structured();
  }
  if (flat && !value.is_array()) return plain(value);
  std::string pad(indent + 2, ' ');
  std::string text;
  if (value.is_array()) {
    if (flat) {
      text = "[";
      for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + plain(value[i]);
      return text + "]";
    }
    text = "[\n";
    for (size_t i = 0; i < value.size(); ++i)
      text += pad + PrettyText(value[i], indent + 2) + (i + 1 < value.size() ? ",\n" : "\n");
    return text + std::string(indent, ' ') + "]";
  }
  text = "{\n";
  size_t i = 0;
  for (const auto& [key, item] : value.items()) {
    text += pad + plain(Json(key)) + ": " + PrettyText(item, indent + 2) + (++i < value.size() ? ",\n" : "\n");
  }
  return text + std::string(indent, ' ') + "}";
}

void AddTextureFound(Json& texture, const TextureRequest& request) {
  texture["found"] = request.found;
  if (!request.encryptedIn.empty())
    texture["problem"] = EncryptedText(ReadableName(request.name), request.encryptedIn);
}

TextureRequest RequestTexture(const std::string& gameFolder, const std::string& name, GameFiles& files) {
  std::string path = ComposeGamePath(gameFolder, "data\\texture", name);
  FileRead read = path.empty() ? FileRead() : files.ReadFile(path);
  return {name, read.Readable(), read.status == FileReadStatus::Encrypted ? read.archive : std::string()};
}
