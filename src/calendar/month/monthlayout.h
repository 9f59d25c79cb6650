#pragma once

#include "tools/dates.h"

// A cell of the calendar grid: column 0 holds the week numbers, row 0 the
// weekday names, columns 1..7 and rows 1..6 the days.
struct TGridCell
{
    int Col = 0;
    int Row = 0;
    bool operator==(const TGridCell &) const = default;
};

// Where the days of one month fall in the 7 × 6 day cells of the calendar
// grid when the week starts on a given weekday. Pure arithmetic, so that the
// grid, the export and the tests share one answer.
class TMonthLayout
{
public:
    static constexpr int DayColumns = 7;
    static constexpr int WeekRows = 6;

    // startOfWeek: weekday of column 1, 0 = Sunday .. 6 = Saturday; other
    // values are taken modulo 7.
    TMonthLayout(int year, int month, int startOfWeek);

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    int StartOfWeek() const { return m_startOfWeek; }
    int DaysInMonth() const { return m_daysInMonth; }
    TDateTime FirstOfMonth() const { return m_first; }

    // Day number that column 1 of row 1 stands for (-5..1).
    int MonthOffset() const { return m_monthOffset; }

    // Day number a day cell stands for: below 1 before the month, above its
    // length after it. Only meaningful for columns and rows from 1.
    int DayAt(int col, int row) const { return col + 7 * row - 8 + m_monthOffset; }
    bool IsDayCell(int col, int row) const;
    // The date a day cell stands for, in a neighbouring month for a blank one.
    TDateTime DateAt(int col, int row) const { return m_first + DayAt(col, row) - 1; }
    TGridCell CellOfDay(int day) const;

    // Weekday shown in a column, 0 = Sunday .. 6 = Saturday.
    int WeekdayOfColumn(int col) const { return (m_startOfWeek + col - 1) % 7; }

    // ISO week number shown beside a row, 0 for a row without a day of the
    // month. The date in column 4, the middle of the row, always lies in the
    // ISO week that holds most of the row's days, so consecutive rows never
    // show the same number whatever the first day of the week.
    int ShownWeekNumber(int row) const;
    // ISO week number of the first of the month plus row - 1: the parity
    // that alternates the strip colours.
    int RowWeekNumber(int row) const { return m_firstWeek + row - 1; }
    // Whether a day cell's strip takes the first of the two strip colours:
    // odd weeks before the column colorChange (0 = column 1), even weeks
    // from it on.
    bool TakesFirstStripColour(int col, int row, int colorChange) const
    {
        return (RowWeekNumber(row) % 2 == 1) == (col - 1 < colorChange);
    }

private:
    int m_year;
    int m_month;
    int m_startOfWeek;
    int m_daysInMonth;
    TDateTime m_first;
    int m_monthOffset;
    int m_firstWeek;
};
