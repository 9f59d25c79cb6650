#include "calendar/grid/markbar.h"

#include "controls/colors.h"

#include <QPainter>

void DrawMarkBar(QPainter &painter, const QRectF &bar, const QColor &fill, const QColor &strip)
{
    painter.fillRect(bar, fill);
    const QColor edge = EdgeColor(fill, strip);
    if (edge == fill.toRgb())
        return;
    const qreal height = bar.height() / 3;
    painter.fillRect(QRectF(bar.left(), bar.bottom() - height, bar.width(), height), edge);
}
