#include "calendar/month/monthcells.h"

#include "calendar/store/monthinifile.h"

#include <QDate>

TMonthCells::TMonthCells(const TMonthLayout &layout, const TMonthIniFile &store, bool showHolidays, QLocale locale)
    : m_layout(layout)
    , m_store(store)
    , m_showHolidays(showHolidays)
    , m_locale(std::move(locale))
{}

bool TMonthCells::HoldsMonth() const
{
    return m_store.CurYear == m_layout.Year() && m_store.CurMonth == m_layout.Month();
}

QString TMonthCells::CellText(int col, int row) const
{
    if (row == 0) {
        if (col < 1 || col > TMonthLayout::DayColumns)
            return {};
        const int weekday = m_layout.WeekdayOfColumn(col);
        const int isoWeekday = weekday == 0 ? 7 : weekday;
        return m_locale.dayName(isoWeekday, QLocale::LongFormat) + u'|' +
               m_locale.dayName(isoWeekday, QLocale::ShortFormat);
    }
    if (col == 0) {
        const int week = m_layout.ShownWeekNumber(row);
        return week > 0 ? QString::number(week) : QString();
    }
    if (!m_layout.IsDayCell(col, row))
        return {};
    const int day = m_layout.DayAt(col, row);
    const QString name = CellHolidayName(col, row);
    return name.isEmpty() ? QString::number(day) : QString::number(day) + QStringLiteral(" - ") + name;
}

QString TMonthCells::CellHolidayName(int col, int row) const
{
    if (!m_showHolidays || !m_layout.IsDayCell(col, row))
        return {};
    return m_store.HolidayName(m_layout.DateAt(col, row));
}

QString TMonthCells::CellNotes(int col, int row) const
{
    return m_layout.IsDayCell(col, row) ? DayNotes(m_layout.DayAt(col, row)) : QString();
}

QString TMonthCells::DayNotes(int day) const
{
    if (!HoldsMonth() || day < 1 || day > m_layout.DaysInMonth())
        return {};
    return m_store.GetDayText(m_layout.FirstOfMonth() + day - 1);
}

QString DayDescription(const QDate &date, const QString &holidayName, const QStringList &marksSet, const QString &notes,
                       const QLocale &locale)
{
    QStringList parts{locale.toString(date, QLocale::LongFormat)};
    if (!holidayName.isEmpty())
        parts.append(holidayName);
    if (!marksSet.isEmpty())
        parts.append(marksSet.join(QStringLiteral(", ")));
    const QString plainNotes = QString(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!plainNotes.trimmed().isEmpty())
        parts.append(plainNotes);
    return parts.join(u'\n');
}
