// The launcher's list of found files: a list view over the files a refresh found
// (ListedFiles), showing the rows its filter lets through, every row the size of
// the largest row shown. A list whose rows are sized one by one lays out every
// item's text again each time it changes, so filling it from a running search of a
// large archive never ends; rows of one size are laid out by arithmetic, and the
// filter narrows a million files without a widget made or dropped for each. Each
// file is measured once, as it is added (plain ASCII text through TextWidths, any
// other by the style, as the view's own delegate measures it), so the rows, the
// scrolling and every text are what a list sizing each row itself shows when its
// items are alike in height.
#pragma once

#include <QListView>
#include <optional>
#include <string>
#include <vector>

#include "launcher/FoundFile.h"
#include "launcher/ListedFiles.h"
#include "launcher/qt/TextWidths.h"

class FileList : public QListView {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent);
  ~FileList() override;

  // Adds files at the end, in one insertion of the rows the filter lets through.
  void Append(const std::vector<FoundFile>& files);
  // Forgets every file; the filter stays.
  void Clear();
  // Shows only the files whose shown names contain text, in any case; empty shows all.
  // A selected file that stays is still selected.
  void SetFilter(const QString& text);

  // The rows shown, a row's text and the item it launches.
  int count() const;
  QString Text(int row) const;
  std::string Item(int row) const;
  // The selected row, when one is.
  std::optional<int> SelectedRow() const;
  // Selects a row and makes it current (-1 selects none).
  void SelectRow(int row);

 signals:
  // Enter or Return on the list with a row selected.
  void launchRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class Model;
  class RowDelegate;

  // Measures found files first to last into sizes, and takes the rows' common size.
  void Measure(size_t first, size_t last);
  void TakeRowSize(QSize size);
  // The common size again from the rows shown now.
  void RowSizeOfShown();
  void ForgetSizes();

  Model* files;
  RowDelegate* delegate;
  std::optional<TextWidths> widths;
  std::vector<QSize> sizes;  // each found file's own row size
  QSize rowSize;
  // A plain ASCII row is its text's width and this much, and this tall; -1 until one is measured.
  int asciiMargin = -1;
  int asciiHeight = -1;
};
