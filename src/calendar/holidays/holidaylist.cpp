#include "calendar/holidays/holidaylist.h"

#include "calendar/holidays/builtinholidays.h"
#include "calendar/holidays/holidayrulefile.h"
#include "calendar/holidays/holidayrules.h"
#include "tools/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

void THolidayList::Build(int year, bool useBuiltIn, const QString &ruleFile)
{
    m_entries.clear();
    m_errors.clear();
    m_ruleFile = useBuiltIn ? QString() : ruleFile;
    m_ruleLinesHash.clear();
    if (useBuiltIn)
        AddBuiltInHolidays(year, *this);
    else
        addRuleFile(year, ruleFile);
}

QString THolidayList::ErrorMessage() const
{
    QStringList lines;
    for (const THolidayRuleError &error : m_errors) {
        if (error.LineNumber == 0)
            return error.Message; // it names the file
        lines.append(QStringLiteral("line %1 \"%2\": %3").arg(error.LineNumber).arg(error.LineText, error.Message));
    }
    if (lines.isEmpty())
        return {};
    return QStringLiteral("Some lines of the holiday rule file \"%1\" are wrong:\n")
               .arg(QDir::toNativeSeparators(m_ruleFile)) +
           lines.join(u'\n');
}

QByteArray THolidayList::ErrorFingerprint() const
{
    if (m_errors.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(ErrorMessage().toUtf8());
    hash.addData(m_ruleLinesHash);
    return hash.result().toHex();
}

void THolidayList::addRuleFile(int year, const QString &ruleFile)
{
    if (!ruleFile.isEmpty() && !QFileInfo::exists(ruleFile)) {
        m_errors.append(
            {0, QString(),
             QStringLiteral("The holiday rule file \"%1\" does not exist.").arg(QDir::toNativeSeparators(ruleFile))});
        return;
    }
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
    // What tells the file's problems apart from those of another content of
    // it; only a file with problems needs it, and the list is built at every
    // change of month.
    if (!m_errors.isEmpty())
        m_ruleLinesHash = QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Sha1);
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
