// Small helpers for the launcher's tests: folders of empty game files, the
// launcher's folder with stand-in viewers, and a recorder for message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "launcher/qt/Form1.h"

class FileList;

// Readable failures for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << "{ ";
  for (const QString& text : list) *out << '"' << text.toStdString() << "\" ";
  *out << "}";
}

// Creates an empty file, with the folders on its way.
void Touch(const QString& path);
// Creates a folder, with the folders on its way.
void MakeFolder(const QString& path);
std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);

// Items of a list, in order.
QStringList Items(const FileList* list);
std::vector<std::string> ToStd(const QStringList& list);

struct Message {
  QMessageBox::Icon icon;
  QString text;
};

// Records message boxes instead of showing them.
struct MessageLog {
  std::vector<Message> messages;
  Form1Hooks Hooks();
};

// A stand-in viewer: a script in the launcher folder that writes "ran-<program>"
// holding its working directory on the first line and then the bytes of the
// torlund.arg it found there, and "args-<program>" holding its arguments one per
// line (a single empty line for none), written before the record.
void InstallStandInViewer(const QString& launcherFolder, const QString& program);
// Waits for the stand-in's record; empty when it never came.
std::string WaitForRun(const QString& launcherFolder, const QString& program, int timeoutMs = 5000);

// Makes a folder current for the lifetime of the object.
class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& path);
  ~CurrentFolder();

 private:
  QString previous;
};

// A child widget by object name; fails the test when missing.
template <typename T>
T* Child(const QWidget& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << "no child named " << name;
  return child;
}

// Clicks a check box or option button near its indicator (a click in the middle
// of a stretched box can miss it).
void ClickBox(QWidget* box);
// Double-clicks the list item in the given row, as a user does.
void DoubleClickRow(FileList* list, int row);
