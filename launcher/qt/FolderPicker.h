// The folder picker behind the Browse button.
#pragma once

#include <QFileDialog>
#include <QString>
#include <functional>

class QWidget;

inline constexpr const char* kFolderDialogTitle = "Select Folder";

// Shows a folder picker rooted at root, opened at start when that is given, and
// returns the chosen folder without a final separator (the root "/" keeps its
// own), or "" when the user cancels. Only existing folders can be chosen. The
// picker runs its own event loop and is not modal: with no owner, every other
// window stays usable while it is open.
QString ShowFolderDialog(const QString& root, QFileDialog::Options options, QWidget* owner,
                         const QString& title, const QString& start = QString());

using FolderDialog = std::function<QString(const QString& root, QFileDialog::Options options,
                                           QWidget* owner, const QString& title,
                                           const QString& start)>;

// The picker as Browse uses it: the whole file system, folders only, no owner,
// "Select Folder", opened at the folder the path box names when it exists.
// Returns the chosen folder, or current when the user cancels.
QString ChooseDataFolder(const QString& current, const FolderDialog& dialog = ShowFolderDialog);

// The folder a path box text names on this disk (a Windows path through the Wine
// prefix), or "" when there is no such folder.
QString ExistingFolder(const QString& pathText);
