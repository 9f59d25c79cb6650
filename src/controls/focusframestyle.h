#pragma once

#include <QProxyStyle>

// The desktop's style with a focus frame that can be seen: a solid line in
// the theme's highlight colour, taken towards black or white where it
// stands out from the window by less than 3:1, around every control that
// has the keyboard's focus. Many styles draw the focus as a faint tint or
// as an outline hardly darker than the button's own.
class TFocusFrameStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
