// A launcher folder, a game folder and a current directory elsewhere, for tests
// that open the real window.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "launcher/qt/Form1.h"
#include "launcher/tests/LauncherTestSupport.h"

class QWindow;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the launcher over launcherFolder, with recorded message boxes unless
  // realMessages is set, and shows it.
  std::unique_ptr<Form1> Start(bool realMessages = false);
  // Morvic.ini naming the game folder, so the window starts on it.
  void SaveGameFolder(const std::string& line);
  std::string GamePath() const { return game.path().toStdString() + "/"; }

  QTemporaryDir launcherFolder;
  QTemporaryDir game;
  QTemporaryDir elsewhere;
  // The user's state folder ($XDG_STATE_HOME) while the test runs: never the real one.
  QTemporaryDir userState;
  MessageLog log;
  std::unique_ptr<CurrentFolder> current;

 private:
  QByteArray savedState;
  bool hadState = false;
};

// Runs action once a visible top-level widget of type T shows up, from the event
// loop of whatever is waiting (a modal dialog, a picker).
template <typename T>
void WhenShown(std::function<void(T*)> action);
void WhenShownWidget(const std::function<bool(QWidget*)>& wanted,
                     const std::function<void(QWidget*)>& action);

template <typename T>
void WhenShown(std::function<void(T*)> action) {
  WhenShownWidget([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                  [action](QWidget* w) { action(qobject_cast<T*>(w)); });
}

// A click that goes through the window system, so a window blocked by a modal
// dialog does not get it.
void ClickThroughWindow(QWidget* box);
