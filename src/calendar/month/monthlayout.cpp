#include "calendar/month/monthlayout.h"

TMonthLayout::TMonthLayout(int year, int month, int startOfWeek)
    : m_year(year)
    , m_month(month)
    , m_startOfWeek(((startOfWeek % 7) + 7) % 7)
    , m_daysInMonth(::DaysInMonth(month, year))
    , m_first(EncodeDate(year, month, 1))
    , m_firstWeek(IsoWeekNumber(m_first))
{
    // The first lies in row 1; when it falls on the last weekday of the row
    // it sits in column 7, six blank cells after the row's start.
    const int x = (DayOfWeek(m_first) - m_startOfWeek + 7) % 7;
    m_monthOffset = x == 0 ? -5 : 2 - x;
}

bool TMonthLayout::IsDayCell(int col, int row) const
{
    if (col < 1 || col > DayColumns || row < 1 || row > WeekRows)
        return false;
    const int day = DayAt(col, row);
    return day >= 1 && day <= m_daysInMonth;
}

TGridCell TMonthLayout::CellOfDay(int day) const
{
    const int t = day - m_monthOffset;
    return {t % 7 + 1, t / 7 + 1};
}

int TMonthLayout::ShownWeekNumber(int row) const
{
    if (row < 1 || row > WeekRows || DayAt(1, row) > m_daysInMonth)
        return 0;
    return IsoWeekNumber(DateAt(4, row));
}
