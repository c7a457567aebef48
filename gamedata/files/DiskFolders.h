// Folder listings as the launcher shows them, with the rules of the game's own
// file system: names in one order whatever the disk's, hidden entries left out,
// wildcards without regard to case.
#pragma once

#include <string>
#include <system_error>
#include <vector>

struct FolderEntry {
  std::string name;       // bare name, without the folder: the disk's bytes, or an archive's name as shown
  std::string text;       // as the launcher shows it (DisplayName); the viewer opens it again
  bool isFolder = false;  // follows symbolic links, as the user sees the tree
  bool isLink = false;    // a symbolic link (on Windows any reparse point): it may lead anywhere
  std::error_code error;  // set when the entry's kind could not be read
};

// What one listing of a folder gives.
struct FolderContents {
  std::vector<FolderEntry> entries;
  std::error_code error;  // set when the folder itself could not be listed
};

// Every entry of a folder on disk (a native path), in listing order. Hidden
// entries are never yielded: on Linux names starting with ".", on Windows those
// with the hidden or system attribute. A missing folder is reported as a
// not-found error. Texts are left empty.
FolderContents ListDiskFolder(const std::string& nativeFolder);

// The order of every listing: names compared by their upper-case forms, equal
// forms by their bytes, so the order never depends on the file system's own.
bool ListedBefore(const std::string& a, const std::string& b);

// Wildcard match as the game's file system does it: "*" any run of characters,
// "?" one character, letters compared without regard to case.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The errors a search passes over silently: the file or folder is not there.
bool IsNotFound(const std::error_code& error);
