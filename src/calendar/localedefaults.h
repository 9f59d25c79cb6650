#pragma once

#include <QLocale>
#include <QString>

// What a first start takes from the user's locale, before any setting is
// stored: the first day of the week the locale's country uses, and the
// holidays of that country: its shipped rule file when there is one, the
// built-in French calendar for France and for countries without a file.
// The C locale (no locale chosen) keeps the program's own defaults:
// Sunday and the built-in calendar.
struct TLocaleCalendarDefaults
{
    int StartOfWeek = 0; // 0 = Sunday
    bool JoursFeriesDefaut = true;
    QString JoursFerieFile; // empty with the built-in calendar
};

// holidaysFolder: the folder of the shipped rule files.
TLocaleCalendarDefaults LocaleCalendarDefaults(const QLocale &locale, const QString &holidaysFolder);

// The country a rule file is for, from its header line "; Country: XX"
// (the two-letter code); AnyTerritory when it has none.
QLocale::Territory RuleFileCountry(const QString &ruleFile);
