#include "launcher/qt/LauncherIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace {

// A tilted green ground tile with a small brown house on it, kept to a few flat
// colours so it reads at 16 x 16 as well as at 32 x 32.
QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, size >= 32);
  painter.scale(size / 32.0, size / 32.0);

  const QPolygonF ground({{16, 12}, {31, 20}, {16, 28}, {1, 20}});
  painter.setPen(QPen(QColor(0, 64, 0), 1));
  painter.setBrush(QColor(0, 160, 0));
  painter.drawPolygon(ground);

  painter.setPen(QPen(QColor(64, 32, 0), 1));
  painter.setBrush(QColor(160, 96, 32));
  painter.drawRect(QRectF(11, 11, 10, 9));
  painter.setBrush(QColor(192, 0, 0));
  painter.drawPolygon(QPolygonF({{9, 11}, {16, 4}, {23, 11}}));
  painter.setBrush(QColor(255, 255, 128));
  painter.drawRect(QRectF(14.5, 14, 3, 6));
  return pixmap;
}

}  // namespace

QIcon LauncherIcon() {
  QIcon icon;
  icon.addPixmap(DrawIcon(32));
  icon.addPixmap(DrawIcon(16));
  return icon;
}

QPixmap LauncherIconPicture(int size) { return DrawIcon(size); }
