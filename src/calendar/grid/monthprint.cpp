#include "calendar/grid/monthprint.h"

#include "calendar/grid/markbar.h"
#include "calendar/grid/notelines.h"
#include "controls/colors.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

QFont SizedFont(qreal points, bool bold = false)
{
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Draws as many wrapped lines as fit the rectangle; the last one shown ends
// with "…" when some are left out. Returns whether all were shown.
bool DrawFittingNotes(QPainter &painter, const QRectF &rect, const QString &notes)
{
    bool complete = true;
    const QStringList lines = FittedNoteLines(notes, painter.font(), rect.size(), painter.device(), &complete);
    const qreal lineSpacing = QFontMetricsF(painter.font(), painter.device()).lineSpacing();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF lineRect(rect.left(), rect.top() + qreal(i) * lineSpacing, rect.width(), lineSpacing);
        painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines.at(i));
    }
    return complete;
}

class TPagePainter
{
public:
    TPagePainter(QPainter &painter, QPagedPaintDevice &device, const TMonthPrintout &printout,
                 const TMonthPrintLook &look)
        : m_painter(painter)
        , m_device(device)
        , m_printout(printout)
        , m_look(look)
        , m_page(0, 0, device.width(), device.height())
    {}

    // The month page; false when a cell's notes did not fit.
    bool PaintMonth()
    {
        m_painter.setFont(SizedFont(16, true));
        const QFontMetricsF titleMetrics(m_painter.font(), &m_device);
        const QRectF titleRect(m_page.left(), m_page.top(), m_page.width(), titleMetrics.height() * 1.4);
        m_painter.setPen(Qt::black);
        m_painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop, m_printout.Title);
        PaintLegend(titleRect);

        m_painter.setFont(SizedFont(9));
        const QFontMetricsF metrics(m_painter.font(), &m_device);
        const qreal weekWidth = metrics.horizontalAdvance(QStringLiteral("00")) + metrics.height();
        const qreal headerHeight = metrics.height() * 1.5;
        const QRectF grid(m_page.left(), titleRect.bottom(), m_page.width(), m_page.height() - titleRect.height());
        const qreal cellWidth = (grid.width() - weekWidth) / TMonthLayout::DayColumns;
        const qreal cellHeight = (grid.height() - headerHeight) / TMonthLayout::WeekRows;

        m_painter.setPen(QPen(Qt::black, 0));
        for (int col = 0; col < TMonthLayout::DayColumns; ++col) {
            const QRectF header(grid.left() + weekWidth + col * cellWidth, grid.top(), cellWidth, headerHeight);
            m_painter.drawText(header, Qt::AlignCenter,
                               metrics.elidedText(m_printout.Weekdays.value(col), Qt::ElideRight, cellWidth));
        }
        bool allShown = true;
        for (int row = 0; row < TMonthLayout::WeekRows; ++row) {
            const qreal top = grid.top() + headerHeight + row * cellHeight;
            const int week = m_printout.WeekNumbers.value(row);
            m_painter.setFont(SizedFont(9));
            if (week > 0)
                m_painter.drawText(QRectF(grid.left(), top, weekWidth, cellHeight), Qt::AlignCenter,
                                   QString::number(week));
            for (int col = 0; col < TMonthLayout::DayColumns; ++col) {
                const QRectF cell(grid.left() + weekWidth + col * cellWidth, top, cellWidth, cellHeight);
                allShown = PaintCell(cell, m_printout.Cell(row, col)) && allShown;
            }
        }
        return allShown;
    }

    // Every day's full notes, from a new page on.
    void PaintNotesPages()
    {
        NewPage();
        m_painter.setPen(Qt::black);
        m_painter.setFont(SizedFont(14, true));
        PaintLine(m_printout.Title);
        for (const TMonthPrintout::TDayNotes &day : m_printout.FullNotes) {
            m_painter.setFont(SizedFont(10, true));
            const qreal lineSpacing = QFontMetricsF(m_painter.font(), &m_device).lineSpacing();
            // A day's heading never ends a page.
            if (m_y + 2.5 * lineSpacing > m_page.bottom())
                NewPage();
            else
                m_y += lineSpacing * 0.5;
            PaintLine(day.Heading);
            m_painter.setFont(SizedFont(10));
            for (const QString &line : WrappedNoteLines(day.Notes, m_painter.font(), m_page.width(), &m_device))
                PaintLine(line);
        }
    }

    int Pages() const { return m_pages; }

