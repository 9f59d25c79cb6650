#include "frame/dialogbar.h"

#include <QFrame>
#include <QPushButton>

QWidget *CreateDialogBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("pnXP"));
    bar->setFixedHeight(40);
    return bar;
}

QPushButton *CreateBarButton(QWidget *bar, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(75, 25);
    return button;
}
