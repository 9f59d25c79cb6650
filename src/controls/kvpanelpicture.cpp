#include "controls/kvpanelpicture.h"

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
    return rect().adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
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
        return ReplaceColor(m_picture.Image(), qRgb(255, 255, 255), Color().rgb());
    return m_picture.Image();
}

void TkvPanelPicture::PaintPanel(QPainter &painter)
{
    const QPalette &colours = palette();
    QRect area = rect();
    painter.fillRect(area, Color());
    area.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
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
    // An empty picture or area shows nothing.
    if (m_picture.IsEmpty() || area.width() <= 0 || area.height() <= 0)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect box = UnscaledBox(area);
    if (box.isEmpty())
        return;
    if (m_picture.IsBitmap())
        painter.drawImage(box.topLeft(), ShownImage(), QRect(QPoint(0, 0), box.size()));
    else
        painter.drawImage(box, ShownImage());
}
