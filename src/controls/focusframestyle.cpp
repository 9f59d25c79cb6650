#include "controls/focusframestyle.h"

#include "controls/colors.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {

// Whether the control shows the keyboard's focus: styles leave it out
// after a click.
bool ShowsFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// The highlight colour where it stands out from the background.
QColor FrameColor(const QStyleOption *option, const QColor &background)
{
    return EdgeColor(option->palette.color(QPalette::Highlight), background);
}

void DrawFrame(QPainter *painter, const QRect &rect, const QColor &color, int width)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    const QRect inner = rect.adjusted(width, width, -width, -width);
    painter->drawRect(QRect(rect.left(), rect.top(), rect.width(), width));
    painter->drawRect(QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width));
    painter->drawRect(QRect(rect.left(), inner.top(), width, inner.height()));
    painter->drawRect(QRect(rect.right() + 1 - width, inner.top(), width, inner.height()));
    painter->restore();
}

// The width of the frame drawn over a control's own edge: two pixels, so
// that it reads as more than the edge.
constexpr int ControlFrameWidth = 2;

} // namespace

void TFocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
        const QColor background = focus && focus->backgroundColor.isValid() ? focus->backgroundColor
                                                                            : option->palette.color(QPalette::Window);
        DrawFrame(painter, option->rect, FrameColor(option, background), 1);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if ((element != PE_PanelButtonCommand && element != PE_FrameLineEdit) || !ShowsFocus(option))
        return;
    // Styles outline the default button in the highlight colour already:
    // its focus frame takes the colour of the text.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton);
    DrawFrame(painter, option->rect,
              isDefault ? option->palette.color(QPalette::ButtonText)
                        : FrameColor(option, option->palette.color(QPalette::Window)),
              ControlFrameWidth);
}

void TFocusFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // The frame of a text box, and the current tab of a tab bar.
    if ((element == CE_ShapedFrame || element == CE_TabBarTabLabel) && ShowsFocus(option))
        DrawFrame(painter, option->rect, FrameColor(option, option->palette.color(QPalette::Window)),
                  ControlFrameWidth);
}

void TFocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ComboBox || control == CC_ToolButton || control == CC_SpinBox) && ShowsFocus(option))
        DrawFrame(painter, option->rect, FrameColor(option, option->palette.color(QPalette::Window)),
                  ControlFrameWidth);
}
