#include "launcher/qt/FolderPicker.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include "gamedata/GameFiles.h"

QString ShowFolderDialog(const QString& root, QFileDialog::Options options, QWidget* owner,
                         const QString& title, const QString& start) {
  QFileDialog dialog(owner, title, start.isEmpty() ? root : start);
  dialog.setObjectName("folderDialog");
  dialog.setFileMode(QFileDialog::Directory);
  // The non-native dialog behaves the same on every desktop and can be driven in tests.
  dialog.setOptions(options | QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::NonModal);
  // Closing the launcher while the picker is open still ends the program.
  dialog.setAttribute(Qt::WA_QuitOnClose, false);

  // exec() would make the dialog modal; a local loop keeps the caller's flow
  // synchronous while every window keeps taking input.
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  dialog.show();
  loop.exec();

  if (dialog.result() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return {};
  const QFileInfo info(chosen.first());
  if (!info.isDir()) return {};
  return QDir::cleanPath(info.absoluteFilePath());
}

QString ChooseDataFolder(const QString& current, const FolderDialog& dialog) {
  const QString chosen = dialog(QDir::rootPath(), QFileDialog::ShowDirsOnly, nullptr,
                                QString(kFolderDialogTitle), ExistingFolder(current));
  return chosen.isEmpty() ? current : chosen;
}

QString ExistingFolder(const QString& pathText) {
  if (pathText.isEmpty()) return {};
  GameFiles files;
  const QFileInfo folder(QString::fromStdString(files.NativePath(pathText.toStdString())));
  return folder.isDir() ? QDir::cleanPath(folder.absoluteFilePath()) : QString();
}
