// The launcher's list of found files: a QListWidget whose rows all have the size
// of its largest item. A list of rows sized one by one lays out every item's text
// again each time it changes, so filling it from a running search of a large
// archive never ends; rows of one size are laid out by arithmetic. Each item is
// measured once, as it is added (plain ASCII text through TextWidths, any other by
// the list's own delegate), so the rows, the scrolling and every text are what a
// list sizing each row itself shows when its items are alike in height.
#pragma once

#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "launcher/qt/TextWidths.h"

class FileList : public QListWidget {
 public:
  explicit FileList(QWidget* parent);

  // Adds items at the end, in one insertion.
  void Append(const std::vector<std::string>& items);

  // Emptied by clear() or otherwise, the list forgets its widest item. (Overrides, not
  // connections: the base's destructor empties the model after this part is gone.)
  void reset() override;

 protected:
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void changeEvent(QEvent* event) override;

 private:
  class RowDelegate;

  // Takes the sizes of the rows first to last into the common row size.
  void Measure(int first, int last);
  void ForgetSizes();

  RowDelegate* delegate;
  std::optional<TextWidths> widths;
  QSize rowSize;
  // A plain ASCII row is its text's width and this much, and this tall; -1 until one is measured.
  int asciiMargin = -1;
  int asciiHeight = -1;
};
