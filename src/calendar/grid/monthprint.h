#pragma once

#include "calendar/month/monthprintout.h"

#include <QByteArray>
#include <QColor>
#include <QPageSize>

#include <array>

class QPagedPaintDevice;

// How a printed month looks: the strip and mark colours, already resolved
// for paper, and the captions of the three marks for the legend.
struct TMonthPrintLook
{
    QColor Strip1;
    QColor Strip2;
    std::array<QColor, 3> Marks;
    std::array<QString, 3> MarkCaptions;
};

// Paints a printout onto the pages of a printer or a PDF writer: the month
// as the grid shows it on the current page, scaled to the page, and, when a
// cell cannot show all of its notes (they then end with "…"), every day's
// full notes on the pages after it.
class TMonthPrintPainter
{
public:
    TMonthPrintPainter(const TMonthPrintout &printout, TMonthPrintLook look);

    // Returns the number of pages painted.
    int Paint(QPagedPaintDevice &device) const;

private:
    const TMonthPrintout &m_printout;
    TMonthPrintLook m_look;
};

// The page size the user's country prints on: Letter where the locale
// measures in US units, A4 elsewhere.
QPageSize DefaultPrintPageSize();

// The printout as a PDF document in landscape.
QByteArray MonthPdf(const TMonthPrintout &printout, const TMonthPrintLook &look,
                    const QPageSize &pageSize = DefaultPrintPageSize());
