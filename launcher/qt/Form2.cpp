/*
 * Builds the About window at a fixed size, with a scrolling read-only text above an OK button, all
 * laid out in twips scaled by the screen's DPI. Everything is set up once in the constructor; both
 * widgets are children of the dialog, so Qt deletes them with it.
 */
#include "launcher/qt/Form2.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "launcher/AboutText.h"
#include "launcher/qt/Twips.h"

Form2::Form2(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("Form2");
  setWindowTitle("About");
  const int dx = logicalDpiX();
  const int dy = logicalDpiY();
  setFixedSize(Twips(4470, dx), Twips(2850, dy));

  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(TwipsRect(0, 0, 4455, 2295, dx, dy));
  Text1->setReadOnly(true);
  // Comes after setReadOnly, which sets these flags itself; the keyboard flag lets the text be
  // selected with keys as well.
  Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The widget keeps lines with plain line feeds; the text itself has CR LF.
  Text1->setPlainText(QString::fromStdString(AboutText()).replace("\r\n", "\n"));

  Command1 = new QPushButton("OK", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(TwipsRect(1680, 2400, 1215, 375, dx, dy));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  setTabOrder(Command1, Text1);
  Command1->setFocus();
}
