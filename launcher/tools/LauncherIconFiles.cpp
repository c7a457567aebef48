// Writes the launcher's icon as the PNG files of a desktop icon theme, for the
// package's desktop entry: FOLDER/<size>x<size>/apps/morvic.png. Run on Qt's
// offscreen platform at build time.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "launcher/qt/LauncherIcon.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: launcher_icon_files FOLDER\n");
    return 2;
  }
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    const QString file = folder + "/morvic.png";
    if (!QDir().mkpath(folder) || !LauncherIconPicture(size).save(file, "PNG")) {
      std::fprintf(stderr, "could not write %s\n", file.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
