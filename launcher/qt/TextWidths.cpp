/*
 * Adds up cached measurements to get a line's width, and lays text out for real only for short
 * text and for the ending of a triple not met before. Width walks the characters once, asking Pair
 * and Local about each new neighbour, and adds Ending for the last three. The caches fill on
 * demand and hold for the one font given at construction.
 */
#include "launcher/qt/TextWidths.h"

#include <QTextLayout>
#include <cmath>
#include <limits>

namespace {

QString Text(std::initializer_list<int> characters, int first) {
  QString text;
  for (int c : characters) text += QChar(first + c);
  return text;
}

}  // namespace

TextWidths::TextWidths(const QFont& fontIn)
    : font(fontIn), metrics(fontIn), pairs(kCount * kCount, std::numeric_limits<qreal>::quiet_NaN()) {
  for (int i = 0; i < kCount; ++i) advances[i] = metrics.horizontalAdvance(QChar(kFirst + i));
}

qreal TextWidths::LaidOut(const QString& text) const {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // Qt's layout counts in 64ths of a pixel held in an int, so INT_MAX itself would not fit;
  // 8388607 pixels does.
  line.setLineWidth(std::numeric_limits<int>::max() / 256);
  layout.endLayout();
  return line.naturalTextWidth();
}

qreal TextWidths::Pair(int a, int b) {
  // The slot for a pair is a * 95 + b: "AV" is 33 and 54, so slot 3189.
  qreal& kerning = pairs[static_cast<size_t>(a * kCount + b)];
  if (std::isnan(kerning)) kerning = metrics.horizontalAdvance(Text({a, b}, kFirst)) - advances[a] - advances[b];
  return kerning;
}

bool TextWidths::Local(int a, int b, int c) {
  if (triples.empty()) triples.assign(static_cast<size_t>(kCount) * kCount * kCount, 0);
  int8_t& state = triples[(static_cast<size_t>(a) * kCount + b) * kCount + c];
  if (state == 0) {
    const qreal alone = metrics.horizontalAdvance(Text({a, b, c}, kFirst));
    // With advances 6, 6 and 3 and kernings -0.5 and 0, the triple must measure exactly 14.5; any
    // other width marks it -1.
    state = alone == advances[a] + advances[b] + advances[c] + Pair(a, b) + Pair(b, c) ? 1 : -1;
  }
  return state > 0;
}

qreal TextWidths::Ending(int a, int b, int c) {
  const int key = (a * kCount + b) * kCount + c;
  auto known = endings.find(key);
  if (known == endings.end()) {
    const QString text = Text({a, b, c}, kFirst);
    known = endings.emplace(key, LaidOut(text) - metrics.horizontalAdvance(text)).first;
  }
  return known->second;
}

std::optional<qreal> TextWidths::Width(const QString& text) {
  for (QChar character : text)
    if (character.unicode() < kFirst || character.unicode() >= kFirst + kCount) return std::nullopt;
  if (text.size() < 3) return LaidOut(text);
  // Widths come in 64ths of a pixel, so the sum is exact in a double.
  qreal width = 0;
  int before = -1, last = -1;
  for (QChar character : text) {
    const int c = character.unicode() - kFirst;
    width += advances[c];
    if (last >= 0) width += Pair(last, c);
    if (before >= 0 && !Local(before, last, c)) return std::nullopt;
    before = last;
    last = c;
  }
  const qsizetype end = text.size();
  // The loop keeps only the last two characters, so the third from the end is read from the text
  // again; the size check above ensures it exists.
  return width + Ending(text[end - 3].unicode() - kFirst, before, last);
}
