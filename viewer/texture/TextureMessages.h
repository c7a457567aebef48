// The message boxes about the files of one scene load. A world can name one
// bad texture file in many models, or hundreds of bad ones: the user is told
// once per file name, and past three names in one box that counts them. Files
// an archive holds encrypted in a way we can't read (textures, models, a world's
// ground) are told together in one box of their own. Files of the scene that
// are missing or unreadable (models, textures) are kept for the scene's notice
// over the picture, which the shell makes, and listed on standard error.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TextureMessages {
 public:
  // More names than this are told in one box, with the list on standard error.
  static constexpr size_t MaxBoxes = 3;

  // A texture file that could not be made, and why ("Unknown texture type").
  void Note(const std::string& fileName, const std::string& reason);

  struct EncryptedFile {
    std::string kind;      // "texture", "model", "ground"
    std::string fileName;  // as the game's file names it
    std::string archive;   // the native path of the archive that holds it
  };
  // A file of the scene that an archive holds encrypted in a way we can't read.
  void NoteEncrypted(const std::string& kind, const std::string& fileName, const std::string& archive);

  // A file the scene asked for (each kind and name counts once), for the notice's "3 of 31".
  void NoteAsked(const std::string& kind, const std::string& fileName);
  // A file of the scene that is not there or could not be read, and why ("not
  // found", "Permission denied", "not a picture Morvic reads"); the first reason
  // given for a kind and name is kept.
  void NoteMissing(const std::string& kind, const std::string& fileName, const std::string& reason);

  struct MissingFile {
    std::string kind;      // "model", "texture"
    std::string fileName;  // as the game's file names it
    std::string reason;
  };
  // In the order first noted; Show leaves them for the notice.
  const std::vector<MissingFile>& Missing() const { return missing; }
  size_t Asked(const std::string& kind) const;

  // Tells what was noted, once the load is done: a box per file name, or one box
  // that counts them and names the first; then one box for the encrypted files,
  // each named once and past three counted, all of them on standard error. Then
  // forgets it all.
  void Show();

  // File names noted so far, each once.
  size_t Count() const { return failures.size(); }
  // Encrypted files noted so far, each once, in the order first noted.
  const std::vector<EncryptedFile>& Encrypted() const { return encrypted; }

 private:
  void ShowEncrypted();

  struct Failure {
    std::string fileName;
    std::string reason;  // the first one given for the name
    int times = 0;
  };
  std::vector<Failure> failures;  // in the order first noted
  std::unordered_map<std::string, size_t> indexOfName;
  std::vector<EncryptedFile> encrypted;
  std::set<std::pair<std::string, std::string>> encryptedNames;  // kind and name of each
  std::vector<MissingFile> missing;
  std::set<std::pair<std::string, std::string>> missingNames, askedNames;  // kind and name of each
};

// The reason of a file that neither the disk nor an archive has, in the scene's list.
constexpr const char* NotFoundReason = "not found";

// Notes the file in messages; without them, tells it in a box at once.
void NoteEncrypted(TextureMessages* messages, const std::string& kind, const std::string& fileName,
                   const std::string& archive);
