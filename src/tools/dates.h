#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// A date is a day count held in a double: day 0 is 30 December 1899. The
// fraction (time of day) is never used; whole-day comparisons cut it off.
using TDateTime = double;

// The value that marks "no date" in the holiday code (31 December 1899).
inline constexpr TDateTime NoDate = 1.0;
// 31 December 9999, the last representable day.
inline constexpr int LastDayNumber = 2958465;

// Whole-day part of a date.
int DayNumber(TDateTime date);

// Builds a date; raises EConvertError("Invalid argument to date encode")
// for an impossible day, month or a year outside 1..9999.
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime date, int &year, int &month, int &day);
QDate ToQDate(TDateTime date);
TDateTime FromQDate(const QDate &date);

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);

// "yyyy-mm-dd" with a four-digit year.
QString FormatIsoDate(TDateTime date);
// The day that text of that form names, years 1 to 9999; an invalid date
// for anything else (a sign, a short field, a time, a day that does not
// exist).
QDate ParseIsoDay(const QString &text);

// The locale's short date format with every year written in four digits:
// "M/d/yy" becomes "M/d/yyyy"; quoted text is left as it is.
QString ShortDateFormatWithFullYear(const QLocale &locale);
// A date in that format.
QString FormatShortDate(const QDate &date, const QLocale &locale);

// Adds years, months and days; the day is clamped to the target month's
// length before the days are added (31 January + 1 month = end of February).
TDateTime IncDate(TDateTime date, int years, int months, int days);

// Monday 1 .. Sunday 7.
int IsoDayOfWeek(TDateTime date);
// Sunday 1 .. Saturday 7.
int DayOfWeek(TDateTime date);

TDateTime FirstSundayOfMonth(int year, int month);
// The N-th weekday (1 = Sunday .. 7 = Saturday) of a month; N = 0 counts as
// 1, N above 5 or negative as 5, and a result past the month's end falls
// back by one week.
TDateTime NthWeekdayOfMonth(int year, int month, int weekday, int n);

bool SameDay(TDateTime a, TDateTime b);
bool DifferentDay(TDateTime a, TDateTime b);
// The next day, except on 31 December 9999, which is returned unchanged.
TDateTime NextDay(TDateTime date);

// ISO 8601 week number (week 1 holds the year's first Thursday).
int IsoWeekNumber(TDateTime date);
