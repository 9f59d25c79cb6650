#pragma once

#include "controls/kvpicture.h"
#include "controls/kvtypes.h"

#include <QWidget>

enum TStretchMode
{
    smNone,
    smReduce,
    smInflate,
    smBoth
};

enum TVAlignment
{
    tvaTopJustify,
    tvaBottomJustify,
    tvaCenter
};

enum TPanelBevel
{
    bvNone,
    bvLowered,
    bvRaised
};

// A panel that draws a picture over its background and bevels and holds
// child controls on top of it (the decorated button bar of the dialogs).
// The picture's horizontal place follows Alignment, its vertical place
// AlignmentVert; Stretch says when it is fitted into the panel keeping its
// proportions.
class TkvPanelPicture : public QWidget
{
    Q_OBJECT

public:
    explicit TkvPanelPicture(QWidget *parent = nullptr);

    // Plain panel look.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QColor Color() const;
    void SetColor(const QColor &color);
    TPanelBevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TPanelBevel bevel);
    TPanelBevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TPanelBevel bevel);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int pixels);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int pixels);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

    TVAlignment AlignmentVert() const { return m_alignmentVert; }
    void SetAlignmentVert(TVAlignment alignment);
    // Only a bitmap in a panel that has a parent can be transparent; asking
    // it of anything else leaves it off.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    QColor TransparentColor() const { return m_transparentColor; }
    void SetTransparentColor(const QColor &color);
    const TPicture &Picture() const { return m_picture; }
    void SetPicture(const TPicture &picture);
    // Gives the panel the size of its picture.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    TStretchMode Stretch() const { return m_stretch; }
    void SetStretch(TStretchMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect PictureArea() const;
    bool ShouldStretch(const QRect &area) const;
    QRect StretchedBox(const QRect &area) const;
    QRect UnscaledBox(const QRect &area) const;
    QImage ShownImage() const;
    void PaintPanel(QPainter &painter);
    void PictureChanged();

    QString m_caption;
    TPanelBevel m_bevelOuter = bvRaised;
    TPanelBevel m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TAlignment m_alignment = taCenter;
    TVAlignment m_alignmentVert = tvaTopJustify;
    bool m_transparent = false;
    QColor m_transparentColor = QColor(255, 255, 255);
    TPicture m_picture;
    bool m_autoSize = false;
    TStretchMode m_stretch = smNone;
};
