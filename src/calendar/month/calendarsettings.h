#pragma once

#include "tools/color.h"

#include <QLocale>
#include <QString>

// The calendar's look and holiday settings, with their defaults: the grid
// paints and builds its holidays by them, the main window keeps them under
// its keys, and the parameters dialog edits a copy.
struct TCalendarSettings
{
    TColor Color1 = SystemColorButtonFace;
    TColor Color2 = SystemColorButtonShadow;
    TColor ColorHoliday = ColorRed;
    TColor ColorField1 = ColorYellow;
    TColor ColorField2 = ColorBlue;
    // First day column (0 = column 1) whose strip colour is swapped.
    int ColorChange = 0;
    // The first day of the week, 0 = Sunday .. 6 = Saturday.
    int StartOfWeek = 0;
    // The built-in holidays, or else those of the rule file.
    bool JoursFeriesDefaut = true;
    QString JoursFerieFile;
    // Whether lines beginning with ">>" are annual notes.
    bool Annual = true;

    bool operator==(const TCalendarSettings &) const = default;

    // What a first start takes from the user's locale, before any setting
    // is stored: the first day of the week of the locale's country, and
    // the holidays of that country: its rule file in holidaysFolder when
    // there is one, the built-in French calendar for France and for
    // countries without a file. The C locale (no locale chosen) keeps the
    // defaults above.
    static TCalendarSettings ForLocale(const QLocale &locale, const QString &holidaysFolder);
};
