#include "calendar/grid/celltextcache.h"

#include "calendar/grid/notelines.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <vector>

// A text laid out for a box the way QPainter::drawText(rect, flags, text)
// lays it out: line breaks and tabs become spaces on a single line, lines
// sit on whole pixels below each other, the block is aligned in the box as
// a whole and each line centred by its own advance, and the text is clipped
// to the box only when it does not fit. The layout keeps its glyphs, so
// drawing it again costs no shaping.
class TLaidOutText
{
public:
    TLaidOutText(const QString &text, const QFont &font, QSizeF box, int flags, Qt::LayoutDirection direction)
        : m_box(box)
    {
        const bool wordWrap = flags & Qt::TextWordWrap;
        const bool singleLine = flags & Qt::TextSingleLine;
        QString shown = text;
        for (QChar &c : shown) {
            if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
                c = u' ';
            else if (c == u'\n')
                c = QChar::LineSeparator;
        }
        if (shown.isEmpty())
            return;
        m_layout.setText(shown);
        m_layout.setFont(font);
        m_layout.setCacheEnabled(true);
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        m_layout.setTextOption(option);

        const qreal lineWidth = wordWrap ? std::max<qreal>(0, box.width()) : 0x01000000;
        const qreal leading = QFontMetricsF(font).leading();
        qreal height = -leading;
        qreal width = 0;
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(lineWidth);
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
            // Lines below the box would be clipped away.
            if (height >= box.height())
                break;
        }
        m_layout.endLayout();

        if (flags & Qt::AlignVCenter)
            m_top = (box.height() - height) / 2;
        else if (flags & Qt::AlignBottom)
            m_top = box.height() - height;
        qreal left = 0;
        if (flags & Qt::AlignHCenter)
            left = (box.width() - width) / 2;
        else if (flags & Qt::AlignRight)
            left = box.width() - width;
        m_clipped = !QRectF(QPointF(0, 0), box).contains(QRectF(left, m_top, width, height));
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            const qreal advance = m_layout.lineAt(i).horizontalAdvance();
            m_lineLefts.push_back((flags & Qt::AlignHCenter) ? (box.width() - advance) / 2 : 0);
        }
    }

    void Draw(QPainter &painter, QPointF topLeft) const
    {
        if (m_lineLefts.empty())
            return;
        if (m_clipped) {
            painter.save();
            painter.setClipRect(QRectF(topLeft, m_box), Qt::IntersectClip);
        }
        for (int i = 0; i < m_layout.lineCount(); ++i)
            m_layout.lineAt(i).draw(&painter, QPointF(topLeft.x() + m_lineLefts[size_t(i)], topLeft.y() + m_top));
        if (m_clipped)
            painter.restore();
    }

private:
    QTextLayout m_layout;
    QSizeF m_box;
    qreal m_top = 0;
    std::vector<qreal> m_lineLefts;
    bool m_clipped = false;
};

namespace {

// A cache that grows past its bound (typing in a cell makes new lines at
// every key) starts afresh rather than keep texts that no cell shows any
// more. The laid-out texts hold every line of a month in a large window
// twice over; the other kinds hold a few months of days.
constexpr qsizetype MaxLaidOutTexts = 1024;
constexpr qsizetype MaxDayTexts = 256;

// The value kept for key, made and kept first when there is none.
template <typename THash, typename TMake>
typename THash::mapped_type Cached(THash &hash, const typename THash::key_type &key, qsizetype bound, TMake make)
{
    auto found = hash.constFind(key);
    if (found == hash.constEnd()) {
        if (hash.size() >= bound)
            hash.clear();
        found = hash.insert(key, make());
    }
    return found.value();
}

// Right-to-left layouts align left as right, and the U+009C mark separates
// variants of a text that QPainter tries in turn: both are left to it.
bool LaysOutAsDrawText(const QString &text, Qt::LayoutDirection direction)
{
    return direction != Qt::RightToLeft && !text.contains(QChar(0x9C));
}

} // namespace

TCellTextCache::TCellTextCache() = default;
TCellTextCache::~TCellTextCache() = default;

void TCellTextCache::UseFont(const QFont &font, const QPaintDevice *device)
{
    // Within a paint every cell has the painter's one font on one device.
    if (font.isCopyOf(m_font) && device == m_device)
        return;
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    if (font != m_font || dpiX != m_dpiX || dpiY != m_dpiY)
        Clear();
    m_font = font;
    m_device = device;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

void TCellTextCache::Clear()
{
    m_laidOut.clear();
    m_advances.clear();
    m_elided.clear();
    m_noteLines.clear();
}

void TCellTextCache::DrawText(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (!LaysOutAsDrawText(text, direction)) {
        painter.drawText(rect, flags, text);
        return;
    }
    const TTextKey key{text, flags, rect.size(), int(direction)};
    Cached(m_laidOut, key, MaxLaidOutTexts, [&] {
        return std::make_shared<const TLaidOutText>(text, m_font, rect.size(), flags, direction);
    })->Draw(painter, rect.topLeft());
}

int TCellTextCache::HorizontalAdvance(const QString &text)
{
    return Cached(m_advances, text, MaxDayTexts, [&] { return QFontMetrics(m_font).horizontalAdvance(text); });
}

QString TCellTextCache::ElidedRight(const QString &text, int width)
{
    return Cached(m_elided, TBoxKey{text, QSize(width, 0)}, MaxDayTexts,
                  [&] { return QFontMetrics(m_font).elidedText(text, Qt::ElideRight, width); });
}

QStringList TCellTextCache::NoteLines(const QString &notes, QSize box)
{
    return Cached(m_noteLines, TBoxKey{notes, box}, MaxDayTexts, [&] { return FittedNoteLines(notes, m_font, box); });
}
