#include "launcher/LauncherPlaces.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/DiskNames.h"
#include "gamedata/files/GamePaths.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/files/SaveFile.h"
#include "launcher/LauncherFiles.h"
#include "launcher/LauncherTexts.h"
#include "launcher/UserFolders.h"

namespace {

constexpr const char* kBlankPicture = "blank.bmp";
// No real blank.bmp comes near it.
constexpr uint64_t kMaxPictureSize = 16 * 1024 * 1024;

// <prefix>/share/morvic for <prefix>/bin, where it is a folder.
std::string InstalledShare(const std::string& launcherFolder) {
  std::string folder = launcherFolder;
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  const size_t separator = folder.find_last_of("/\\");
  if (separator == std::string::npos) return std::string();
  const std::string share = LauncherFile(LauncherFile(folder.substr(0, separator + 1), "share"), "morvic");
  return StatNative(share).isFolder ? share : std::string();
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::string error;
  std::unique_ptr<NativeFile> file = NativeFile::Open(path, error);
  if (!file || file->Size() > kMaxPictureSize) return std::nullopt;
  std::string bytes(static_cast<size_t>(file->Size()), '\0');
  if (!bytes.empty() && !file->ReadAt(0, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size())) return std::nullopt;
  return bytes;
}

}  // namespace

LauncherPlaces PlacesWithFilesIn(const std::string& launcherFolder, const std::string& filesFolder) {
  return {launcherFolder, filesFolder, InstalledShare(launcherFolder)};
}

LauncherPlaces FindLauncherPlaces(const std::string& launcherFolder) {
  if (FolderWritable(launcherFolder)) return PlacesWithFilesIn(launcherFolder, launcherFolder);
  const std::string user = UserStateFolder();
  std::string error;
  if (user.empty() || !MakeFolders(user, error)) return PlacesWithFilesIn(launcherFolder, launcherFolder);
  return PlacesWithFilesIn(launcherFolder, user);
}

std::string SettingsToRead(const LauncherPlaces& places) {
  const std::string own = LauncherFile(places.files, kSettingsFileName);
  if (places.files == places.programs || StatNative(own).exists) return own;
  return LauncherFile(places.programs, kSettingsFileName);
}

std::string FreshGameFolder(const LauncherPlaces& places) {
  if (!places.installed.empty()) {
    const std::string demo = LauncherFile(places.installed, "demo");
    if (StatNative(LauncherFile(demo, "data")).isFolder) return demo + NativeSeparator;
  }
  return kDefaultGameFolder;
}

void ProvideBlankPicture(const LauncherPlaces& places) {
  if (places.files == places.programs) return;
  std::optional<std::string> picture = ReadWhole(LauncherFile(places.programs, kBlankPicture));
  if (!picture && !places.installed.empty()) picture = ReadWhole(LauncherFile(places.installed, kBlankPicture));
  if (!picture) return;
  const std::string target = LauncherFile(places.files, kBlankPicture);
  if (ReadWhole(target) == picture) return;
  std::string error;
  SaveFile(target, *picture, error);
}
