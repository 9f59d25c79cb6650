#include "controls/kvpanelpicture.h"

#include "controls/frame3d.h"

#include <QPainter>

namespace {

// The picture with every pixel of one colour replaced by another, as a
// bitmap copied through a brush shows it.
QImage ReplaceColor(const QImage &image, QRgb from, QRgb to)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & RGB_MASK) == (from & RGB_MASK))
                line[x] = to;
        }
    }
    return result;
}

// Moves an extent of length `length` inside [start, start + room) by the
// alignment: near keeps the start, far puts it at the end, middle centres.
int PlaceAlong(int start, int room, int length, int placement)
{
    if (placement > 0)
        return start + room - length;
    if (placement == 0)
        return start + (room - length) / 2;
    return start;
}

int HorizontalPlacement(TAlignment alignment)
{
    return alignment == taLeftJustify ? -1 : alignment == taRightJustify ? 1 : 0;
}

int VerticalPlacement(TVAlignment alignment)
{
    return alignment == tvaTopJustify ? -1 : alignment == tvaBottomJustify ? 1 : 0;
}

QColor BevelTopLeft(TPanelBevel bevel, const QPalette &colours)
{
    return colours.color(bevel == bvLowered ? QPalette::Dark : QPalette::Light);
}

QColor BevelBottomRight(TPanelBevel bevel, const QPalette &colours)
{
    return colours.color(bevel == bvLowered ? QPalette::Light : QPalette::Dark);
}

} // namespace

TkvPanelPicture::TkvPanelPicture(QWidget *parent)
    : QWidget(parent)
{}

void TkvPanelPicture::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

QColor TkvPanelPicture::Color() const
{
    return palette().color(QPalette::Window);
}

void TkvPanelPicture::SetColor(const QColor &color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

void TkvPanelPicture::SetBevelOuter(TPanelBevel bevel)
{
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    update();
}

void TkvPanelPicture::SetBevelInner(TPanelBevel bevel)
{
    if (bevel == m_bevelInner)
        return;
    m_bevelInner = bevel;
    update();
}

void TkvPanelPicture::SetBevelWidth(int pixels)
{
    if (pixels == m_bevelWidth)
        return;
    m_bevelWidth = pixels;
    update();
}

void TkvPanelPicture::SetBorderWidth(int pixels)
{
    if (pixels == m_borderWidth)
        return;
    m_borderWidth = pixels;
    update();
}

void TkvPanelPicture::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TkvPanelPicture::SetAlignmentVert(TVAlignment alignment)
{
    if (alignment == m_alignmentVert)
        return;
    m_alignmentVert = alignment;
    update();
}

void TkvPanelPicture::SetTransparent(bool on)
{
    if (on == m_transparent)
        return;
    m_transparent = on && m_picture.IsBitmap() && parentWidget() != nullptr;
    update();
}

void TkvPanelPicture::SetTransparentColor(const QColor &color)
{
    if (color == m_transparentColor)
        return;
    m_transparentColor = color;
    update();
}

void TkvPanelPicture::SetPicture(const TPicture &picture)
{
    m_picture = picture;
    PictureChanged();
}

void TkvPanelPicture::SetAutoSize(bool on)
{
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    PictureChanged();
}

void TkvPanelPicture::SetStretch(TStretchMode mode)
{
    if (mode == m_stretch)
        return;
    m_stretch = mode;
    update();
}

void TkvPanelPicture::PictureChanged()
{
    if (m_autoSize && m_picture.Width() > 0 && m_picture.Height() > 0)
        resize(m_picture.Width(), m_picture.Height());
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_picture.IsBitmap() && QSize(m_picture.Width(), m_picture.Height()) == size());
    update();
}

QRect TkvPanelPicture::PictureArea() const
{
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

bool TkvPanelPicture::ShouldStretch(const QRect &area) const
{
    const int w = m_picture.Width();
    const int h = m_picture.Height();
    switch (m_stretch) {
    case smNone:
        return false;
    case smReduce:
        return area.height() < h || area.width() < w;
    case smInflate:
        return h < area.height() && w < area.width();
    case smBoth:
        return true;
    }
    return false;
}

QRect TkvPanelPicture::StretchedBox(const QRect &area) const
{
    const int a = area.height();
    const int b = area.width();
    const double q = double(m_picture.Height()) / m_picture.Width();
    QSize box(b, a);
    if (double(a) / b > q)
        box.setHeight(static_cast<int>(b * q));
    else
        box.setWidth(static_cast<int>(a / q));
    return QRect(PlaceAlong(area.left(), b, box.width(), HorizontalPlacement(m_alignment)),
                 PlaceAlong(area.top(), a, box.height(), VerticalPlacement(m_alignmentVert)), box.width(),
                 box.height());
}

QRect TkvPanelPicture::UnscaledBox(const QRect &area) const
{
    const int w = m_picture.Width();
    const int h = m_picture.Height();
    // A picture larger than the area keeps its near edge in the area.
    const int left = qMax(area.left(), PlaceAlong(area.left(), area.width(), w, HorizontalPlacement(m_alignment)));
    const int top = qMax(area.top(), PlaceAlong(area.top(), area.height(), h, VerticalPlacement(m_alignmentVert)));
    const int right = qMin(area.left() + area.width(), left + w);
    const int bottom = qMin(area.top() + area.height(), top + h);
    return QRect(left, top, right - left, bottom - top);
}

QImage TkvPanelPicture::ShownImage() const
{
    if (m_transparent && m_picture.IsBitmap())
        return ReplaceColor(m_picture.Image(), m_transparentColor.rgb(), Color().rgb());
    return m_picture.Image();
}

void TkvPanelPicture::PaintPanel(QPainter &painter)
{
    const QPalette &colours = palette();
    QRect area = rect();
    painter.fillRect(area, Color());
    if (m_bevelOuter != bvNone)
        area = DrawFrame3D(painter, area, BevelTopLeft(m_bevelOuter, colours), BevelBottomRight(m_bevelOuter, colours),
                           m_bevelWidth);
    area.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    if (m_bevelInner != bvNone)
        area = DrawFrame3D(painter, area, BevelTopLeft(m_bevelInner, colours), BevelBottomRight(m_bevelInner, colours),
                           m_bevelWidth);
    if (m_caption.isEmpty())
        return;
    const int horizontal = m_alignment == taLeftJustify    ? Qt::AlignLeft
                           : m_alignment == taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignHCenter;
    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawText(area, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}

void TkvPanelPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPanel(painter);
    const QRect area = PictureArea();
    // No proportional fit exists for an empty picture or area: draw nothing.
    if (m_picture.IsEmpty() || area.width() <= 0 || area.height() <= 0)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (ShouldStretch(area)) {
        painter.drawImage(StretchedBox(area), ShownImage());
        return;
    }
    const QRect box = UnscaledBox(area);
    if (box.isEmpty())
        return;
    if (m_picture.IsBitmap())
        painter.drawImage(box.topLeft(), ShownImage(), QRect(QPoint(0, 0), box.size()));
    else
        painter.drawImage(box, ShownImage());
}
