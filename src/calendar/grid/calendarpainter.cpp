// Painting of the calendar's cells: the weekday header, the week numbers,
// and for each day its coloured strip, mark bars, day text and notes.
#include "calendar/grid/kvcalendar.h"
#include "controls/colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

qsizetype TkvCalendar::NotesLengthShown(const QRect &cell) const
{
    // The note area below the strip. A character is at least a pixel wide:
    // the lines that fit, one more to tell whether an ellipsis is needed,
    // each with its line break.
    const QSize area = cell.adjusted(1, 1 + StripHeight, -1, -1).size();
    const int lines = std::max(1, int(area.height() / QFontMetricsF(font()).lineSpacing()));
    return (lines + 2) * (std::max(area.width(), 0) + 2);
}

void TkvCalendar::UpdateCurrentCellNotes()
{
    const QRect cell = CellRect(Col(), Row());
    if (CellNotesStart(Col(), Row(), NotesLengthShown(cell)) != m_currentNotesShown)
        update(cell);
}

void TkvCalendar::DrawCell(QPainter &painter, int col, int row, const QRect &rect, TGridDrawState state)
{
    const QString text = CellText(col, row);
    m_cellTexts.UseFont(painter.font(), painter.device());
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
            const bool fits = m_cellTexts.HorizontalAdvance(longName) <= rect.width() - 6;
            m_cellTexts.DrawText(painter, rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                 fits ? longName : shortName);
        } else {
            m_cellTexts.DrawText(painter, rect, Qt::AlignCenter | Qt::TextSingleLine, text);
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
        m_cellTexts.DrawText(painter, band(0, StripHeight), Qt::AlignCenter | Qt::TextSingleLine,
                             m_cellTexts.ElidedRight(text, inner.width()));
    }

    inner.setTop(inner.top() + StripHeight);
    if (inner.height() < 1)
        return;
    const qreal lineHeight = QFontMetricsF(painter.font()).lineSpacing();
    const QString notes = CellNotesStart(col, row, NotesLengthShown(rect));
    if (col == Col() && row == Row())
        m_currentNotesShown = notes;
    if (!notes.isEmpty()) {
        textOn(palette().color((state & gdSelected) ? QPalette::Highlight : QPalette::Base));
        const QStringList lines = m_cellTexts.NoteLines(notes, inner.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRectF line(inner.left(), inner.top() + qreal(i) * lineHeight, inner.width(), lineHeight);
            m_cellTexts.DrawText(painter, line.intersected(QRectF(inner)),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines.at(i));
        }
    }
}
