#pragma once

#include "controls/kvtypes.h"

#include <QFlags>
#include <QMenu>
#include <QPointer>
#include <QWidget>

class QPainter;

enum TkvLabelOption
{
    loShadow = 0x1
};
Q_DECLARE_FLAGS(TkvLabelOptions, TkvLabelOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TkvLabelOptions)

// A caption that can carry a drop shadow. It shows plain text only: an "&" marks the
// accelerator (when ShowAccelChar is on), nothing else is interpreted.
// One space of the font is always kept on each side of the text, so even an
// empty caption has a size.
class TkvCustomLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TkvCustomLabel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

    QWidget *FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget *control);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool on);
    TkvLabelOptions Options() const { return m_options; }
    void SetOptions(TkvLabelOptions options);
    // The shadow offsets are kept as their absolute value.
    int ShadowX() const { return m_shadowX; }
    void SetShadowX(int pixels);
    int ShadowY() const { return m_shadowY; }
    void SetShadowY(int pixels);
    // Without Transparent the label fills its box with Color first.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    QColor Color() const;
    void SetColor(const QColor &color);
    // The text colour: the palette's colour of TextRole, which a given
    // colour replaces.
    QColor FontColor() const;
    void SetFontColor(const QColor &color);
    QPalette::ColorRole TextRole() const { return m_textRole; }
    void SetTextRole(QPalette::ColorRole role);
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    QSize sizeHint() const override;

signals:
    void OnClick();
    void OnDblClick();

protected:
    virtual QString GetDisplayText() const;
    // The box the caption needs when laid out from rect with the given
    // text flags: its top-left is rect's, shadow or emboss included.
    QRect MeasureCaption(const QRect &rect, int flags) const;
    // Draws the caption into rect with the given text flags: shadowed, or
    // embossed when disabled.
    virtual void DrawCaption(QPainter &painter, const QRect &rect, int flags);
    int AlignmentFlag() const;
    int TextFlags() const;
    // Runs the normal click: OnClick.
    virtual void Click();

    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString CaptionText(bool measuring) const;
    int CaptionFlags(int flags) const;
    void DrawCaptionAt(QPainter &painter, const QRect &rect, QPoint offset, int flags, const QString &text,
                       const QColor &color) const;
    void AdjustBounds();
    void UpdateAccelerator();

    QString m_caption;
    QPointer<QWidget> m_focusControl;
    TAlignment m_alignment = taLeftJustify;
    bool m_autoSize = true;
    TTextLayout m_layout = tlTop;
    bool m_showAccelChar = true;
    TkvLabelOptions m_options;
    int m_shadowX = 5;
    int m_shadowY = 5;
    bool m_transparent = false;
    QPalette::ColorRole m_textRole = QPalette::WindowText;
    QPointer<QMenu> m_popupMenu;
    int m_acceleratorId = 0;
    bool m_pressed = false;
};

// The label as the windows use it: paints border, background and caption.
class TkvLabel : public TkvCustomLabel
{
    Q_OBJECT

public:
    using TkvCustomLabel::TkvCustomLabel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect TextBox(const QRect &area, int flags) const;
};
