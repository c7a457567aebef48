// MorvicGUI: the launcher. Lists the game's world, ground and model files and
// starts a viewer on the one the user double-clicks.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "launcher/CommandLine.h"
#include "launcher/qt/DisplayCheck.h"
#include "launcher/qt/Form1.h"

int main(int argc, char** argv) {
  // Help and the display come first: neither needs Qt, and Qt needs the display.
  if (AsksForHelp(std::vector<std::string>(argv + 1, argv + argc))) {
    std::fputs(kLauncherUsage, stdout);
    return 0;
  }
  std::string problem;
  if (!DisplayNamed(problem)) {
    std::fprintf(stderr, "MorvicGUI: %s\n", problem.c_str());
    return 1;
  }

  CatchDisplayFailure();
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  ReleaseDisplayFailure();
  QApplication::setApplicationName(kLauncherTitle);

  const LauncherArguments arguments =
      ParseLauncherArguments(std::vector<std::string>(argv + 1, argv + argc), QDir::currentPath().toStdString());
  if (!arguments.error.empty()) {
    std::fprintf(stderr, "MorvicGUI: %s\n%s", arguments.error.c_str(), kLauncherUsage);
    return 2;
  }

  std::optional<QString> gameFolder;
  if (arguments.gameFolder) gameFolder = QString::fromStdString(*arguments.gameFolder);
  Form1Hooks hooks;
  // End-to-end tests follow the listing from outside: "listed N" on standard output.
  if (!qEnvironmentVariableIsEmpty("MORVIC_GUI_REPORT_LISTED")) {
    hooks.listed = [](int items) {
      std::printf("listed %d\n", items);
      std::fflush(stdout);
    };
  }
  Form1 form(QCoreApplication::applicationDirPath(), std::move(hooks), gameFolder);
  form.show();
  return app.exec();
}
