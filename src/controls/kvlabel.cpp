#include "controls/kvlabel.h"

#include "controls/colors.h"
#include "controls/labelaccessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <cstdlib>

namespace {

// Large enough for any caption measured without word wrap.
constexpr int UnboundedExtent = 1 << 20;

} // namespace

TkvCustomLabel::TkvCustomLabel(QWidget *parent)
    : QWidget(parent)
{
    InstallLabelAccessibility();
    resize(65, 17);
    AdjustBounds();
}

void TkvCustomLabel::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    UpdateAccelerator();
    update();
    AdjustBounds();
    // A screen reader reads the new text (the date heading, a link).
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TkvCustomLabel::SetFocusControl(QWidget *control)
{
    if (control == m_focusControl)
        return;
    m_focusControl = control;
    UpdateAccelerator();
}

void TkvCustomLabel::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TkvCustomLabel::SetAutoSize(bool on)
{
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    AdjustBounds();
}

void TkvCustomLabel::SetLayout(TTextLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

void TkvCustomLabel::SetShowAccelChar(bool on)
{
    if (on == m_showAccelChar)
        return;
    m_showAccelChar = on;
    UpdateAccelerator();
    update();
}

void TkvCustomLabel::SetOptions(TkvLabelOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    update();
}

void TkvCustomLabel::SetShadowX(int pixels)
{
    const int value = std::abs(qBound(-127, pixels, 127));
    if (value == m_shadowX)
        return;
    m_shadowX = value;
    update();
}

void TkvCustomLabel::SetShadowY(int pixels)
{
    const int value = std::abs(qBound(-127, pixels, 127));
    if (value == m_shadowY)
        return;
    m_shadowY = value;
    update();
}

void TkvCustomLabel::SetTransparent(bool on)
{
    if (on == m_transparent)
        return;
    m_transparent = on;
    update();
}

QColor TkvCustomLabel::Color() const
{
    return palette().color(QPalette::Window);
}

void TkvCustomLabel::SetColor(const QColor &color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

QColor TkvCustomLabel::FontColor() const
{
    const QColor colour = palette().color(m_textRole);
    // Many dark themes keep a link colour made for light backgrounds.
    if (m_textRole == QPalette::Link)
        return Legible(colour, Color(), palette().color(QPalette::WindowText));
    return colour;
}

void TkvCustomLabel::SetFontColor(const QColor &color)
{
    QPalette colours = palette();
    colours.setColor(m_textRole, color);
    setPalette(colours);
}

void TkvCustomLabel::SetTextRole(QPalette::ColorRole role)
{
    if (role == m_textRole)
        return;
    m_textRole = role;
    update();
}

QSize TkvCustomLabel::sizeHint() const
{
    return MeasureCaption(QRect(QPoint(0, 0), size()), TextFlags()).size();
}

QString TkvCustomLabel::GetDisplayText() const
{
    return m_caption;
}

int TkvCustomLabel::AlignmentFlag() const
{
    switch (m_alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

int TkvCustomLabel::TextFlags() const
{
    return Qt::TextExpandTabs;
}

QString TkvCustomLabel::CaptionText(bool measuring) const
{
    QString text = GetDisplayText();
    // A lone accelerator sign would vanish and leave a box of no width.
    if (measuring && (text.isEmpty() || (m_showAccelChar && text == QStringLiteral("&"))))
        text += u' ';
    return u' ' + text + u' ';
}

int TkvCustomLabel::CaptionFlags(int flags) const
{
    if (m_showAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QRect TkvCustomLabel::MeasureCaption(const QRect &rect, int flags) const
{
    flags = CaptionFlags(flags);
    const QRect bounds = QFontMetrics(font()).boundingRect(QRect(0, 0, UnboundedExtent, UnboundedExtent),
                                                           flags & ~Qt::AlignHorizontal_Mask, CaptionText(true));
    QRect measured(rect.topLeft(), bounds.size());
    if (!isEnabled())
        measured.adjust(0, 0, 1, 1);
    else if (m_options.testFlag(loShadow))
        measured.adjust(0, 0, m_shadowX, m_shadowY);
    return measured;
}

void TkvCustomLabel::DrawCaption(QPainter &painter, const QRect &rect, int flags)
{
    flags = CaptionFlags(flags);
    const QString text = CaptionText(false);
    const QPalette &colours = palette();
    if (!isEnabled()) {
        DrawCaptionAt(painter, rect, {1, 1}, flags, text, colours.color(QPalette::Light));
        DrawCaptionAt(painter, rect, {0, 0}, flags, text, colours.color(QPalette::Dark));
        return;
    }
    if (!m_options.testFlag(loShadow)) {
        DrawCaptionAt(painter, rect, {0, 0}, flags, text, FontColor());
        return;
    }
    QPoint shadow(m_shadowX, m_shadowY);
    QPoint caption(0, 0);
    if (m_alignment == taRightJustify) {
        shadow = {0, m_shadowY};
        caption = {-m_shadowX, 0};
    } else if (m_alignment == taCenter) {
        shadow = {m_shadowX / 2, m_shadowY};
        caption = {-(m_shadowX / 2), 0};
    }
    DrawCaptionAt(painter, rect, shadow, flags, text, colours.color(QPalette::Dark));
    DrawCaptionAt(painter, rect, caption, flags, text, FontColor());
}

void TkvCustomLabel::DrawCaptionAt(QPainter &painter, const QRect &rect, QPoint offset, int flags, const QString &text,
                                   const QColor &color) const
{
    painter.setPen(color);
    painter.drawText(rect.translated(offset), flags, text);
}

void TkvCustomLabel::AdjustBounds()
{
    if (!m_autoSize)
        return;
    const QRect measured = MeasureCaption(QRect(QPoint(0, 0), size()), TextFlags());
    QRect bounds(pos(), measured.size());
    if (m_alignment == taRightJustify)
        bounds.moveLeft(x() + width() - measured.width());
    setGeometry(bounds);
    updateGeometry();
}

void TkvCustomLabel::UpdateAccelerator()
{
    if (m_acceleratorId != 0) {
        releaseShortcut(m_acceleratorId);
        m_acceleratorId = 0;
    }
    if (!m_focusControl || !m_showAccelChar)
        return;
    const QKeySequence accelerator = QKeySequence::mnemonic(m_caption);
    if (!accelerator.isEmpty())
        m_acceleratorId = grabShortcut(accelerator);
}

void TkvCustomLabel::Click()
{
    emit OnClick();
}

void TkvCustomLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
    QWidget::changeEvent(event);
}

bool TkvCustomLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(event)->shortcutId() == m_acceleratorId) {
        QWidget *target = m_focusControl;
        if (target && isEnabled() && target->isEnabled() && target->isVisible() && target->focusPolicy() != Qt::NoFocus)
            target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::event(event);
}

void TkvCustomLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TkvCustomLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (clicked)
        Click();
    QWidget::mouseReleaseEvent(event);
}

void TkvCustomLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}

void TkvCustomLabel::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    m_popupMenu->popup(event->globalPos());
}

void TkvLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect area = rect();
    if (!Transparent())
        painter.fillRect(area, Color());
    const int flags = TextFlags() | AlignmentFlag();
    DrawCaption(painter, TextBox(area, flags), flags);
}

QRect TkvLabel::TextBox(const QRect &area, int flags) const
{
    const QRect measured = MeasureCaption(area, flags);
    const int w = measured.width();
    const int h = measured.height();
    QRect box = area;
    if (Layout() == tlTop)
        box.setHeight(h);
    else if (Layout() == tlCenter)
        box.adjust(0, (area.height() - h) / 2, 0, -((area.height() - h) / 2));
    else
        box.setTop(area.top() + area.height() - h);
    if (Alignment() == taLeftJustify)
        box.setWidth(w);
    else if (Alignment() == taRightJustify)
        box.setLeft(area.left() + area.width() - w);
    else
        box.adjust((area.width() - w) / 2, 0, -((area.width() - w) / 2), 0);
    return box;
}
