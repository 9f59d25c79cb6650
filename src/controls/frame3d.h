#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Draws width rings of a 3D frame just inside rect, topLeft on the top and
// left edges, bottomRight on the bottom and right ones, and returns the
// rectangle left inside the frame.
QRect DrawFrame3D(QPainter &painter, QRect rect, const QColor &topLeft, const QColor &bottomRight, int width);
