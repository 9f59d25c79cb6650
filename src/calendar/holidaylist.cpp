#include "calendar/holidaylist.h"

#include "calendar/builtinholidays.h"
#include "calendar/holidayrulefile.h"
#include "calendar/holidayrules.h"
#include "tools/errors.h"

#include <QLocale>

void THolidayList::Build(int year, bool useBuiltIn, const QString &ruleFile)
{
    m_entries.clear();
    m_errors.clear();
    if (useBuiltIn)
        AddBuiltInHolidays(year, *this);
    else
        addRuleFile(year, ruleFile);
}

void THolidayList::addRuleFile(int year, const QString &ruleFile)
{
    QStringList lines;
    try {
        lines = ReadHolidayRuleFile(ruleFile);
    } catch (const EFileError &error) {
        m_errors.append({0, QString(), error.message()});
        return;
    }
    // A line that names an impossible day drops that line alone, so that
    // one mistake does not hide the rest of the file's holidays.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<THolidayRule> rule = ParseHolidayRuleLine(lines[i]);
        if (!rule || rule->Name.isEmpty())
            continue;
        const std::optional<QString> fault = HolidayRuleFault(rule->Expression);
        if (fault)
            m_errors.append({int(i + 1), lines[i], *fault});
        try {
            Add(rule->Name, EvaluateHolidayRule(rule->Expression, year));
        } catch (const EConvertError &error) {
            if (!fault)
                m_errors.append({int(i + 1), lines[i], error.message()});
        }
    }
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
