#pragma once

#include "calendar/month/monthlayout.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>

class TMonthCells;
class TMonthIniFile;

// One day cell of a printed month, with the texts the grid shows in it.
struct TPrintedCell
{
    // The day of the month, 0 for a blank cell (a day of the next or
    // previous month).
    int Day = 0;
    // The day number and, when holidays are shown, " - " and the holiday
    // name.
    QString Text;
    // The day's notes, annual lines first, lines ended by "\n".
    QString Notes;
    // The holiday mark, field 1 and field 2.
    std::array<bool, 3> Marks{};
    // Whether the strip takes the first strip colour.
    bool FirstStripColour = true;

    bool IsDay() const { return Day > 0; }
};

// What a printed month shows: the grid's week column, weekday headers and
// day cells for one month, and a title naming the month and year. Built
// from the same cell texts as the grid, so that paper and screen never
// disagree; the painting lays it out on a page.
struct TMonthPrintout
{
    QString Title;
    // The long weekday names of columns 1..7.
    QStringList Weekdays;
    // The ISO week number beside each of the six rows, 0 beside a row that
    // holds no day of the month.
    QList<int> WeekNumbers;
    // Six rows of seven cells, row by row.
    QList<TPrintedCell> Cells;

    // row 0..5, col 0..6.
    const TPrintedCell &Cell(int row, int col) const { return Cells.at(row * TMonthLayout::DayColumns + col); }
    // The days with notes, in date order, each under its long date: the
    // pages that follow the month when a cell cannot show all of its notes.
    struct TDayNotes
    {
        QString Heading;
        QString Notes;
    };
    QList<TDayNotes> FullNotes;
};

// The printout of the month the cells are laid out for. colorChange is the
// first day column (0 = column 1) whose strip colours swap, as on screen;
// the locale names the month in the title and the days of the full notes.
TMonthPrintout BuildMonthPrintout(const TMonthCells &cells, const TMonthIniFile &store, int colorChange,
                                  const QLocale &locale = QLocale::system());
