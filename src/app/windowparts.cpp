#include "app/windowparts.h"

#include <QToolButton>
#include <QVBoxLayout>

QWidget *Panel(QWidget *parent, const char *name)
{
    return Named(new QWidget(parent), name);
}

QVBoxLayout *StackedLayout(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QToolButton *PictureButton(QWidget *parent, const char *name, TButtonGlyph glyph, const QString &hint, QSize size)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setAutoRaise(true);
    button->setIcon(ButtonIcon(glyph));
    button->setToolTip(hint);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}
