/*
 * Paints the program's icon with QPainter at any square size, each coordinate a fraction of the
 * side, so every size is the same drawing scaled. ProgramIcon puts six sizes into one QIcon.
 */
#include "shell/ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace mf {

QPixmap ProgramPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // A qreal side keeps the fractions of it from being truncated to whole pixels.
  const qreal s = size;

  // A rounded tile in deep teal ...
  QLinearGradient tile(0, 0, 0, s);
  tile.setColorAt(0, QColor(0x1f, 0x8a, 0x9e));
  tile.setColorAt(1, QColor(0x10, 0x4e, 0x6b));
  painter.setPen(Qt::NoPen);
  painter.setBrush(tile);
  // The margin is 4% on each side and the corner radius is 20%: at 32 px the tile is 29.44 px
  // square, placed at 1.28.
  painter.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);

  // ... with a fin that doubles as a play sign: conversion starts here.
  QPainterPath fin;
  fin.moveTo(s * 0.34, s * 0.24);
  fin.cubicTo(s * 0.56, s * 0.30, s * 0.72, s * 0.40, s * 0.78, s * 0.50);
  fin.cubicTo(s * 0.72, s * 0.60, s * 0.56, s * 0.70, s * 0.34, s * 0.76);
  // The third curve ends at the first point, which closes the fin's outline.
  fin.cubicTo(s * 0.40, s * 0.60, s * 0.40, s * 0.40, s * 0.34, s * 0.24);
  painter.setBrush(QColor(0xf4, 0xfb, 0xfc));
  painter.drawPath(fin);
  painter.setBrush(QColor(0xff, 0xb3, 0x47));
  // Drawn after the fin, so the small disc sits on top of it at the centre.
  painter.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.06, s * 0.06);
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(ProgramPixmap(size));
  return icon;
}

}  // namespace mf
