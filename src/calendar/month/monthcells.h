#pragma once

#include "calendar/month/monthlayout.h"

#include <QLocale>
#include <QString>
#include <QStringList>

class QDate;
class TMonthIniFile;

// The whole of a day in plain text, one part a line: the long date, the
// holiday name, the captions of the marks set, then the notes. Parts that
// are empty are left out.
QString DayDescription(const QDate &date, const QString &holidayName, const QStringList &marksSet, const QString &notes,
                       const QLocale &locale = QLocale::system());

// The texts of the calendar's cells for one month, as the grid shows them
// and the export writes them: weekday names in the header row, week numbers
// in column 0, day numbers with holiday names and each day's notes in the
// day cells.
class TMonthCells
{
public:
    // showHolidays: whether day cells carry the holiday names of the store's
    // list. The locale names the weekdays.
    TMonthCells(const TMonthLayout &layout, const TMonthIniFile &store, bool showHolidays,
                QLocale locale = QLocale::system());

    const TMonthLayout &Layout() const { return m_layout; }

    // Header cells: the long weekday name, "|" and the short one, so that
    // the painter can fall back to the short name in a narrow column.
    // Day cells: the day number, then " - " and the holiday name when shown.
    // Empty for the corner and the blank day cells.
    QString CellText(int col, int row) const;
    // The notes of a day cell's date, annual lines first; empty for other
    // cells and while the store holds another month.
    QString CellNotes(int col, int row) const;
    // The same for a day of the month.
    QString DayNotes(int day) const;
    // The holiday name shown in a day cell; empty when there is none or the
    // names are not shown.
    QString CellHolidayName(int col, int row) const;

private:
    bool HoldsMonth() const;

    const TMonthLayout &m_layout;
    const TMonthIniFile &m_store;
    bool m_showHolidays;
    QLocale m_locale;
};
