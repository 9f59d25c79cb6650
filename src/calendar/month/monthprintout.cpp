#include "calendar/month/monthprintout.h"

#include "calendar/month/monthcells.h"
#include "calendar/store/monthinifile.h"

namespace {

QString PlainLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

TPrintedCell DayCell(const TMonthCells &cells, const TMonthIniFile &store, int col, int row, int colorChange)
{
    const TMonthLayout &layout = cells.Layout();
    TPrintedCell cell;
    if (!layout.IsDayCell(col, row))
        return cell;
    const TDateTime date = layout.DateAt(col, row);
    cell.Day = layout.DayAt(col, row);
    cell.Text = cells.CellText(col, row);
    cell.Notes = PlainLines(cells.CellNotes(col, row));
    cell.Marks = {store.GetHoliday(date), store.GetField(1, date), store.GetField(2, date)};
    cell.FirstStripColour = layout.TakesFirstStripColour(col, row, colorChange);
    return cell;
}

} // namespace

TMonthPrintout BuildMonthPrintout(const TMonthCells &cells, const TMonthIniFile &store, int colorChange,
                                  const QLocale &locale)
{
    const TMonthLayout &layout = cells.Layout();
    TMonthPrintout printout;
    printout.Title =
        locale.standaloneMonthName(layout.Month(), QLocale::LongFormat) + u' ' + QString::number(layout.Year());
    for (int col = 1; col <= TMonthLayout::DayColumns; ++col)
        printout.Weekdays.append(cells.CellText(col, 0).section(u'|', 0, 0));
    for (int row = 1; row <= TMonthLayout::WeekRows; ++row) {
        printout.WeekNumbers.append(layout.ShownWeekNumber(row));
        for (int col = 1; col <= TMonthLayout::DayColumns; ++col)
            printout.Cells.append(DayCell(cells, store, col, row, colorChange));
    }
    for (int day = 1; day <= layout.DaysInMonth(); ++day) {
        const QString notes = PlainLines(cells.DayNotes(day));
        if (!notes.trimmed().isEmpty())
            printout.FullNotes.append(
                {locale.toString(ToQDate(layout.FirstOfMonth() + day - 1), QLocale::LongFormat), notes});
    }
    return printout;
}
