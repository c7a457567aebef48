#include "launcher/tests/LauncherFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

void LauncherTest::SetUp() {
  ASSERT_TRUE(launcherFolder.isValid() && game.isValid() && elsewhere.isValid() && userState.isValid());
  current = std::make_unique<CurrentFolder>(elsewhere.path());
  hadState = qEnvironmentVariableIsSet("XDG_STATE_HOME");
  savedState = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", userState.path().toLocal8Bit());
}

void LauncherTest::TearDown() {
  if (hadState) qputenv("XDG_STATE_HOME", savedState);
  else qunsetenv("XDG_STATE_HOME");
}

std::unique_ptr<Form1> LauncherTest::Start(bool realMessages) {
  auto form = std::make_unique<Form1>(launcherFolder.path(), realMessages ? Form1Hooks{} : log.Hooks());
  form->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  return form;
}

void LauncherTest::SaveGameFolder(const std::string& line) {
  WriteBytes(launcherFolder.filePath("Morvic.ini"), line + "\r\n");
}

void WhenShownWidget(const std::function<bool(QWidget*)>& wanted,
                     const std::function<void(QWidget*)>& action) {
  auto* poll = new QTimer(qApp);  // owned by the application, deleted once it fired
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, wanted, action] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && wanted(window)) {
        poll->stop();
        poll->deleteLater();
        action(window);
        return;
      }
    }
  });
  poll->start();
}

void ClickThroughWindow(QWidget* box) {
  QWidget* top = box->window();
  const QPoint at = box->mapTo(top, QPoint(6, box->height() / 2));
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}
