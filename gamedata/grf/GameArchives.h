// The GRF archives of game folders. A game installed as it ships keeps its data
// in archives (data.grf, often rdata.grf and more named in DATA.INI) rather than
// in an extracted data folder; a file missing from the disk is looked up in them.
//
// The game folder of a path is the part before a "data" folder: for
// "C:\RO\data\texture\x.bmp" it is "C:\RO" and the name looked up in its
// archives is "data\texture\x.bmp". Readers compose every path so
// ("%s\data\...", the launcher's "data\..." items), so the path alone tells
// where to look, and file finding needs nothing from the viewer's state. When a
// path has several "data" folders, each is tried from the left.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gamedata/grf/GrfArchive.h"

class GameArchives {
 public:
  // The bytes of the file a Windows-style path names, from the archives of its
  // game folder; nothing when none of them holds it. A damaged archive or entry
  // is reported once on standard error and passed over.
  std::optional<std::vector<uint8_t>> Read(const std::string& path);
  // Drops every table read so far (for measuring a cold start).
  void Forget();

 private:
  struct OpenArchive {
    std::string path;  // native, for messages
    std::unique_ptr<GrfArchive> archive;
  };
  // The archives of a game folder (a native path), in search order; their tables
  // are read the first time the folder is asked for and kept for the process.
  const std::vector<OpenArchive>& Of(const std::string& gameFolder);
  void Report(const std::string& message);

  std::unordered_map<std::string, std::vector<OpenArchive>> folders;
  std::set<std::string> reported;
};

// The archives of this process: file finding is the platform's, like the window.
GameArchives& GameFolderArchives();

// The archive names DATA.INI lists, in the order the game searches them: the
// entries of its [Data] section ("0=rdata.grf", "1=data.grf") by their number,
// lines of the same number in file order.
std::vector<std::string> DataIniArchives(const std::string& text);

// Each way to split a path into a game folder and the name below it that starts
// with its "data" folder, leftmost first.
std::vector<std::pair<std::string, std::string>> SplitAtDataFolder(const std::string& path);
