// The real launcher killed while it saves the game folder at close: held (by
// strace) just before the rename, with its new Morvic.ini written in full beside
// the old one, and killed there. The old Morvic.ini is what the next start reads.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/support/TempDir.h"
#include "tests/support/x11/XHarness.h"

namespace fs = std::filesystem;

namespace {

std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return folder + "/" + program;
  return "";
}

// The process started as program (its full path), from /proc; 0 when none runs.
pid_t RunningAs(const fs::path& program) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    std::ifstream file(entry.path() / "cmdline", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.substr(0, bytes.find('\0')) == program.string()) return static_cast<pid_t>(std::atoi(entry.path().filename().c_str()));
  }
  return 0;
}

// Gone, or a zombie nobody has reaped yet.
bool Ended(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t name = stat.rfind(')');
  return name == std::string::npos || name + 2 >= stat.size() || stat[name + 2] == 'Z' || stat[name + 2] == 'X';
}

// The launcher's file being saved beside Morvic.ini, or "".
std::string SavingFile(const TempDir& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Morvic.ini.", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp") return name;
  }
  return "";
}

}  // namespace

TEST(LauncherKilledWhileSaving, TheOldSettingsStay) {
  const std::string strace = OnPath("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
  XServer x;
  ASSERT_TRUE(x.Ready());
  TempDir launcher, game;
  fs::copy_file(BinPath("MorvicGUI"), launcher / "MorvicGUI");
  fs::permissions(launcher / "MorvicGUI", fs::perms::owner_all);
  // Spaces the launcher trims when it saves: the new file differs from the old.
  const std::string old = "  " + game.Path() + "/  \r\n";
  launcher.Write("Morvic.ini", old);

  Process gui(x, strace, launcher.Path(), {"QT_QPA_PLATFORM=xcb"},
              {"-f", "-qq", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
               "inject=rename,renameat,renameat2:delay_enter=60s", launcher / "MorvicGUI"});
  const Window form = x.FindWindow("Morvic GUI", 20000);
  ASSERT_NE(form, 0u) << gui.Output();
  x.CloseWindow(form);

  std::string saving;
  for (int waited = 0; waited < 20000 && saving.empty(); waited += 50) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    saving = SavingFile(launcher);
  }
  ASSERT_FALSE(saving.empty()) << gui.Output();
  // Held at the rename: the new bytes are whole and the old file untouched.
  EXPECT_EQ(launcher.Read(saving), game.Path() + "/\r\n");
  const pid_t pid = RunningAs(launcher / "MorvicGUI");
  ASSERT_GT(pid, 0);
  // The tracer too: it holds a killed tracee at its exit until it has slept out the delay.
  kill(pid, SIGKILL);
  kill(gui.Id(), SIGKILL);
  int exitCode = -1;
  ASSERT_TRUE(gui.Wait(20000, exitCode));
  for (int waited = 0; waited < 20000 && !Ended(pid); waited += 20)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(Ended(pid));
  EXPECT_EQ(launcher.Read("Morvic.ini"), old);
}
