// Renders the launcher window, with a small made-up game folder listed, into a
// PNG for the documentation. `ninja launcher_docs_screenshot` runs it on Qt's
// offscreen platform and writes docs/launcher.png.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "launcher/qt/FileList.h"
#include "launcher/qt/Form1.h"

namespace {

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: launcher_screenshot OUTPUT.png\n");
    return 2;
  }
  QTemporaryDir launcherFolder;
  QTemporaryDir game;
  for (const char* name : {"data/prontera.rsw", "data/geffen.rsw", "data/morocc.rsw",
                           "data/payon.rsw", "data/prontera.gnd", "data/model/tree.rsm",
                           "data/model/house/church.rsm"})
    Touch(game.filePath(name));

  Form1 form(launcherFolder.path());
  form.findChild<QLineEdit*>("txtPath")->setText(game.path() + "/");
  form.findChild<QCheckBox*>("Check3")->setChecked(true);
  form.RefreshList();
  form.findChild<FileList*>("List1")->SelectRow(0);
  form.show();
  QApplication::processEvents();
  // The temporary folder's name means nothing to a reader: show a typical one.
  form.findChild<QLineEdit*>("txtPath")->setText("/home/player/RagnarokOnline/");
  form.findChild<QLineEdit*>("txtPath")->setCursorPosition(0);

  const QPixmap picture = form.grab();
  if (!picture.save(argv[1], "PNG")) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  form.hide();
  return 0;
}
