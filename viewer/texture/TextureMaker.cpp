#include "viewer/texture/TextureMaker.h"

#include <GL/gl.h>

#include "viewer/texture/CreateTexture.h"
#include "viewer/texture/JpegTexture.h"

TextureMaker GlTextureMaker(GameFiles* files) { return GlTextureMaker(std::make_shared<TextureBudget>(), nullptr, files); }

TextureMaker GlTextureMaker(std::shared_ptr<TextureBudget> budget, std::shared_ptr<TextureMessages> messages,
                            GameFiles* files) {
  TextureMaker maker;
  maker.generate = [](int count, uint32_t* names) {
    if (count > 0) glGenTextures(count, names);
  };
  // What each texture's upload found, for the drawing to ask (every copy of the maker shares it).
  auto dropping = std::make_shared<std::unordered_map<uint32_t, bool>>();
  maker.create = [budget, messages, files, dropping](const std::string& gameFolder, const std::string& fileName,
                                                     uint32_t texture, bool* alphaBlend) {
    bool drops = true;
    const bool made = CreateTexture(gameFolder.c_str(), fileName.c_str(), texture, alphaBlend, budget.get(),
                                    messages.get(), files, &drops);
    (*dropping)[texture] = drops;
    return made;
  };
  maker.dropsTexels = [dropping](uint32_t texture) {
    auto found = dropping->find(texture);
    return found == dropping->end() || found->second;
  };
  maker.createJpeg = [budget, messages, files](const std::string& gameFolder, const std::string& fileName,
                                               uint32_t texture) {
    return CreateJpegTexture(gameFolder, fileName, texture, budget.get(), files, messages.get());
  };
  return maker;
}

TextureMaker NoGlTextureMaker() {
  TextureMaker maker;
  maker.generate = [](int count, uint32_t* names) {
    for (int i = 0; i < count; ++i) names[i] = static_cast<uint32_t>(i + 1);
  };
  maker.create = [](const std::string&, const std::string& fileName, uint32_t, bool* alphaBlend) {
    std::string ending = fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : std::string();
    if (alphaBlend && (ending == "tga" || ending == "TGA")) *alphaBlend = true;
    else if (alphaBlend && (ending == "bmp" || ending == "BMP")) *alphaBlend = false;
    return true;
  };
  return maker;
}

TextureMaker SharingMaker(const TextureMaker& maker, MadeTextures& made) {
  TextureMaker sharing = maker;
  sharing.create = [create = maker.create, &made](const std::string& gameFolder, const std::string& fileName,
                                                  uint32_t texture, bool* alphaBlend) {
    bool blend = false;
    bool ok = create && create(gameFolder, fileName, texture, &blend);
    if (alphaBlend) *alphaBlend = blend;
    // A file that could not be made is remembered too: the next model gets the same texture.
    made.byName.emplace(fileName, MadeTextures::Made{texture, ok && blend});
    return ok;
  };
  sharing.reuse = [&made](const std::string&, const std::string& fileName, uint32_t& texture, bool& alphaBlend) {
    auto found = made.byName.find(fileName);
    if (found == made.byName.end()) return false;
    texture = found->second.texture;
    alphaBlend = found->second.alphaBlend;
    return true;
  };
  return sharing;
}
