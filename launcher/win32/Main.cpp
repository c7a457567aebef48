// MorvicGUI: the launcher. Lists the game's world, ground and model files and
// starts a viewer on the one the user double-clicks.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "gamedata/files/CurrentDirectory.h"
#include "gamedata/files/WideText.h"
#include "launcher/CommandLine.h"
#include "launcher/LauncherTexts.h"
#include "launcher/win32/DialogMessages.h"
#include "launcher/win32/Form1.h"

namespace {

// The arguments after the program's name, as the system splits them, in UTF-8.
std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!split) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(split[i]));
  LocalFree(split);
  return arguments;
}

// The folder of the running program, wherever it was started from.
std::string LauncherFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  // The name is cut to the buffer without saying so: grow it until it fits.
  while (path.size() <= 32768) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) break;
    if (length < path.size()) {
      std::wstring folder(path.data(), length);
      const size_t separator = folder.find_last_of(L"\\/");
      if (separator == std::wstring::npos) break;
      // A drive's root keeps its backslash: "C:" alone would be drive C's current folder.
      folder.resize(separator == 2 && folder[1] == L':' ? 3 : separator);
      return Utf8FromWide(folder);
    }
    path.resize(path.size() * 2);
  }
  return CurrentDirectory();
}

void ShowText(const std::string& text, UINT icon) {
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(kLauncherTitle).c_str(), MB_OK | icon);
}

}  // namespace

int main() {
  // Twips become real pixels at the system's DPI, not a bitmap stretched by Windows.
  SetProcessDPIAware();

  const std::vector<std::string> arguments = CommandLineArguments();
  if (AsksForHelp(arguments)) {
    ShowText(kLauncherUsage, MB_ICONINFORMATION);
    return 0;
  }
  const LauncherArguments parsed = ParseLauncherArguments(arguments, CurrentDirectory());
  if (!parsed.error.empty()) {
    ShowText(parsed.error + "\n\n" + kLauncherUsage, MB_ICONSTOP);
    return 2;
  }

  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof common;
  common.dwICC = ICC_WIN95_CLASSES;  // the tool tips
  InitCommonControlsEx(&common);

  Form1 form(LauncherFolder(), parsed.gameFolder);
  std::string error;
  if (!form.Open(error)) {
    ShowText("The launcher window could not be opened: " + error, MB_ICONSTOP);
    return 1;
  }
  return RunMessageLoop();
}