private:
    void NewPage()
    {
        m_device.newPage();
        ++m_pages;
        m_y = m_page.top();
    }

    // One line below the last, on a new page when this one is full.
    void PaintLine(const QString &line)
    {
        const qreal lineSpacing = QFontMetricsF(m_painter.font(), &m_device).lineSpacing();
        if (m_y + lineSpacing > m_page.bottom())
            NewPage();
        m_painter.drawText(QRectF(m_page.left(), m_y, m_page.width(), lineSpacing),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
        m_y += lineSpacing;
    }

    void PaintLegend(const QRectF &titleRect)
    {
        m_painter.setFont(SizedFont(9));
        const QFontMetricsF metrics(m_painter.font(), &m_device);
        qreal right = titleRect.right();
        for (int mark = 2; mark >= 0; --mark) {
            const QString caption = m_look.MarkCaptions.at(mark);
            const qreal textWidth = metrics.horizontalAdvance(caption);
            const QRectF text(right - textWidth, titleRect.top(), textWidth, metrics.height());
            m_painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
            // A small strip with the bar where the cells show it.
            const qreal swatchWidth = metrics.height() * 1.5;
            const QRectF swatch(text.left() - swatchWidth - metrics.height() * 0.3, text.top(), swatchWidth,
                                metrics.height());
            m_painter.fillRect(swatch, m_look.Strip1);
            DrawMarkBar(m_painter,
                        QRectF(swatch.left(), swatch.top() + MarkBarTop(mark, swatch.height()), swatch.width(),
                               MarkBarHeight(swatch.height())),
                        m_look.Marks.at(mark), m_look.Strip1);
            m_painter.drawRect(swatch);
            right = swatch.left() - metrics.height();
        }
    }

    // The mark bars sit where the grid draws them in the strip: the holiday
    // mark at its top, the fields near its bottom, so that they tell apart
    // in grey too.
    static qreal MarkBarTop(int mark, qreal stripHeight)
    {
        static constexpr qreal Tops[3] = {0.0, 0.64, 0.82};
        return stripHeight * Tops[mark];
    }
    static qreal MarkBarHeight(qreal stripHeight) { return stripHeight * 0.18; }

    bool PaintCell(const QRectF &cell, const TPrintedCell &day)
    {
        m_painter.setPen(QPen(Qt::black, 0));
        if (!day.IsDay()) {
            m_painter.fillRect(cell, QColor(0xF2, 0xF2, 0xF2));
            m_painter.drawRect(cell);
            return true;
        }
        m_painter.setFont(SizedFont(9));
        const QFontMetricsF metrics(m_painter.font(), &m_device);
        const QRectF strip(cell.left(), cell.top(), cell.width(), metrics.height() * 1.6);
        const QColor stripColour = day.FirstStripColour ? m_look.Strip1 : m_look.Strip2;
        m_painter.fillRect(strip, stripColour);
        for (int mark = 0; mark < 3; ++mark) {
            if (day.Marks.at(mark))
                DrawMarkBar(m_painter,
                            QRectF(strip.left(), strip.top() + MarkBarTop(mark, strip.height()), strip.width(),
                                   MarkBarHeight(strip.height())),
                            m_look.Marks.at(mark), stripColour);
        }
        m_painter.setPen(ReadableTextColor(stripColour, Qt::black));
        const qreal pad = metrics.height() * 0.2;
        m_painter.drawText(strip.adjusted(pad, 0, -pad, 0), Qt::AlignCenter | Qt::TextSingleLine,
                           metrics.elidedText(day.Text, Qt::ElideRight, strip.width() - 2 * pad));
        m_painter.setPen(QPen(Qt::black, 0));
        m_painter.drawRect(cell);

        m_painter.setFont(SizedFont(8));
        const QRectF notes = cell.adjusted(pad, strip.height() + pad, -pad, -pad);
        return DrawFittingNotes(m_painter, notes, day.Notes);
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    const TMonthPrintout &m_printout;
    const TMonthPrintLook &m_look;
    QRectF m_page;
    int m_pages = 1;
    qreal m_y = 0;
};

} // namespace

TMonthPrintPainter::TMonthPrintPainter(const TMonthPrintout &printout, TMonthPrintLook look)
    : m_printout(printout)
    , m_look(std::move(look))
{}

int TMonthPrintPainter::Paint(QPagedPaintDevice &device) const
{
    QPainter painter(&device);
    TPagePainter page(painter, device, m_printout, m_look);
    if (page.PaintMonth())
        return 1;
    page.PaintNotesPages();
    return page.Pages();
}

QPageSize DefaultPrintPageSize()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                              : QPageSize(QPageSize::A4);
}

QByteArray MonthPdf(const TMonthPrintout &printout, const TMonthPrintLook &look, const QPageSize &pageSize)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(printout.Title);
        writer.setCreator(QStringLiteral("Diarix"));
        writer.setResolution(300);
        writer.setPageLayout(
            QPageLayout(pageSize, QPageLayout::Landscape, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        TMonthPrintPainter(printout, look).Paint(writer);
    }
    return pdf;
}
