#include "frame/dialogbar.h"

#include "controls/artwork.h"
#include "controls/kvpanelpicture.h"

#include <QPushButton>

QWidget *CreateDialogBar(QWidget *parent)
{
    auto *bar = new TkvPanelPicture(parent);
    bar->setObjectName(QStringLiteral("pnXP"));
    bar->setFixedHeight(40);
    bar->SetBevelOuter(bvNone);
    bar->SetAlignmentVert(tvaTopJustify);
    bar->SetPicture(TPicture::FromFile(DialogBarPicturePath()));
    return bar;
}

QPushButton *CreateBarButton(QWidget *bar, TBarButton kind)
{
    const bool ok = kind == TBarButton::Ok;
    auto *button = new QPushButton(ok ? QStringLiteral("OK") : QStringLiteral("Cancel"), bar);
    button->setObjectName(ok ? QStringLiteral("BtOK") : QStringLiteral("BtCancel"));
    button->setIcon(ButtonIcon(ok ? TButtonGlyph::Ok : TButtonGlyph::Cancel));
    button->setFixedSize(75, 25);
    return button;
}
