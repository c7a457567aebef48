/*
 * Saves bytes so that the target is replaced only after the whole content has been written
 * elsewhere. SaveFile fills a newly created temporary file, flushes and closes it, then moves it
 * over the target path. Once the temporary exists, a failed step ends in Fail, which deletes it
 * and turns the error code into text.
 */
#include <windows.h>

#include "gamedata/files/SaveFile.h"
#include "gamedata/files/WideText.h"

namespace {

constexpr int Attempts = 100;

// The code comes in as a value because DeleteFileW may overwrite the thread's last error. The
// handle must be closed first: it was opened without delete sharing.
bool Fail(DWORD code, const std::wstring& temporary, std::string& error) {
  DeleteFileW(temporary.c_str());
  error = SystemErrorText(code);
  return false;
}

}  // namespace

bool SaveFile(const std::string& path, const std::string& bytes, std::string& error) {
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD code = ERROR_SUCCESS;
  for (int attempt = 0; attempt < Attempts && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = WidePath(SavingName(path, GetCurrentProcessId(), attempt));
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    code = GetLastError();
    // Another attempt helps only when the name is taken; other errors end the loop with their code
    // kept.
    if (file == INVALID_HANDLE_VALUE && code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    error = SystemErrorText(code);
    return false;
  }

  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // WriteFile counts in 32 bits, so 2.5 GiB goes out as 1, 1 and 0.5 GiB.
    DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) {
      code = GetLastError();
      CloseHandle(file);
      return Fail(code == ERROR_SUCCESS ? ERROR_WRITE_FAULT : code, temporary, error);
    }
    data += written;
    left -= written;
  }
  if (!FlushFileBuffers(file)) {
    code = GetLastError();
    CloseHandle(file);
    return Fail(code, temporary, error);
  }
  if (!CloseHandle(file)) return Fail(GetLastError(), temporary, error);
  if (!MoveFileExW(temporary.c_str(), WidePath(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return Fail(GetLastError(), temporary, error);
  return true;
}
