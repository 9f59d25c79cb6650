#include "frame/windows/dialogbar.h"

#include "controls/artwork.h"
#include "controls/colors.h"
#include "controls/kvpanelpicture.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include <optional>

namespace {

// The bar's picture follows the theme: a dark strip under a dark palette.
class TThemedBar final : public TkvPanelPicture
{
public:
    explicit TThemedBar(QWidget *parent)
        : TkvPanelPicture(parent)
    {
        ShowThemePicture();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        TkvPanelPicture::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            ShowThemePicture();
    }

private:
    void ShowThemePicture()
    {
        const bool dark = IsDarkPalette(palette());
        if (m_dark && *m_dark == dark)
            return;
        m_dark = dark;
        SetPicture(TPicture::FromFile(dark ? DarkDialogBarPicturePath() : DialogBarPicturePath()));
    }

    std::optional<bool> m_dark;
};

QPushButton *CreateBarButton(QWidget *bar, const QString &name, const QString &caption, TButtonGlyph glyph)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(name);
    button->setIcon(ButtonIcon(glyph));
    button->setFixedSize(75, 25);
    return button;
}

} // namespace

TDialogBar CreateDialogBar(QWidget *parent, bool withCancel)
{
    auto *panel = new TThemedBar(parent);
    panel->setObjectName(QStringLiteral("pnXP"));
    panel->setFixedHeight(40);
    panel->SetAlignmentVert(tvaTopJustify);

    TDialogBar bar;
    bar.Bar = panel;
    bar.Ok = CreateBarButton(panel, QStringLiteral("BtOK"), QStringLiteral("OK"), TButtonGlyph::Ok);
    bar.Ok->setDefault(true);
    // The button box puts the buttons in the order of the desktop's own
    // dialogs; they keep their names, which the language files use.
    auto *buttons = new QDialogButtonBox(panel);
    buttons->addButton(bar.Ok, QDialogButtonBox::AcceptRole);
    if (withCancel) {
        bar.Cancel = CreateBarButton(panel, QStringLiteral("BtCancel"), QStringLiteral("Cancel"), TButtonGlyph::Cancel);
        buttons->addButton(bar.Cancel, QDialogButtonBox::RejectRole);
    }
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 0, 8, 7);
    layout->addWidget(buttons, 1, Qt::AlignBottom);
    return bar;
}
