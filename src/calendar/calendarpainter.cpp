// Painting of the calendar's cells: the weekday header, the week numbers,
// and for each day its coloured strip, mark bars, day text and notes.
#include "calendar/kvcalendar.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// The lines of the notes as they wrap at a width: the notes' own lines,
// each broken at word boundaries (inside a word only when it alone is too
// wide).
QStringList WrappedLines(const QString &notes, const QFont &font, int width)
{
    QStringList lines;
    const QStringList paragraphs = QString(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines.append(QString());
    }
    return lines;
}

// Draws the notes from the top of the box, as many lines as fit; when some
// are left over, the last line shown ends with "…".
void DrawNotes(QPainter &painter, const QRect &box, const QString &notes)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const QStringList lines = WrappedLines(notes, painter.font(), box.width());
    const int lineHeight = metrics.lineSpacing();
    // A box lower than a line still shows the start of the first one.
    const qsizetype shown = std::min(lines.size(), qsizetype(std::max(1, box.height() / lineHeight)));
    for (qsizetype i = 0; i < shown; ++i) {
        QString line = lines.at(i);
        if (i == shown - 1 && shown < lines.size())
            line = metrics.elidedText(lines.mid(i).join(u' ') + QStringLiteral(" \u2026"), Qt::ElideRight, box.width());
        const QRect lineBox(box.left(), box.top() + int(i) * lineHeight, box.width(), lineHeight);
        painter.drawText(lineBox.intersected(box), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
    }
}

} // namespace

void TkvCalendar::DrawCell(QPainter &painter, int col, int row, const QRect &rect, TGridDrawState state)
{
    const QString text = CellText(col, row);
    // The base grid chose the palette's text colour for the cell; every text
    // keeps it only where it reads well on what it is drawn on.
    const QColor paletteText = painter.pen().color();
    const auto textOn = [&](const QColor &background) {
        painter.setPen(ReadableTextColor(background, paletteText));
    };
    if (state & gdFixed) {
        textOn(palette().color(QPalette::Button));
        if (row == 0) {
            // The long weekday name while it fits, else the short one.
            const QString longName = text.section(u'|', 0, 0);
            const QString shortName = text.section(u'|', 1);
            const bool fits = painter.fontMetrics().horizontalAdvance(longName) <= rect.width() - 6;
            painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, fits ? longName : shortName);
        } else {
            painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        return;
    }

    DrawRaisedEdge(painter, rect, palette());
    QRect inner = rect.adjusted(1, 1, -1, -1);
    if (text.isEmpty()) {
        painter.fillRect(inner, palette().color(QPalette::Button));
        return;
    }

    bool marks[3] = {CellHoliday(col, row), CellField(col, row, 1), CellField(col, row, 2)};
    TDateTime date = 0;
    if (CellDate(col, row, date) && m_markDrag.Previews(date))
        marks[m_markDrag.Mode - 1] = m_markDrag.Value;

    const int week = RowWeekNumber(col, row);
    if (week > 0) {
        const QColor strip = ToQColor(
            m_layout.TakesFirstStripColour(col, row, m_settings.ColorChange) ? m_settings.Color1 : m_settings.Color2,
            palette());
        const auto band = [&](int top, int height) {
            return QRect(inner.left(), inner.top() + top, inner.width(), height);
        };
        painter.fillRect(band(0, StripHeight), strip);
        const TColor barColors[3] = {m_settings.ColorHoliday, m_settings.ColorField1, m_settings.ColorField2};
        const int barTops[3] = {HolidayBarTop, Field1BarTop, Field2BarTop};
        for (int i = 0; i < 3; ++i) {
            if (marks[i])
                painter.fillRect(band(barTops[i] - 1, MarkBarHeight), ToQColor(barColors[i], palette()));
        }
        // The day number and the holiday name keep to the strip's one line.
        textOn(strip);
        painter.drawText(band(0, StripHeight), Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
    }

    inner.setTop(inner.top() + StripHeight);
    const QString notes = CellNotes(col, row);
    if (inner.height() >= 1 && !notes.isEmpty()) {
        textOn(palette().color((state & gdSelected) ? QPalette::Highlight : QPalette::Base));
        DrawNotes(painter, inner, notes);
    }
}
