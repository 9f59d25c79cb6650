#include "calendar/grid/notelines.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace {

// The wrapped lines of notes, one after the other, laid out only as far as
// they are asked for. A paragraph is laid out a piece at a time: every line
// of a piece but its last is final, since the words after a line cannot
// change where it breaks; the last one is laid out again with what follows.
class TWrappedNoteLines
{
public:
    TWrappedNoteLines(QStringView notes, const QFont &font, qreal width, QPaintDevice *device, qsizetype piece)
        : m_notes(notes)
        , m_font(font)
        , m_width(width)
        , m_device(device)
        , m_piece(std::max<qsizetype>(piece, 16))
    {}

    std::optional<QString> Next()
    {
        while (m_ready.empty()) {
            if (!WrapMore())
                return std::nullopt;
        }
        QString line = std::move(m_ready.front());
        m_ready.pop_front();
        return line;
    }

private:
    bool WrapMore()
    {
        if (m_paragraph.isEmpty()) {
            if (m_next > m_notes.size())
                return false;
            qsizetype end = m_notes.indexOf(u'\n', m_next);
            if (end < 0)
                end = m_notes.size();
            QStringView paragraph = m_notes.sliced(m_next, end - m_next);
            // CR LF and LF end a line alike.
            if (end < m_notes.size() && paragraph.endsWith(u'\r'))
                paragraph.chop(1);
            m_next = end + 1;
            if (paragraph.isEmpty()) {
                m_ready.emplace_back();
                return true;
            }
            m_paragraph = paragraph;
        }
        for (qsizetype piece = m_piece;; piece *= 2) {
            const bool whole = m_paragraph.size() <= piece;
            const QString text = m_paragraph.first(std::min(piece, m_paragraph.size())).toString();
            QTextLayout layout(text, m_font, m_device);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            std::deque<std::pair<qsizetype, qsizetype>> lines;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(m_width);
                lines.emplace_back(line.textStart(), line.textLength());
            }
            layout.endLayout();
            // A piece that wraps into one line only may end inside it
            // (characters narrower than a pixel): a longer piece settles it.
            if (!whole && lines.size() < 2)
                continue;
            qsizetype restStart = m_paragraph.size();
            if (!whole) {
                restStart = lines.back().first;
                lines.pop_back();
            }
            for (const auto &[start, length] : lines) {
                QString lineText = text.mid(start, length);
                while (lineText.endsWith(u' '))
                    lineText.chop(1);
                m_ready.push_back(std::move(lineText));
            }
            m_paragraph = m_paragraph.sliced(restStart);
            return true;
        }
    }

    QStringView m_notes;
    QFont m_font;
    qreal m_width;
    QPaintDevice *m_device;
    qsizetype m_piece;
    qsizetype m_next = 0;    // where the next paragraph starts
    QStringView m_paragraph; // what is left of the paragraph being wrapped
    std::deque<QString> m_ready;
};

bool IsBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

} // namespace

QStringList WrappedNoteLines(QStringView notes, const QFont &font, qreal width, QPaintDevice *device)
{
    TWrappedNoteLines wrapped(notes, font, width, device, notes.size());
    QStringList lines;
    while (std::optional<QString> line = wrapped.Next())
        lines.append(std::move(*line));
    // Blank lines at the end show nothing.
    while (!lines.isEmpty() && IsBlank(lines.last()))
        lines.removeLast();
    return lines;
}

QStringList FittedNoteLines(QStringView notes, const QFont &font, QSizeF box, QPaintDevice *device, bool *complete)
{
    if (complete)
        *complete = true;
    if (box.width() <= 0 || box.height() <= 0)
        return {};
    const QFontMetricsF metrics(font, device);
    const qsizetype fitting = std::max(1, int(box.height() / metrics.lineSpacing()));
    // Pieces of about the lines needed, taking characters at half the
    // font's average width: a paragraph of narrower ones just takes one
    // more piece, and shaping far more text than the box shows would cost
    // more than the cell's whole painting.
    const auto lineLength = qsizetype(std::ceil(box.width() / std::max(1.0, metrics.averageCharWidth() / 2))) + 1;
    TWrappedNoteLines wrapped(notes, font, box.width(), device, (fitting + 2) * lineLength);
    QStringList lines;
    while (lines.size() < fitting) {
        std::optional<QString> line = wrapped.Next();
        if (!line)
            break;
        lines.append(std::move(*line));
    }

    // The last line shown takes the rest, elided; blank lines at the end
    // show nothing and need no ellipsis. Once the rest is wider than the
    // box, what follows cannot change where the ellipsis goes.
    QString rest;
    QString blanks;
    bool more = false;
    while (std::optional<QString> line = wrapped.Next()) {
        if (IsBlank(*line)) {
            blanks += u' ' + *line;
            continue;
        }
        if (!more)
            rest = lines.last();
        more = true;
        rest += blanks + u' ' + *line;
        blanks.clear();
        if (metrics.horizontalAdvance(rest) > box.width())
            break;
    }
    if (!more) {
        while (!lines.isEmpty() && IsBlank(lines.last()))
            lines.removeLast();
        return lines;
    }
    if (complete)
        *complete = false;
    lines.last() = metrics.elidedText(rest + QStringLiteral(" \u2026"), Qt::ElideRight, box.width());
    return lines;
}
