// The message boxes about the textures of one scene load. A world can name one
// bad texture file in many models, or hundreds of bad ones: the user is told
// once per file name, and past three names in one box that counts them.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class TextureMessages {
 public:
  // More names than this are told in one box, with the list on standard error.
  static constexpr size_t MaxBoxes = 3;

  // A texture file that could not be made, and why ("Unknown texture type").
  void Note(const std::string& fileName, const std::string& reason);
  // Tells what was noted, once the load is done: a box per file name, or one box
  // that counts them and names the first. Then forgets it all.
  void Show();

  // File names noted so far, each once.
  size_t Count() const { return failures.size(); }

 private:
  struct Failure {
    std::string fileName;
    std::string reason;  // the first one given for the name
    int times = 0;
  };
  std::vector<Failure> failures;  // in the order first noted
  std::unordered_map<std::string, size_t> indexOfName;
};
