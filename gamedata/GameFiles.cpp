#include "gamedata/GameFiles.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include "gamedata/files/DiskNames.h"
#include "gamedata/files/NativeFile.h"

namespace {

std::string JoinNative(const std::string& folder, const std::string& name) {
  return EndsWithSeparator(folder) ? folder + name : folder + NativeSeparator + name;
}

}  // namespace

GameFiles::GameFiles() : paths(converters), archives(paths, converters) {}

void GameFiles::SetGameFolder(const std::string& folder) {
  if (folder == gameFolder && bound.Set()) return;
  gameFolder = folder;
  bound = folder.empty() ? FolderBound() : FolderBound(paths.Resolve(folder));
}

std::string GameFiles::Resolve(const std::string& path) { return paths.Resolve(path); }

std::string GameFiles::NativePath(const std::string& typed) { return paths.NativePath(typed); }

FileRead GameFiles::ReadFile(const std::string& path) {
  std::string native = Resolve(path);
  // What extraction would have put on disk wins over the archives, as in the game.
  if (native.empty() || bound.Leaves(native)) return archives.ReadFile(path);
  const NativeStatus status = StatNative(native);
  if (!status.isFile) {
    FileRead read = archives.ReadFile(path);
    // A folder (or a device) where the file should be, and no archive has it: the disk's
    // answer is the one to tell.
    if (read.status == FileReadStatus::Missing && status.exists) {
      read.status = FileReadStatus::Unreadable;
      read.reason = status.isFolder ? std::make_error_code(std::errc::is_a_directory).message() : "not a regular file";
    }
    return read;
  }
  FileRead read;
  read.status = FileReadStatus::Unreadable;
  std::string error;
  std::unique_ptr<NativeFile> file = NativeFile::Open(native, error, &read.reason);
  if (!file) return read;
  if (file->Size() > MaxGameFileSize) {
    read.reason = "it is larger than any game file (" + std::to_string(file->Size()) + " bytes)";
    return read;
  }
  read.bytes.resize(static_cast<size_t>(file->Size()));
  if (!read.bytes.empty() && !file->ReadAt(0, read.bytes.data(), read.bytes.size(), &read.reason)) {
    read.bytes.clear();
    return read;
  }
  read.status = FileReadStatus::Read;
  read.reason.clear();
  return read;
}

FolderContents GameFiles::ListFolder(const std::string& folder, const KeepWorking& keepWorking) {
  // An empty folder text means the current directory, as a bare pattern does.
  std::string native = NativePath(folder);
  if (native.empty()) native = ".";
  FolderContents listing;
  if (bound.Leaves(native)) {
    listing.error = std::make_error_code(std::errc::no_such_file_or_directory);
  } else {
    listing = ListDiskFolder(native);
  }
  // Links that lead out of the game folder are not listed: the viewer would not open them.
  if (bound.Set())
    listing.entries.erase(std::remove_if(listing.entries.begin(), listing.entries.end(),
                                         [&](const FolderEntry& entry) {
                                           return entry.isLink && bound.Leaves(JoinNative(native, entry.name));
                                         }),
                          listing.entries.end());
  // Files and folders of the same name are both listed, as on disk.
  std::set<std::pair<bool, std::string>> keys;
  for (FolderEntry& entry : listing.entries) {
    entry.text = DisplayName(converters, entry.name);
    keys.emplace(entry.isFolder, FoldAsciiCase(entry.text));
  }
  const size_t onDisk = listing.entries.size();
  for (GrfArchive::Child& child : archives.List(folder, keepWorking)) {
    if (child.name.empty() || child.name[0] == '.') continue;  // hidden, as on disk
    // The archives' names come once each already: only the disk's can repeat them.
    if (onDisk != 0 && keys.count({child.isFolder, FoldAsciiCase(child.name)}) != 0) continue;
    FolderEntry entry;
    entry.text = child.name;
    entry.name = std::move(child.name);
    entry.isFolder = child.isFolder;
    listing.entries.push_back(std::move(entry));
  }
  if (listing.entries.size() != onDisk)
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return ListedBefore(a.name, b.name); });
  return listing;
}

std::vector<FolderEntry> GameFiles::ListFiles(const std::string& folder, const std::string& pattern,
                                              std::error_code& error, const KeepWorking& keepWorking) {
  FolderContents listing = ListFolder(folder, keepWorking);
  error = listing.error;
  std::vector<FolderEntry> files;
  for (FolderEntry& entry : listing.entries)
    if (!entry.error && !entry.isFolder && MatchesPattern(entry.name, pattern)) files.push_back(std::move(entry));
  return files;
}

void GameFiles::ReportArchiveDamage(std::function<void(const std::string& message)> report) {
  archives.SetReport(std::move(report));
}

std::string MissingFileReason() { return std::make_error_code(std::errc::no_such_file_or_directory).message(); }

std::string UnreadReason(const FileRead& read) {
  switch (read.status) {
    case FileReadStatus::Read:
      return std::string();
    case FileReadStatus::Missing:
      return MissingFileReason();
    case FileReadStatus::Unreadable:
      return read.reason;
    case FileReadStatus::Damaged:
      return "damaged in GRF archive \"" + read.archive + "\": its entry " + read.reason;
    case FileReadStatus::Encrypted:
      break;
  }
  return EncryptedReason;
}

std::optional<std::vector<uint8_t>> ReadGameFile(const std::string& path) { return GameFiles().Read(path); }

std::string ResolveGamePath(const std::string& path) { return GameFiles().Resolve(path); }

std::string ReadableName(const std::string& name) {
  NameConverters converters;
  return ReadableName(converters, name);
}
