#pragma once

#include "tools/dates.h"

#include <QString>
#include <QStringView>

#include <optional>

// The expression language of the holiday rule files. A rule line reads
// "name=expression"; the expression computes one date of a given year:
//   easter | paques                the Easter Sunday
//   date(month, day)               a fixed day
//   add(expression, days)          days later (or earlier when negative)
//   ifequal(a, b, then, else)      then when a and b are the same day
//   sunday(month, n) ...           the n-th weekday of the month, n >= 5 or
//                                  negative for the last one
//   sunday<(month, day) ...        the latest such weekday on or before the day
// with the weekdays in English or French ("dimanche", "lundi" ...).

struct THolidayRule
{
    QString Name;       // everything before the first "=", as written
    QString Expression; // everything after it
};

// The rule of a line, or nothing for a blank or comment line (";" or "/"
// first after leading spaces). A line without "=" is a rule with an empty
// name.
std::optional<THolidayRule> ParseHolidayRuleLine(QStringView line);

// The date the expression gives for the year, NoDate when it gives none
// (unknown keyword, missing or zero numbers, nesting deeper than
// MaxRuleDepth). Raises EConvertError("Invalid argument to date encode") when
// the numbers name no real day of the year or the result leaves the years
// 1..9999.
TDateTime EvaluateHolidayRule(QStringView expression, int year);

// What is wrong with an expression whatever the year, nothing when it is
// sound: an unknown keyword (the bare word "none" is the written way to
// give no day), a number that does not read or is 0 where a month, day or
// count is needed, an "ifequal" with fewer than four parts. Such a rule
// gives no day, or one at the turn of 1900, by mistake.
std::optional<QString> HolidayRuleFault(QStringView expression);

// Deepest nesting of sub-expressions that is still evaluated; rule files
// come from outside, and a line nested thousands of levels deep must not
// exhaust the stack.
inline constexpr int MaxRuleDepth = 64;

// Reads a rule's number: leading spaces, an optional sign, then decimal
// digits or, after "$", "x", "X", "0x" or "0X", hexadecimal ones. Anything
// else (trailing spaces included) or a value beyond 32 bits reads as 0.
int ReadRuleInteger(QStringView text);
