#include "launcher/qt/FileList.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <cmath>

// The rows of a ListedFiles: their texts, nothing else. The rows the view knows
// of change only between the model's own notices, after the files are in.
class FileList::Model : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows) return QVariant();
    return Text(static_cast<size_t>(index.row()));
  }
  QString Text(size_t row) const {
    const std::string_view text = listed.Text(row);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }

  // The rows the last Add made, told to the view.
  void ShowAdded() {
    const int now = static_cast<int>(listed.Rows());
    if (now == rows) return;
    beginInsertRows(QModelIndex(), rows, now - 1);
    rows = now;
    endInsertRows();
  }
  void Clear() {
    beginResetModel();
    listed.Clear();
    rows = 0;
    endResetModel();
  }
  void SetFilter(const std::string& text) {
    beginResetModel();
    listed.SetFilter(text);
    rows = static_cast<int>(listed.Rows());
    endResetModel();
  }

  ListedFiles listed;

 private:
  int rows = 0;
};

// Every row the common size; a row's own size as the style gives it on request.
class FileList::RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return rowSize.isValid() ? rowSize : QStyledItemDelegate::sizeHint(option, index);
  }
  // The size the delegate gives a row of this text: the style's, from an option
  // filled as the delegate fills it for an item that holds a text alone.
  QSize OwnSize(const QStyleOptionViewItem& option, const QString& text, const QWidget* widget) const {
    QStyleOptionViewItem item = option;
    item.features |= QStyleOptionViewItem::HasDisplay;
    item.text = text;
    QStyle* style = widget ? widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
  }

  QSize rowSize;
};

FileList::FileList(QWidget* parent)
    : QListView(parent), files(new Model(this)), delegate(new RowDelegate(this)) {
  setModel(files);
  setItemDelegate(delegate);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

FileList::~FileList() = default;

void FileList::Append(const std::vector<FoundFile>& added) {
  if (added.empty()) return;
  const size_t first = files->listed.Found();
  files->listed.Add(added);
  // Measured before the view hears of the rows, so it lays them out at their size once.
  sizes.resize(files->listed.Found());
  Measure(first, files->listed.Found() - 1);
  files->ShowAdded();
}

void FileList::Clear() {
  files->Clear();
  ForgetSizes();
}

void FileList::SetFilter(const QString& text) {
  const std::string wanted = text.toStdString();
  if (files->listed.FiltersAs(wanted)) return;
  const std::optional<int> selected = SelectedRow();
  const size_t found = selected ? files->listed.FoundIndex(static_cast<size_t>(*selected)) : 0;
  files->SetFilter(wanted);
  RowSizeOfShown();
  if (!selected) return;
  if (const std::optional<size_t> row = files->listed.RowOf(found)) {
    SelectRow(static_cast<int>(*row));
    scrollTo(model()->index(static_cast<int>(*row), 0));
  }
}

int FileList::count() const { return static_cast<int>(files->listed.Rows()); }

QString FileList::Text(int row) const {
  if (row < 0 || row >= count()) return QString();
  return files->Text(static_cast<size_t>(row));
}

std::string FileList::Item(int row) const {
  if (row < 0 || row >= count()) return std::string();
  return files->listed.Item(static_cast<size_t>(row));
}

std::optional<int> FileList::SelectedRow() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return std::nullopt;
  return selected.first().row();
}

void FileList::SelectRow(int row) {
  if (row < 0 || row >= count()) {
    selectionModel()->clearSelection();
    return;
  }
  setCurrentIndex(model()->index(row, 0));
}

void FileList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedRow()) {
    emit launchRequested();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void FileList::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
  const size_t found = files->listed.Found();
  ForgetSizes();
  sizes.resize(found);
  if (found > 0) Measure(0, found - 1);
}

void FileList::ForgetSizes() {
  widths.reset();
  sizes.clear();
  rowSize = QSize();
  delegate->rowSize = QSize();
  asciiMargin = asciiHeight = -1;
}

void FileList::Measure(size_t first, size_t last) {
  if (!widths) widths.emplace(font());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const ListedFiles& listed = files->listed;
  for (size_t found = first; found <= last; ++found) {
    const std::string_view bytes = listed.FoundText(found);
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::optional<qreal> width = widths->Width(text);
    if (width && asciiMargin >= 0) {
      sizes[found] = QSize(static_cast<int>(std::ceil(*width)) + asciiMargin, asciiHeight);
      continue;
    }
    const QSize own = delegate->OwnSize(option, text, this);
    if (width) {
      // The style's margins around the text, found on the first plain row.
      asciiMargin = own.width() - static_cast<int>(std::ceil(*width));
      asciiHeight = own.height();
    }
    sizes[found] = own;
  }
  // Only the rows shown count.
  QSize size = rowSize;
  if (!listed.Filtered()) {
    for (size_t found = first; found <= last; ++found) size = size.expandedTo(sizes[found]);
  } else {
    for (size_t row = listed.Rows(); row-- > 0 && listed.FoundIndex(row) >= first;)
      size = size.expandedTo(sizes[listed.FoundIndex(row)]);
  }
  TakeRowSize(size);
}

void FileList::RowSizeOfShown() {
  const ListedFiles& listed = files->listed;
  QSize size;
  for (size_t row = 0; row < listed.Rows(); ++row) size = size.expandedTo(sizes[listed.FoundIndex(row)]);
  rowSize = QSize();
  TakeRowSize(size);
}

void FileList::TakeRowSize(QSize size) {
  if (size == rowSize) return;
  rowSize = delegate->rowSize = size;
  scheduleDelayedItemsLayout();
}
