// The GRF archives of game folders. A game installed as it ships keeps its data
// in archives (data.grf, often rdata.grf and more named in DATA.INI) rather than
// in an extracted data folder; a file missing from the disk is looked up in them.
//
// A path's game folder is found by the path alone (SplitAtDataFolder): for
// "C:\RO\data\texture\x.bmp" it is "C:\RO" and the name looked up in its
// archives is "data\texture\x.bmp", so file finding needs nothing from the
// viewer's state. When a path has several "data" folders, the archives of each
// game folder are asked in that rule's order, the nearest first. The launcher's
// listing of a folder follows the same rule, so what it lists reading finds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gamedata/GameLimits.h"
#include "gamedata/files/DiskAccess.h"
#include "gamedata/grf/GrfArchive.h"

class NameConverters;

class GameArchives {
 public:
  // Game folders, DATA.INI and the archives are found and opened through disk;
  // converters read the names of damaged entries for the messages.
  GameArchives(DiskAccess& disk, NameConverters& converters);

  // The file a Windows-style path names, from the archives of its game folder:
  // the first archive that holds it readable gives it. Otherwise why not: Missing
  // when none holds it, else what the first one holding it said (Damaged or
  // Encrypted, naming that archive). A damaged archive or entry is reported once
  // and passed over; an encrypted entry is left for the caller to tell.
  FileRead ReadFile(const std::string& path);
  // The bytes alone.
  std::optional<std::vector<uint8_t>> Read(const std::string& path) { return ReadFile(path).TakeBytes(); }

  // What the archives of the game folder a folder path lies in hold directly in
  // it, as if extracted: files their data lets be read (entries encrypted in a
  // way we can't read included: they are the game's) and folders, each name
  // once (the earlier archive's), by DisplayName. The first time an archive is
  // listed, its entries that can't be read are reported in one message.
  // keepWorking is asked between the steps of opening, checking and ordering a
  // large archive's table; told to stop, the listing gives what it has, and an
  // archive left half-read is read again when next asked for.
  std::vector<GrfArchive::Child> List(const std::string& folder, const KeepWorking& keepWorking = {});

  // Where messages about damage go; by default each one once on standard error.
  void SetReport(std::function<void(const std::string& message)> report);
  // Drops every table read so far, and which damage was reported.
  void Forget();

 private:
  struct OpenArchive {
    std::string path;  // native, for messages
    std::unique_ptr<GrfArchive> archive;
    bool listed = false;
  };
  // The archives of a game folder (a native path), in search order; their tables
  // are read the first time the folder is asked for and kept. Null when
  // keepWorking said stop before they were all read (nothing is kept then).
  std::vector<OpenArchive>* Of(const std::string& gameFolder, const KeepWorking& keepWorking = {});
  // The native game folder of a split path ("" is the current directory); empty when missing.
  std::string NativeGameFolder(const std::string& folder);
  // False when keepWorking said stop (the report is then made another time).
  bool ReportUnreadable(OpenArchive& open, const KeepWorking& keepWorking);
  void Report(const std::string& message);

  DiskAccess& disk;
  NameConverters& converters;
  std::function<void(const std::string&)> report;
  std::unordered_map<std::string, std::vector<OpenArchive>> folders;
  std::set<std::string> reported;
};

// The archive names DATA.INI lists, in the order the game searches them: the
// entries of its [Data] section ("0=rdata.grf", "1=data.grf") by their number,
// lines of the same number in file order.
std::vector<std::string> DataIniArchives(const std::string& text);
