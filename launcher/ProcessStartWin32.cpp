#include <windows.h>

#include <string>

#include "gamedata/files/NativeFile.h"
#include "gamedata/files/WideText.h"
#include "launcher/ProcessStart.h"

namespace {

// One argument as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

bool IsRunnableProgram(const std::string& path) {
  if (!StatNative(path).isFile) return false;
  DWORD kind = 0;
  return GetBinaryTypeW(WidePath(path).c_str(), &kind) != 0;
}

bool SetCurrentFolder(const std::string& folder, std::string& error) {
  if (SetCurrentDirectoryW(WidePath(folder).c_str())) return true;
  error = SystemErrorText(GetLastError());
  return false;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, std::string& error) {
  const std::wstring programPath = WidePath(program);
  std::wstring commandLine = Quoted(programPath);
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(WideFromUtf8(argument));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  const std::wstring folder = WidePath(workingFolder);
  if (!CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
    error = SystemErrorText(GetLastError());
    return false;
  }
  // The viewer takes the foreground from us: the launcher lets it.
  AllowSetForegroundWindow(started.dwProcessId);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}
