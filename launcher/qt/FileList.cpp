#include "launcher/qt/FileList.h"

#include <QEvent>
#include <QStyledItemDelegate>
#include <cmath>

// Every row the common size; a row's own size as the style gives it on request.
class FileList::RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return rowSize.isValid() ? rowSize : OwnSize(option, index);
  }
  QSize OwnSize(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index);
  }

  QSize rowSize;
};

FileList::FileList(QWidget* parent) : QListWidget(parent), delegate(new RowDelegate(this)) {
  setItemDelegate(delegate);
  setUniformItemSizes(true);
}

void FileList::reset() {
  QListWidget::reset();
  ForgetSizes();
}

void FileList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QListWidget::rowsAboutToBeRemoved(parent, start, end);
  if (start == 0 && end == count() - 1) ForgetSizes();
}

void FileList::Append(const std::vector<std::string>& items) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts.push_back(QString::fromStdString(item));
  const int first = count();
  addItems(texts);
  Measure(first, count() - 1);
}

void FileList::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
  ForgetSizes();
  Measure(0, count() - 1);
}

void FileList::ForgetSizes() {
  widths.reset();
  rowSize = QSize();
  delegate->rowSize = QSize();
  asciiMargin = asciiHeight = -1;
}

void FileList::Measure(int first, int last) {
  if (first > last) return;
  if (!widths) widths.emplace(font());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QSize size = rowSize;
  for (int row = first; row <= last; ++row) {
    const std::optional<qreal> width = widths->Width(item(row)->text());
    if (width && asciiMargin >= 0) {
      size = size.expandedTo(QSize(static_cast<int>(std::ceil(*width)) + asciiMargin, asciiHeight));
      continue;
    }
    const QSize own = delegate->OwnSize(option, model()->index(row, 0));
    if (width) {
      // The style's margins around the text, found on the first plain row.
      asciiMargin = own.width() - static_cast<int>(std::ceil(*width));
      asciiHeight = own.height();
    }
    size = size.expandedTo(own);
  }
  if (size == rowSize) return;
  rowSize = delegate->rowSize = size;
  scheduleDelayedItemsLayout();
}
