#include "calendar/localedefaults.h"

#include "calendar/holidayrulefile.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QRegularExpression CountryLine(QStringLiteral("^\\s*;\\s*Country:\\s*([A-Za-z]{2})\\s*$"));

} // namespace

QLocale::Territory RuleFileCountry(const QString &ruleFile)
{
    for (const QString &line : ReadHolidayRuleFile(ruleFile)) {
        const QRegularExpressionMatch match = CountryLine.match(line);
        if (match.hasMatch())
            return QLocale::codeToTerritory(match.captured(1).toUpper());
    }
    return QLocale::AnyTerritory;
}

TLocaleCalendarDefaults LocaleCalendarDefaults(const QLocale &locale, const QString &holidaysFolder)
{
    TLocaleCalendarDefaults defaults;
    if (locale.language() == QLocale::C)
        return defaults;
    defaults.StartOfWeek = locale.firstDayOfWeek() % 7;
    const QDir folder(holidaysFolder);
    const QStringList files = folder.entryList({QStringLiteral("*.fjf")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString path = folder.filePath(file);
        if (RuleFileCountry(path) == locale.territory()) {
            defaults.JoursFeriesDefaut = false;
            defaults.JoursFerieFile = QDir::toNativeSeparators(path);
            break;
        }
    }
    return defaults;
}
