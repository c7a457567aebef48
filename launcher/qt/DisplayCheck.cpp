#include "launcher/qt/DisplayCheck.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Qt's message handler takes no context of its own: what it holds back lives here
// from CatchDisplayFailure to ReleaseDisplayFailure only.
struct StartupMessages {
  std::vector<std::string> held;
  std::string reason;  // the platform's own words on why it could not connect
};
StartupMessages startup;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const std::string text = message.toStdString();
  const bool platform = context.category && std::strncmp(context.category, "qt.qpa", 6) == 0;
  if (type == QtFatalMsg) {
    const char* display = Environment("DISPLAY");
    std::string line = "MorvicGUI: cannot open the display";
    if (display) line += std::string(" ") + display;
    if (!startup.reason.empty()) line += ": " + startup.reason;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::_Exit(1);
  }
  if (platform && startup.reason.empty()) startup.reason = text;
  startup.held.push_back(context.category && std::strcmp(context.category, "default") != 0
                             ? std::string(context.category) + ": " + text
                             : text);
}

}  // namespace

bool DisplayNamed(std::string& problem) {
  if (Environment("QT_QPA_PLATFORM") || Environment("DISPLAY") || Environment("WAYLAND_DISPLAY")) return true;
  problem = "no display: DISPLAY is not set";
  return false;
}

void CatchDisplayFailure() { qInstallMessageHandler(HoldStartupMessage); }

void ReleaseDisplayFailure() {
  qInstallMessageHandler(nullptr);
  for (const std::string& text : startup.held) std::fprintf(stderr, "%s\n", text.c_str());
  startup = StartupMessages();
}
