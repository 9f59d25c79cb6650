#include "controls/frame3d.h"

#include <QPainter>

QRect DrawFrame3D(QPainter &painter, QRect rect, const QColor &topLeft, const QColor &bottomRight, int width)
{
    for (int ring = 0; ring < width && rect.width() > 0 && rect.height() > 0; ++ring) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}
