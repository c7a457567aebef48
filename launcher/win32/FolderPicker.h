// The folder picker behind the Browse button: the shell's folder browser.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

inline constexpr const char* kFolderDialogTitle = "Select Folder";

// Told the browser's window once it shows, so the caller can bring it forward.
using PickerShown = std::function<void(HWND picker)>;

// Shows the shell's folder browser rooted at a special folder (a CSIDL), with
// title above its tree, opened at start when that names a folder. Returns the
// chosen folder without a final backslash (a drive's root keeps its own), or ""
// when the user cancels. The browser runs its own message loop; with no owner,
// every other window stays usable while it is open.
std::string ShowFolderDialog(int root, UINT flags, HWND owner, const std::string& title,
                             const std::string& start = {}, const PickerShown& shown = {});

// The browser as Browse uses it: My Computer, file-system folders only, no
// owner, "Select Folder", opened at the folder the path box names when it
// exists. Returns the chosen folder, or current when the user cancels.
std::string ChooseDataFolder(const std::string& current, const PickerShown& shown = {});

// The folder a path box text names on this disk, without a final backslash
// (a drive's root keeps its own), or "" when there is no such folder.
std::string ExistingFolder(const std::string& pathText);
