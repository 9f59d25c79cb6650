#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Fills a mark bar with the user's colour. Where that colour stands out
// from the strip by less than 3:1, the contrast asked of graphics that
// carry meaning, the bar's lower third is an edge that does: the colour
// taken towards black or white, whichever is farther from the strip.
void DrawMarkBar(QPainter &painter, const QRectF &bar, const QColor &fill, const QColor &strip);
