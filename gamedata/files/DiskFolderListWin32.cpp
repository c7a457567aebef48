/*
 * Lists a folder with the wide-character find calls, leaves out hidden and system entries, and
 * returns UTF-8 names in ListedBefore's order.
 */
#include <windows.h>

#include <algorithm>

#include "gamedata/files/DiskFolders.h"
#include "gamedata/files/WideText.h"

FolderContents ListDiskFolder(const std::string& nativeFolder) {
  FolderContents listing;
  std::string pattern = nativeFolder;
  // The wildcard needs a separator before it, but "C:\" already ends in one.
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(WidePath(pattern).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // A drive's empty root holds not even "." and "..".
    if (error != ERROR_FILE_NOT_FOUND) listing.error = std::error_code(static_cast<int>(error), std::system_category());
    return listing;
  }
  do {
    const std::wstring name(found.cFileName);
    // In a do-while, continue still evaluates the condition, so the search moves on.
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    FolderEntry item;
    item.name = Utf8FromWide(name);
    item.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Any reparse point counts as a link, junctions included.
    item.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    listing.entries.push_back(std::move(item));
  } while (FindNextFileW(search, &found));
  // Taken before FindClose, which could replace it. Anything but ERROR_NO_MORE_FILES means the
  // listing was cut short, and the entries found are still returned.
  DWORD ended = GetLastError();
  FindClose(search);
  if (ended != ERROR_NO_MORE_FILES) listing.error = std::error_code(static_cast<int>(ended), std::system_category());
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return ListedBefore(a.name, b.name); });
  return listing;
}
