#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QPaintDevice;
class QPainter;
class QRectF;
class TLaidOutText;

// What the calendar's cells draw of their texts, worked out once for the
// grid's font: the texts laid out for their boxes, the strip texts elided,
// the note lines fitted to the note areas. A repaint of cells whose texts
// did not change shapes no text again; a cell being typed in lays out only
// its own notes. Another font or another device resolution starts afresh.
class TCellTextCache
{
public:
    TCellTextCache();
    ~TCellTextCache();
    TCellTextCache(const TCellTextCache &) = delete;
    TCellTextCache &operator=(const TCellTextCache &) = delete;

    // The font the painter draws in on its device; the answers below are
    // for it.
    void UseFont(const QFont &font, const QPaintDevice *device);

    // Draws as QPainter::drawText(rect, flags, text) does, for the flags
    // the cells use (a horizontal and a vertical alignment, single line or
    // word wrap).
    void DrawText(QPainter &painter, const QRectF &rect, int flags, const QString &text);
    // QFontMetrics::horizontalAdvance(text).
    int HorizontalAdvance(const QString &text);
    // QFontMetrics::elidedText(text, Qt::ElideRight, width).
    QString ElidedRight(const QString &text, int width);
    // FittedNoteLines(notes, font, box).
    QStringList NoteLines(const QString &notes, QSize box);

private:
    struct TTextKey
    {
        QString Text;
        int Flags = 0;
        QSizeF Box;
        int Direction = 0;
        bool operator==(const TTextKey &) const = default;
        friend size_t qHash(const TTextKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.Text, key.Flags, key.Box.width(), key.Box.height(), key.Direction);
        }
    };
    struct TBoxKey
    {
        QString Text;
        QSize Box;
        bool operator==(const TBoxKey &) const = default;
        friend size_t qHash(const TBoxKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.Text, key.Box.width(), key.Box.height());
        }
    };

    void Clear();

    QFont m_font;
    // Compared only: the device of the last paint.
    const QPaintDevice *m_device = nullptr;
    int m_dpiX = 0;
    int m_dpiY = 0;
    QHash<TTextKey, std::shared_ptr<const TLaidOutText>> m_laidOut;
    QHash<QString, int> m_advances;
    QHash<TBoxKey, QString> m_elided;
    QHash<TBoxKey, QStringList> m_noteLines;
};
