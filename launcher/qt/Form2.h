// The About box: a fixed text on requirements, data preparation and the viewer's keys.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class Form2 : public QDialog {
  Q_OBJECT

 public:
  explicit Form2(QWidget* owner);

 private:
  QPlainTextEdit* Text1;
  QPushButton* Command1;
};
