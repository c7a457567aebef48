/*
 * Runs the shell's modal folder browser and turns the choice into a UTF-8 path. ChooseDataFolder
 * passes its current text through ExistingFolder to get a starting folder, and keeps that text
 * when ShowFolderDialog returns nothing. The starting folder and the caller's callback reach
 * BrowseCallback through the browser's lParam.
 */
#include "launcher/win32/FolderPicker.h"

#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "gamedata/GameFiles.h"
#include "gamedata/files/NativeFile.h"
#include "gamedata/files/WideText.h"

namespace {

// The browser needs COM on this thread, in a single-threaded apartment.
class ComApartment {
 public:
  ComApartment() : result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComApartment() {
    // Only a successful CoInitializeEx, S_FALSE included, is balanced; a thread already in another
    // kind of apartment fails and must not be uninitialized here.
    if (SUCCEEDED(result)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result;
};

struct IdListRelease {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using IdList = std::unique_ptr<ITEMIDLIST, IdListRelease>;

// Lives on ShowFolderDialog's stack, which outlasts the modal browser; shown points at the
// caller's own function object.
struct BrowseRequest {
  std::wstring start;
  const PickerShown* shown;
};

int CALLBACK BrowseCallback(HWND picker, UINT message, LPARAM, LPARAM data) {
  if (message != BFFM_INITIALIZED) return 0;
  const auto* request = reinterpret_cast<const BrowseRequest*>(data);
  if (!request->start.empty())
    SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(request->start.c_str()));
  // An empty std::function throws when called, so the callback stays optional.
  if (*request->shown) (*request->shown)(picker);
  return 0;
}

// Three characters such as "C:\"; without the backslash, "C:" would mean that drive's current
// directory.
bool IsDriveRoot(const std::string& path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }

// "C:\Games\\" becomes "C:\Games", while "C:\" and a lone "/" stay whole.
std::string WithoutFinalBackslash(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/') && !IsDriveRoot(path)) path.pop_back();
  return path;
}

// A relative folder (the path box may hold one) taken from the current directory, as the search takes it.
std::string FullPath(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  // With no buffer the call returns the size needed, terminating null included.
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::vector<wchar_t> full(needed + 1, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // A length not below the buffer's size means the path did not fit, so the text goes back as
  // given.
  if (length == 0 || length >= full.size()) return path;
  return Utf8FromWide(full.data(), length);
}

}  // namespace

std::string ShowFolderDialog(int root, UINT flags, HWND owner, const std::string& title,
                             const std::string& start, const PickerShown& shown) {
  // Declared first, so COM is released only after both id lists are freed.
  ComApartment com;
  ITEMIDLIST* rootList = nullptr;
  // Without its root the browser still opens, on the whole desktop.
  if (FAILED(SHGetSpecialFolderLocation(nullptr, root, &rootList))) rootList = nullptr;
  const IdList rootOwner(rootList);

  std::vector<wchar_t> displayName(MAX_PATH, L'\0');
  const std::wstring wideTitle = WideFromUtf8(title);
  const BrowseRequest request{WideFromUtf8(start), &shown};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pidlRoot = rootList;
  info.pszDisplayName = displayName.data();
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = flags;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(&request);
  info.iImage = 0;
  const IdList chosen(SHBrowseForFolderW(&info));
  if (!chosen) return {};

  std::vector<wchar_t> path(MAX_PATH + 1, L'\0');
  // An item without a file-system path gives the same empty result as a cancel.
  if (!SHGetPathFromIDListW(chosen.get(), path.data())) return {};
  path.back() = L'\0';
  return WithoutFinalBackslash(Utf8FromWide(path.data()));
}

std::string ChooseDataFolder(const std::string& current, const PickerShown& shown) {
  const std::string chosen =
      ShowFolderDialog(CSIDL_DRIVES, BIF_RETURNONLYFSDIRS, nullptr, kFolderDialogTitle, ExistingFolder(current), shown);
  return chosen.empty() ? current : chosen;
}

std::string ExistingFolder(const std::string& pathText) {
  if (pathText.empty()) return {};
  GameFiles files;
  const std::string native = files.NativePath(pathText);
  if (native.empty() || !StatNative(native).isFolder) return {};
  return WithoutFinalBackslash(FullPath(native));
}
