#include "controls/kvlabellink.h"

#include "tools/shell.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

TkvLabelLink::TkvLabelLink(QWidget *parent)
    : TkvLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab; a click leaves the focus where the typing was.
    setFocusPolicy(Qt::TabFocus);
    SetTextRole(QPalette::Link);
    m_fontOver = font();
    m_fontOver.setUnderline(true);
}

void TkvLabelLink::UseUnderlinedFont()
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    m_fontOver = underlined;
}

void TkvLabelLink::ExecuteLink()
{
    // A link that cannot be opened is not reported.
    OpenDocument(Caption(), true);
}

void TkvLabelLink::Click()
{
    TkvLabel::Click();
    ExecuteLink();
}

void TkvLabelLink::enterEvent(QEnterEvent *event)
{
    m_normalFont = font();
    setFont(m_fontOver);
    TkvLabel::enterEvent(event);
}

void TkvLabelLink::leaveEvent(QEvent *event)
{
    setFont(m_normalFont);
    TkvLabel::leaveEvent(event);
}

void TkvLabelLink::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Click();
            return;
        }
        break;
    default:
        break;
    }
    TkvLabel::keyPressEvent(event);
}

void TkvLabelLink::paintEvent(QPaintEvent *event)
{
    TkvLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = Color();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}
