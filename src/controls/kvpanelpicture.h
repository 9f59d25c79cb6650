#pragma once

#include "controls/kvpicture.h"
#include "controls/kvtypes.h"

#include <QWidget>

enum TVAlignment
{
    tvaTopJustify,
    tvaBottomJustify,
    tvaCenter
};

// A panel that draws a picture over its background and holds child
// controls on top of it (the decorated button bar of the dialogs). The
// picture's horizontal place follows Alignment, its vertical place
// AlignmentVert.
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
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int pixels);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

    TVAlignment AlignmentVert() const { return m_alignmentVert; }
    void SetAlignmentVert(TVAlignment alignment);
    // Only a bitmap in a panel that has a parent can be transparent (its
    // white shows the panel's colour); asking it of anything else leaves it
    // off.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    const TPicture &Picture() const { return m_picture; }
    void SetPicture(const TPicture &picture);
    // Gives the panel the size of its picture.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect PictureArea() const;
    QRect UnscaledBox(const QRect &area) const;
    QImage ShownImage() const;
    void PaintPanel(QPainter &painter);
    void PictureChanged();

    QString m_caption;
    int m_borderWidth = 0;
    TAlignment m_alignment = taCenter;
    TVAlignment m_alignmentVert = tvaTopJustify;
    bool m_transparent = false;
    TPicture m_picture;
    bool m_autoSize = false;
};
