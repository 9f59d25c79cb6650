#pragma once

#include "controls/colors.h"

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
};
