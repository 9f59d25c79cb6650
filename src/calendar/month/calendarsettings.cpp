#include "calendar/month/calendarsettings.h"

#include "calendar/holidays/holidayrulefile.h"

TCalendarSettings TCalendarSettings::ForLocale(const QLocale &locale, const QString &holidaysFolder)
{
    TCalendarSettings settings;
    if (locale.language() == QLocale::C)
        return settings;
    settings.StartOfWeek = locale.firstDayOfWeek() % 7;
    settings.JoursFerieFile = RuleFileOfCountry(locale.territory(), holidaysFolder);
    settings.JoursFeriesDefaut = settings.JoursFerieFile.isEmpty();
    return settings;
}
