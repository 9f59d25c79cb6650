#include "calendar/holidaylist.h"

#include "calendar/builtinholidays.h"

#include <QLocale>

void THolidayList::Build(int year, bool useBuiltIn, const QString &ruleFile)
{
    Q_UNUSED(ruleFile);
    m_entries.clear();
    m_errors.clear();
    if (useBuiltIn)
        AddBuiltInHolidays(year, *this);
}

void THolidayList::Add(const QString &name, TDateTime date)
{
    if (name.isEmpty() || date <= NoDate)
        return;
    m_entries.append({name, DayNumber(date)});
}

QString THolidayList::NameOf(TDateTime date) const
{
    const int day = DayNumber(date);
    for (const THolidayEntry &entry : m_entries) {
        if (entry.Day == day)
            return entry.Name;
    }
    return {};
}

QStringList THolidayList::Lines() const
{
    QStringList lines;
    const QLocale locale = QLocale::system();
    for (const THolidayEntry &entry : m_entries)
        lines.append(entry.Name + QStringLiteral(" : ") + locale.toString(ToQDate(entry.Day), QLocale::ShortFormat));
    return lines;
}
