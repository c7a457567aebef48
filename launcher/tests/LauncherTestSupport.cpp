#include "launcher/tests/LauncherTestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <fstream>
#include <sstream>

#include "launcher/qt/FileList.h"

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
}

void MakeFolder(const QString& path) { QDir().mkpath(path); }

std::string ReadBytes(const QString& path) {
  std::ifstream file(path.toStdString(), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  std::ofstream file(path.toStdString(), std::ios::binary);
  file << bytes;
}

QStringList Items(const FileList* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->model()->index(i, 0).data().toString();
  return items;
}

std::vector<std::string> ToStd(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

Form1Hooks MessageLog::Hooks() {
  Form1Hooks hooks;
  hooks.messageBox = [this](QMessageBox::Icon icon, const QString& text) {
    messages.push_back({icon, text});
  };
  return hooks;
}

void InstallStandInViewer(const QString& launcherFolder, const QString& program) {
  const QString path = QDir(launcherFolder).filePath(program);
  WriteBytes(path,
             "#!/bin/sh\n"
             "out=\"$(dirname \"$0\")/ran-$(basename \"$0\")\"\n"
             "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args-$(basename \"$0\")\"\n"
             "{ pwd; cat torlund.arg; } > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

std::string WaitForRun(const QString& launcherFolder, const QString& program, int timeoutMs) {
  const QString record = QDir(launcherFolder).filePath("ran-" + program);
  if (!QTest::qWaitFor([&] { return QFileInfo::exists(record); }, timeoutMs)) return "";
  return ReadBytes(record);
}

CurrentFolder::CurrentFolder(const QString& path) : previous(QDir::currentPath()) {
  QDir::setCurrent(path);
}

CurrentFolder::~CurrentFolder() { QDir::setCurrent(previous); }

void ClickBox(QWidget* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void DoubleClickRow(FileList* list, int row) {
  const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
