#include "controls/colorshape.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A screen reader presents the colour box as the button it acts as, or as
// the picture of its button's colour.
QAccessibleInterface *ColorShapeAccessibleFactory(const QString &, QObject *object)
{
    if (auto *shape = qobject_cast<TColorShape *>(object))
        return new QAccessibleWidget(shape, shape->ActsAsButton() ? QAccessible::Button : QAccessible::Graphic);
    return nullptr;
}

} // namespace

TColorShape::TColorShape(QWidget *parent)
    : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ColorShapeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TColorShape::SetBrush(TColor color)
{
    m_brush = color;
    update();
}

void TColorShape::ShowColorOf(QAbstractButton *button)
{
    m_actsAsButton = false;
    setFocusPolicy(Qt::NoFocus);
    connect(this, &TColorShape::LeftButtonReleased, button, &QAbstractButton::click);
}

void TColorShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(ToQColor(m_brush, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void TColorShape::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        emit LeftButtonReleased();
    else
        QWidget::keyPressEvent(event);
}

void TColorShape::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit LeftButtonReleased();
}
