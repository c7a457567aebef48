#include "viewer/model/ModelTextures.h"

void MakeModelTextures(const std::vector<std::string>& names, const std::string& gameFolder, const TextureMaker& maker,
                       std::vector<uint32_t>& textures, std::vector<uint8_t>& alpha, std::vector<uint8_t>* dropping) {
  textures.assign(names.size(), 0);
  alpha.assign(names.size(), 0);
  std::vector<size_t> fresh;
  for (size_t i = 0; i < names.size(); ++i) {
    bool alphaBlend = false;
    if (maker.reuse && maker.reuse(gameFolder, names[i], textures[i], alphaBlend))
      alpha[i] = alphaBlend ? 1 : 0;
    else
      fresh.push_back(i);
  }
  std::vector<uint32_t> made(fresh.size(), 0);
  if (!fresh.empty() && maker.generate) maker.generate(static_cast<int>(fresh.size()), made.data());
  for (size_t j = 0; j < fresh.size(); ++j) {
    size_t i = fresh[j];
    textures[i] = made[j];
    bool alphaBlend = false;
    bool createdOk = maker.create && maker.create(gameFolder, names[i], textures[i], &alphaBlend);
    // A texture that could not be made is drawn with the alpha test.
    alpha[i] = createdOk && alphaBlend ? 1 : 0;
  }
  if (!dropping) return;
  dropping->assign(names.size(), 1);
  for (size_t i = 0; i < names.size(); ++i) (*dropping)[i] = TextureDropsTexels(maker, textures[i]) ? 1 : 0;
}
