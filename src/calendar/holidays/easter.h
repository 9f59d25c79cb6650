#pragma once

#include "tools/dates.h"

// Easter Sunday of a year of the Gregorian calendar (1..9999); raises
// EConvertError outside that range.
TDateTime EasterSunday(int year);
