/*
 * Does the same work through the Win32 API: UTF-8 paths are widened by WidePath before each call,
 * and results go back to UTF-8. Open hands a checked handle to the NativeFile, whose destructor
 * closes it; FolderIdentity and RealPath open a handle only for one question and close it before
 * they return.
 */
#include <windows.h>

#include <string>

#include "gamedata/files/NativeFile.h"
#include "gamedata/files/WideText.h"

namespace {

HANDLE OpenForReading(const std::string& path, DWORD flags) {
  // Sharing all three ways lets other programs write, rename or delete the file while it is open
  // here. Failure gives INVALID_HANDLE_VALUE, which is not null, so callers compare with that.
  return CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, flags, nullptr);
}

}  // namespace

NativeStatus StatNative(const std::string& path) {
  NativeStatus result;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return result;
  result.exists = true;
  result.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  result.isFile = !result.isFolder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  // The high half is widened before the shift, which would otherwise exceed its 32 bits: high 1
  // and low 0 make 4 GiB.
  if (result.isFile) result.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return result;
}

std::unique_ptr<NativeFile> NativeFile::Open(const std::string& path, std::string& error, std::string* systemReason) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder can't be opened, so it ends in the branch below as
  // "cannot be opened".
  HANDLE file = OpenForReading(path, FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) {
    const std::string reason = SystemErrorText(GetLastError());
    error = "cannot be opened: " + reason;
    if (systemReason) *systemReason = reason;
    return nullptr;
  }
  LARGE_INTEGER size;
  // The type test turns away pipes and consoles, which have no size to ask for.
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart < 0) {
    CloseHandle(file);
    error = "is not a file";
    if (systemReason) *systemReason = "not a regular file";
    return nullptr;
  }
  return std::unique_ptr<NativeFile>(new NativeFile(file, static_cast<uint64_t>(size.QuadPart)));
}

NativeFile::~NativeFile() { CloseHandle(static_cast<HANDLE>(handle)); }

bool NativeFile::ReadAt(uint64_t offset, uint8_t* out, size_t count, std::string* systemReason) const {
  while (count > 0) {
    // Each read names its offset: readers of one archive never share a file position.
    OVERLAPPED at{};
    // Offset 0x100000010 is split into 0x10 here and 1 in OffsetHigh.
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // ReadFile counts in 32 bits, and a plain cast would turn 4 GiB into 0. In pieces of at most 1
    // GiB, 3 GiB takes three full reads.
    DWORD chunk = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!ReadFile(static_cast<HANDLE>(handle), out, chunk, &got, &at)) {
      if (systemReason) *systemReason = SystemErrorText(GetLastError());
      return false;
    }
    if (got == 0) {
      if (systemReason) *systemReason = "the file ended early";
      return false;
    }
    out += got;
    offset += got;
    count -= got;
  }
  return true;
}

bool MakeFolder(const std::string& path, std::string& error) {
  if (CreateDirectoryW(WidePath(path).c_str(), nullptr)) return true;
  // Taken before StatNative makes system calls of its own, which could replace the code. A plain
  // file of that name gives the same code, so the folder test decides.
  const DWORD made = GetLastError();
  if (made == ERROR_ALREADY_EXISTS && StatNative(path).isFolder) return true;
  error = SystemErrorText(made);
  return false;
}

std::FILE* OpenNativeStream(const std::string& path, const char* mode) {
  return _wfopen(WidePath(path).c_str(), WideFromUtf8(mode).c_str());
}

std::optional<std::pair<uint64_t, uint64_t>> FolderIdentity(const std::string& path) {
  HANDLE folder = OpenForReading(path, FILE_FLAG_BACKUP_SEMANTICS);  // the flag that opens folders
  if (folder == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information;
  // The result is kept so that the handle is closed whether or not the call succeeded.
  bool known = GetFileInformationByHandle(folder, &information) != 0;
  CloseHandle(folder);
  if (!known) return std::nullopt;
  // A file index is unique only within its volume, so the serial number goes with it.
  return std::make_pair(static_cast<uint64_t>(information.dwVolumeSerialNumber),
                        (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow);
}

std::string RealPath(const std::string& path) {
  HANDLE file = OpenForReading(path, FILE_FLAG_BACKUP_SEMANTICS);  // folders too
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  // On success the length leaves out the final null; when the buffer is too small it is the size
  // needed, null included. A path needing 300 thus returns 300 against MAX_PATH's 260, and the
  // second call gets 301.
  if (length >= buffer.size()) {
    buffer.assign(length + 1, L'\0');
    length = GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(file);
  // Zero is a failed call; a length still too large means the path grew between the two calls.
  if (length == 0 || length >= buffer.size()) return std::string();
  // Cuts off the unused nulls. Of the two prefixes below, the UNC one must be tested first, as the
  // shorter one matches it too and would leave "UNC\server\..." instead of "\\server\...".
  buffer.resize(length);
  // The final path comes in the long form: "\\?\C:\..." or "\\?\UNC\server\...".
  if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) buffer = L"\\\\" + buffer.substr(8);
  else if (buffer.rfind(L"\\\\?\\", 0) == 0) buffer = buffer.substr(4);
  return Utf8FromWide(buffer);
}
