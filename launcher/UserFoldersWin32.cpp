#include <windows.h>
#include <shlobj.h>

#include "gamedata/files/WideText.h"
#include "launcher/UserFolders.h"

std::string UserStateFolder() {
  PWSTR local = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local)) && local)
    folder = Utf8FromWide(local) + "\\Morvic";
  CoTaskMemFree(local);
  return folder;
}

bool FolderWritable(const std::string& folder) {
  // Asked by making a file: the folder's access lists say more than its attributes.
  const std::string probe = (folder.empty() ? std::string(".") : folder) + "\\Morvic-" +
                            std::to_string(GetCurrentProcessId()) + ".probe";
  HANDLE file = CreateFileW(WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool MakeFolders(const std::string& folder, std::string& error) {
  const int result = SHCreateDirectoryExW(nullptr, WidePath(folder).c_str(), nullptr);
  const DWORD attributes = GetFileAttributesW(WidePath(folder).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  error = SystemErrorText(static_cast<unsigned long>(result == ERROR_SUCCESS ? ERROR_DIRECTORY : result));
  return false;
}
