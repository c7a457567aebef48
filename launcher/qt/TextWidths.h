// The width Qt's text layout gives a line of plain ASCII text in one font, worked
// out from the widths of its characters and of their pairs instead of laying the
// text out: a few hundred times cheaper, so a list of a million paths can know its
// widest item. Laid out, a line is as wide as its glyphs' advances, kerned pair by
// pair, plus the ink of its last glyph past its advance (the last glyph may be a
// ligature of the last characters, so that is taken from the last three laid out
// alone). A rule that spans three characters (a ligature, kerning against one) is
// found by laying out that triple once, and text that holds one is left to the
// real layout.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class TextWidths {
 public:
  explicit TextWidths(const QFont& font);

  // The natural width of text laid out on one line in the font; nothing for text
  // this cannot tell: a character outside printable ASCII, or a triple that does
  // not lay out as its pairs do.
  std::optional<qreal> Width(const QString& text);

 private:
  static constexpr int kFirst = 0x20, kCount = 0x7f - 0x20;  // printable ASCII

  qreal Pair(int a, int b);
  bool Local(int a, int b, int c);
  qreal Ending(int a, int b, int c);
  // The natural width of text through a real layout.
  qreal LaidOut(const QString& text) const;

  QFont font;
  QFontMetricsF metrics;
  std::array<qreal, kCount> advances;
  std::vector<qreal> pairs;      // kerning of each pair, NaN until laid out
  std::vector<int8_t> triples;   // 0 not tried, 1 laid out as its pairs, -1 not
  std::unordered_map<int, qreal> endings;  // ink past the advances of a line ending in a triple
};
