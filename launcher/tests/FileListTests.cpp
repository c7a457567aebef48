// The file list lays out rows of one size, measured once per item: it must show
// what a list sizing every row by its own text shows, for texts whose width is
// worked out (kerned pairs, ligatures, a last glyph's overhang) and for texts
// left to the delegate (Korean, other non-ASCII), filtered or not.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include "launcher/qt/FileList.h"
#include "launcher/tests/LauncherTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Sets of items whose widest one shows a way of measuring a text wrong.
const struct {
  const char* what;
  Texts texts;
} kCases[] = {
    {"kerned pairs", {"data/x.rsw", "data/AVATAR.rsw", "data/model/To Va/WAVY.rsm"}},
    {"ligatures", {"data/x.rsw", "data/model/office/staff/ffl.rsm", "data/model/ffi"}},
    {"the last glyph's ink past its advance", {"data/x.rsw", "data/model/staff"}},
    {"Korean and other non-ASCII", {"data/x.rsw", "data/model/마을/집.rsm", "data/model/caf\xC3\xA9/t\xC3\xAAte.rsm"}},
    {"wider than the list", {"data/model/a folder name that is a lot wider than the list itself/Wave.rsm", "data/x.rsw"}},
};

// Every row's place and size, and how far the list scrolls.
struct Layout {
  std::vector<QRect> rows;
  int horizontalRange = 0;
  int verticalRange = 0;
  bool operator==(const Layout& other) const {
    return rows == other.rows && horizontalRange == other.horizontalRange && verticalRange == other.verticalRange;
  }
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << "range " << layout.horizontalRange << " x " << layout.verticalRange << ", rows";
  for (const QRect& row : layout.rows) *out << " (" << row.x() << "," << row.y() << " " << row.width() << "x" << row.height() << ")";
}

Layout LaidOut(QListView& list) {
  list.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
  QCoreApplication::processEvents();
  Layout layout;
  for (int row = 0; row < list.model()->rowCount(); ++row) layout.rows.push_back(list.visualRect(list.model()->index(row, 0)));
  layout.horizontalRange = list.horizontalScrollBar()->maximum();
  layout.verticalRange = list.verticalScrollBar()->maximum();
  return layout;
}

// A list sizing each row itself, as the launcher's list did.
Layout PlainLayout(const Texts& texts, const QFont& font) {
  QListWidget plain;
  plain.setFont(font);
  plain.resize(360, 134);
  for (const std::string& text : texts) plain.addItem(QString::fromStdString(text));
  return LaidOut(plain);
}

std::vector<FoundFile> Found(const Texts& texts) {
  std::vector<FoundFile> files;
  for (const std::string& text : texts) files.push_back({text, ""});
  return files;
}

}  // namespace

TEST(FileList, RowsAndScrollingAsAListSizingEachRow) {
  for (qreal points : {9.0, 7.5, 12.0}) {
    QFont font;
    font.setPointSizeF(points);
    Texts all;
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(points) + " points");
      FileList list(nullptr);
      list.setFont(font);
      list.resize(360, 134);
      list.Append(Found(c.texts));
      EXPECT_EQ(LaidOut(list), PlainLayout(c.texts, font));
      all.insert(all.end(), c.texts.begin(), c.texts.end());
    }

    // In batches, each widening every row; emptied, as narrow as its new items;
    // a new font measures them again.
    SCOPED_TRACE(points);
    FileList list(nullptr);
    list.setFont(font);
    list.resize(360, 134);
    for (const auto& c : kCases) list.Append(Found(c.texts));
    EXPECT_EQ(LaidOut(list), PlainLayout(all, font));
    EXPECT_EQ(ToStd(Items(&list)), all);
    // Filtered, as a list holding only the names that pass; cleared, as before.
    list.SetFilter("DATA/MODEL/");
    Texts models;
    for (const std::string& text : all)
      if (text.rfind("data/model/", 0) == 0) models.push_back(text);
    EXPECT_EQ(LaidOut(list), PlainLayout(models, font));
    list.SetFilter("x.rsw");
    EXPECT_EQ(LaidOut(list), PlainLayout(Texts(std::size(kCases), "data/x.rsw"), font));
    list.SetFilter("");
    EXPECT_EQ(LaidOut(list), PlainLayout(all, font));
    list.Clear();
    list.Append(Found({"data/x.rsw"}));
    EXPECT_EQ(LaidOut(list), PlainLayout({"data/x.rsw"}, font));
    font.setPointSizeF(points + 2);
    list.setFont(font);
    EXPECT_EQ(LaidOut(list), PlainLayout({"data/x.rsw"}, font));
  }
}

TEST(TextWidths, WhatItWorksOutIsTheTextLayoutsOwnWidth) {
  auto natural = [](const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.naturalTextWidth();
  };
  QStringList texts = {"office staff ffl ffi fj", "AVATAR To Va WAVY", "data/model/g01/f001/m0001001.rsm"};
  for (char16_t a = u' '; a <= u'~'; ++a) {
    texts << QString(QChar(a));
    QString run;
    for (char16_t b = u' '; b <= u'~'; ++b) run += QString(QChar(a)) + QChar(b) + QChar(a);
    for (int i = 0; i < run.size(); i += 37) texts << run.mid(i, 37);  // every length of ending
  }
  for (qreal points : {9.0, 7.5, 12.0}) {
    SCOPED_TRACE(points);
    QFont font;
    font.setPointSizeF(points);
    TextWidths widths(font);
    int workedOut = 0;
    for (const QString& text : texts) {
      const std::optional<qreal> width = widths.Width(text);
      if (!width) continue;
      ++workedOut;
      EXPECT_EQ(*width, natural(text, font)) << text.toStdString();
    }
    // Ligatures and what comes next to them are left to the layout; little else is.
    EXPECT_GT(workedOut, texts.size() * 9 / 10);
    EXPECT_TRUE(widths.Width("data/model/g01/f001/m0001001.rsm"));
    EXPECT_FALSE(widths.Width("data/model/마을"));
  }
}
