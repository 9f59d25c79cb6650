#pragma once

#include "tools/dates.h"

#include <QDate>

// The one place that knows what day it is. Tests fix the date so that the
// grid, the search and the report can be checked on known days.
class Clock
{
public:
    static QDate Today();
    static TDateTime TodayDate() { return FromQDate(Today()); }

    // An invalid date returns to the system clock.
    static void SetFixedToday(const QDate &date);
};
