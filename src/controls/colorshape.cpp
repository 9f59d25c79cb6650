#include "controls/colorshape.h"

#include <QMouseEvent>
#include <QPainter>

TColorShape::TColorShape(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TColorShape::SetBrush(TColor color)
{
    m_brush = color;
    update();
}

void TColorShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(m_brush, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorShape::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit LeftButtonReleased();
}
