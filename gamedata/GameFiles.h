// Finding, reading and listing the files of game folders. Paths come composed
// the way the game's files name each other ("%s\data\texture\%s"), with
// Windows' rules: backslashes or slashes separate, letter case doesn't count,
// names are CP949 bytes and "C:\..." is a drive. The viewer's readers, the
// launcher's search and the tools all go through a GameFiles, so the rules for
// finding a file live in this one place and what the launcher lists the viewer
// opens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "gamedata/FileRead.h"
#include "gamedata/GameLimits.h"
#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/DiskPaths.h"
#include "gamedata/files/FolderBound.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/NameForms.h"
#include "gamedata/grf/GameArchives.h"

// The game files of any game folders, with what finding them keeps: folder
// listings, archive tables and character-set converters. Whoever reads many
// files keeps one (the viewer for its scenes, the launcher for one search, a
// tool for its run); dropping it drops all of that.
class GameFiles {
 public:
  GameFiles();
  GameFiles(const GameFiles&) = delete;
  GameFiles& operator=(const GameFiles&) = delete;

  // The game folder the files are read from (the viewer's torlund.arg line 1,
  // the launcher's path box; as typed). A path below it whose target, through
  // symbolic links, lies outside it is neither read from the disk nor listed, as
  // if it were not there: the archives are asked instead. Without one (or when it
  // names no folder) every path is followed wherever it leads.
  void SetGameFolder(const std::string& folder);

  // The native path of the file or folder a Windows-style path names, or empty
  // when it names nothing (DiskPaths::Resolve has the rules of each system). Links
  // are followed anywhere: the archives, whole files a game folder names by fixed
  // names, may be kept elsewhere.
  std::string Resolve(const std::string& path);

  // A path as the user types it, matched as Resolve matches it as far as it
  // exists; the rest is kept as typed (so listing it reports it not found),
  // with native separators and a final separator kept.
  std::string NativePath(const std::string& typed);

  // The whole file, or nothing when it can't be found, opened or read. A file on
  // disk comes first; one that isn't there is read from the GRF archives of its
  // game folder, the part of the path before its "data" folder (DATA.INI's
  // archives in its order, else data.grf, then rdata.grf), with the same bytes a
  // copy extracted to disk would give. Each archive's table is read once; a
  // damaged archive or entry is reported once.
  std::optional<std::vector<uint8_t>> Read(const std::string& path) { return ReadFile(path).TakeBytes(); }
  // The same, saying why there are no bytes: missing, or held by an archive
  // damaged or encrypted in a way we can't read (GameArchives::ReadFile).
  FileRead ReadFile(const std::string& path);

  // A folder (as typed) as the launcher lists it: the disk's entries and, below
  // a game folder's "data" folder, what its archives hold there as if extracted,
  // each name once (the disk's first), in listing order, with the texts to show.
  // The error is the disk's: a folder only the archives hold is not found.
  // keepWorking is asked between the steps of reading a large archive's table
  // (GameArchives::List): told to stop, the listing holds what was found so far.
  FolderContents ListFolder(const std::string& folder, const KeepWorking& keepWorking = {});
  // The files of ListFolder whose names match a wildcard pattern, and its error.
  std::vector<FolderEntry> ListFiles(const std::string& folder, const std::string& pattern, std::error_code& error,
                                     const KeepWorking& keepWorking = {});

  NameConverters& Converters() { return converters; }
  // Where damage of archives is reported; by default each message once on standard error.
  void ReportArchiveDamage(std::function<void(const std::string& message)> report);
  // Forgets the folder listings kept to resolve paths (for measuring a cold start).
  void ForgetListings() { paths.Forget(); }
  // Forgets the archive tables read so far, and which damage was reported.
  void ForgetArchives() { archives.Forget(); }

 private:
  NameConverters converters;
  DiskPaths paths;
  GameArchives archives;
  std::string gameFolder;  // as set, to tell a new one
  FolderBound bound;
};

// One file read with caches of its own, dropped afterwards: for a tool or a
// test that reads a file or two. Whatever reads many keeps a GameFiles.
std::optional<std::vector<uint8_t>> ReadGameFile(const std::string& path);
// One path resolved the same way (GameFiles::Resolve).
std::string ResolveGamePath(const std::string& path);

// A name from the game's files (CP949 bytes) as UTF-8 text for a window title,
// with converters of its own.
std::string ReadableName(const std::string& name);
