#include "tests/support/wine/WineHarness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

bool IsFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The full path of a program on PATH (the harness starts programs by path), or "".
std::string ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::string();
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string EnvironmentPrefix() {
  std::string prefix;
  for (const std::string& variable : WineEnvironment()) prefix += Quoted(variable) + " ";
  return prefix;
}

}  // namespace

std::string WindowsBinDir() {
  const char* overridden = std::getenv("MORVIC_WINDOWS_BIN_DIR");
  return overridden && *overridden ? overridden : MORVIC_WINDOWS_BIN_DIR;
}

std::string WindowsProgramsMissing() {
  for (const char* program : {"Morvic.exe", "MorvicX.exe", "MorvicGUI.exe", "blank.bmp"})
    if (!IsFile(WindowsBinDir() + "/" + program))
      return std::string("no Windows build: ") + WindowsBinDir() + "/" + program + " is missing (scripts/windows.sh)";
  if (ProgramOnPath("wine").empty()) return "Wine is not installed";
  return std::string();
}

bool WindowsProgramsRequired() {
  const char* required = std::getenv("MORVIC_REQUIRE_WINDOWS");
  return required && *required && std::string(required) != "0";
}

const std::string& WinePrefix() {
  static const std::string prefix = [] {
    const char* named = std::getenv("MORVIC_WINE_PREFIX");
    std::string path = named && *named ? named : std::string(MORVIC_WINE_PREFIX);
    std::string command = "bash " + Quoted(std::string(MORVIC_SOURCE_DIR) + "/scripts/wine-prefix.sh") + " " +
                          Quoted(path) + " > /dev/null 2>&1";
    // A prefix made already (by the tests' set-up step) is left as it is.
    if (std::system(command.c_str()) != 0) return std::string();
    return path;
  }();
  return prefix;
}

std::string WineDriveC() { return WinePrefix() + "/drive_c"; }

std::string WindowsPath(const std::string& linuxPath) {
  std::string path = "Z:";
  for (char c : linuxPath) path += c == '/' ? '\\' : c;
  return path;
}

std::vector<std::string> WineEnvironment() {
  const std::string& prefix = WinePrefix();
  return {"WINEPREFIX=" + prefix, "WINEDEBUG=-all", "HOME=" + prefix + "/home",
          "XDG_CACHE_HOME=" + prefix + "/cache", "WINEDLLOVERRIDES=mscoree,mshtml="};
}

WineProcess::WineProcess(const XServer& server, const std::string& exePath, const std::string& workingDirectory,
                         const std::vector<std::string>& arguments, bool stopsWineIn)
    : stopsWine(stopsWineIn) {
  std::vector<std::string> wineArguments{exePath};
  wineArguments.insert(wineArguments.end(), arguments.begin(), arguments.end());
  process = std::make_unique<Process>(server, ProgramOnPath("wine"), workingDirectory, WineEnvironment(), wineArguments);
}

WineProcess::~WineProcess() {
  if (stopsWine) StopWine();
  process.reset();
}

void StopWine() {
  std::string environment = "env " + EnvironmentPrefix();
  std::string command = environment + "wineserver -k > /dev/null 2>&1; " + environment + "wineserver -w > /dev/null 2>&1";
  (void)std::system(command.c_str());
}

namespace {

bool FindDescendant(::Display* display, Window window, int width, int height, Window& found) {
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool done = false;
  for (unsigned int i = 0; i < count && !done; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.width == width &&
        attributes.height == height) {
      found = children[i];
      done = true;
    } else {
      done = FindDescendant(display, children[i], width, height, found);
    }
  }
  if (children) XFree(children);
  return done;
}

}  // namespace

bool FindClientArea(const XServer& server, Window topLevel, int width, int height, int& left, int& top) {
  Window client = 0;
  if (!server.Connection() || !FindDescendant(server.Connection(), topLevel, width, height, client)) return false;
  return server.WindowPosition(client, left, top);
}

std::vector<ProbedLine> ProbeWindow(const XServer& server, const std::string& title) {
  WineProcess probe(server, WindowsBinDir() + "/morvic-window-probe.exe", WindowsBinDir(), {title}, false);
  int exitCode = -1;
  std::vector<ProbedLine> lines;
  if (!probe.Wait(60000, exitCode) || exitCode != 0) return lines;
  std::istringstream output(probe.Output());
  std::string line;
  while (std::getline(output, line)) {
    std::istringstream fields(line);
    ProbedLine probed;
    if (!(fields >> probed.kind >> probed.name >> probed.id >> probed.left >> probed.top >> probed.right >>
          probed.bottom))
      continue;
    if (probed.kind != "control" && probed.kind != "item") continue;
    std::getline(fields, probed.text);
    if (!probed.text.empty() && probed.text[0] == ' ') probed.text.erase(0, 1);
    if (!probed.text.empty() && probed.text.back() == '\r') probed.text.pop_back();
    lines.push_back(std::move(probed));
  }
  return lines;
}
