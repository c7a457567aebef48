#include "launcher/ViewerLaunch.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "launcher/LauncherFiles.h"

bool LaunchViewer(const QString& launcherFolder, const QString& gameFolderText,
                  const QString& item, const QString& program, bool gameLook, QString& error) {
  const QString programPath = QDir(launcherFolder).absoluteFilePath(program);
  const QFileInfo programInfo(programPath);
  if (!programInfo.exists()) {
    error = QString("The viewer program %1 was not found.").arg(programPath);
    return false;
  }
  if (!programInfo.isFile() || !programInfo.isExecutable()) {
    error = QString("The viewer program %1 cannot be run: it is not an executable file.")
                .arg(programPath);
    return false;
  }

  const std::string argumentPath =
      LauncherFile(launcherFolder.toStdString(), kArgumentFileName);
  std::string reason;
  if (!WriteArgumentFile(argumentPath, gameFolderText.toStdString(), item.toStdString(), reason)) {
    error = QString("Could not write %1: %2")
                .arg(QString::fromStdString(argumentPath), QString::fromStdString(reason));
    return false;
  }

  // The viewer reads torlund.arg from the directory it inherits.
  if (!QDir::setCurrent(launcherFolder)) {
    error = QString("Could not make %1 the current folder.").arg(launcherFolder);
    return false;
  }

  QProcess process;
  process.setProgram(programPath);
  process.setWorkingDirectory(launcherFolder);
  if (gameLook) process.setArguments({kGameLookOption});
  if (!process.startDetached()) {
    error = QString("Could not start %1: %2").arg(programPath, process.errorString());
    return false;
  }
  return true;
}
