#include "app/gridnotesbox.h"

#include <QEvent>
#include <QKeyEvent>

TGridNotesBox::TGridNotesBox(QWidget *parent, QWidget *grid)
    : QPlainTextEdit(parent)
    , m_grid(grid)
{
    // Tab leaves the box, as it leaves every other text box.
    setTabChangesFocus(true);
    hide();
    grid->installEventFilter(this);
}

void TGridNotesBox::OpenOver(const QRect &cellInGrid, QSize cellSize)
{
    const QPoint topLeft = m_grid->mapTo(parentWidget(), cellInGrid.topLeft()) - QPoint(4, 4);
    setGeometry(QRect(topLeft, cellSize + QSize(8, 8)));
    show();
    raise();
    setFocus();
}

void TGridNotesBox::Close()
{
    if (isHidden())
        return;
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus)
        m_grid->setFocus();
}

bool TGridNotesBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Wheel ||
                              event->type() == QEvent::Hide || event->type() == QEvent::Move))
        Close();
    return QPlainTextEdit::eventFilter(watched, event);
}

void TGridNotesBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
