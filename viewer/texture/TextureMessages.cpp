#include "viewer/texture/TextureMessages.h"

#include <cstdio>

#include "gamedata/GameFiles.h"
#include "viewer/platform/Platform.h"

void TextureMessages::Note(const std::string& fileName, const std::string& reason) {
  auto [entry, added] = indexOfName.emplace(fileName, failures.size());
  if (added) failures.push_back(Failure{fileName, reason, 0});
  ++failures[entry->second].times;
}

void TextureMessages::NoteEncrypted(const std::string& kind, const std::string& fileName,
                                    const std::string& archive) {
  if (encryptedNames.emplace(kind, fileName).second) encrypted.push_back(EncryptedFile{kind, fileName, archive});
}

void TextureMessages::NoteAsked(const std::string& kind, const std::string& fileName) {
  askedNames.emplace(kind, fileName);
}

void TextureMessages::NoteMissing(const std::string& kind, const std::string& fileName, const std::string& reason) {
  if (missingNames.emplace(kind, fileName).second) missing.push_back(MissingFile{kind, fileName, reason});
}

size_t TextureMessages::Asked(const std::string& kind) const {
  size_t count = 0;
  for (const auto& asked : askedNames) count += asked.first == kind;
  return count;
}

void TextureMessages::Show() {
  if (failures.size() <= MaxBoxes) {
    for (const Failure& failure : failures) {
      std::string text = failure.reason + ": " + ReadableName(failure.fileName);
      ShowMessageBox(text.c_str(), "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
    }
  } else {
    for (const Failure& failure : failures) {
      std::fprintf(stderr, "Morvic: texture %s could not be made: %s", ReadableName(failure.fileName).c_str(),
                   failure.reason.c_str());
      if (failure.times > 1) std::fprintf(stderr, " (asked for %d times)", failure.times);
      std::fprintf(stderr, "\n");
    }
    std::fflush(stderr);
    const Failure& first = failures.front();
    std::string text = std::to_string(failures.size()) + " textures could not be made; the first is " +
                       ReadableName(first.fileName) + " (" + first.reason + "). The full list is on standard error.";
    ShowMessageBox(text.c_str(), "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
  }
  failures.clear();
  indexOfName.clear();
  ShowEncrypted();
}

void TextureMessages::ShowEncrypted() {
  if (encrypted.empty()) return;
  std::string text = std::string(EncryptedHeading) + ":";
  for (size_t i = 0; i < encrypted.size(); ++i) {
    const EncryptedFile& file = encrypted[i];
    std::string name = ReadableName(file.fileName);
    std::fprintf(stderr, "Morvic: %s %s\n", file.kind.c_str(), EncryptedText(name, file.archive).c_str());
    if (i < MaxBoxes) text += "\n" + file.kind + " " + name + " (GRF archive \"" + file.archive + "\")";
  }
  std::fflush(stderr);
  if (encrypted.size() > MaxBoxes)
    text += "\nand " + std::to_string(encrypted.size() - MaxBoxes) + " more; the full list is on standard error";
  ShowMessageBox(text.c_str(), "Error", MessageBoxButtons::Ok, MessageBoxIcon::None);
  encrypted.clear();
  encryptedNames.clear();
}

void NoteEncrypted(TextureMessages* messages, const std::string& kind, const std::string& fileName,
                   const std::string& archive) {
  if (messages) {
    messages->NoteEncrypted(kind, fileName, archive);
    return;
  }
  TextureMessages alone;
  alone.NoteEncrypted(kind, fileName, archive);
  alone.Show();
}
