#pragma once

#include "controls/kvlabel.h"

// A label that looks like a hyperlink: the theme's link colour, its font
// underlined under the mouse, and a click (or Enter or Space while it has
// the focus) opens its caption on the desktop. A link the desktop
// cannot open is not reported.
class TkvLabelLink : public TkvLabel
{
    Q_OBJECT

public:
    explicit TkvLabelLink(QWidget *parent = nullptr);

    // The label's font, underlined, both normally and under the mouse: the
    // look of the program's links.
    void UseUnderlinedFont();

protected:
    virtual void ExecuteLink();
    void Click() override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_fontOver;
    QFont m_normalFont;
};
