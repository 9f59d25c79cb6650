#include "calendar/holidays/builtinholidays.h"

#include "calendar/holidays/easter.h"
#include "calendar/holidays/holidaylist.h"

#include <iterator>

namespace {

struct TBuiltInHoliday
{
    const char16_t *Name;
    TDateTime (*DateOf)(int year, TDateTime easter);
};

TDateTime lastSundayOfMay(int year)
{
    const TDateTime may31 = EncodeDate(year, 5, 31);
    return may31 - IsoDayOfWeek(may31) % 7;
}

// The order is part of the behaviour: look-ups take the first entry of a day,
// so "Fête Du Travail" wins over Ascension on 1 May 2008 and "Fête des
// pères" over "Eté" on 21 June 2026.
constexpr TBuiltInHoliday BuiltInHolidays[] = {
    {u"Nouvel an",
     [](int y, TDateTime) {
         return EncodeDate(y, 1, 1);
     }},
    {u"Epiphanie",
     [](int y, TDateTime) {
         return FirstSundayOfMonth(y, 1);
     }},
    {u"Mardi Gras",
     [](int, TDateTime easter) {
         return easter - 47;
     }},
    {u"Printemps",
     [](int y, TDateTime) {
         return EncodeDate(y, 3, 20);
     }},
    {u"Fête Du Travail",
     [](int y, TDateTime) {
         return EncodeDate(y, 5, 1);
     }},
    {u"Armistice 1945",
     [](int y, TDateTime) {
         return EncodeDate(y, 5, 8);
     }},
    {u"Pâques",
     [](int, TDateTime easter) {
         return easter;
     }},
    {u"Ascension",
     [](int, TDateTime easter) {
         return easter + 39;
     }},
    // Mother's day gives way to Pentecost and moves one week on.
    {u"Fête des mères",
     [](int y, TDateTime easter) {
         const TDateTime sunday = lastSundayOfMay(y);
         return SameDay(sunday, easter + 49) ? sunday + 7 : sunday;
     }},
    {u"Pentecôte",
     [](int, TDateTime easter) {
         return easter + 49;
     }},
    {u"Fête des pères",
     [](int y, TDateTime) {
         return FirstSundayOfMonth(y, 6) + 14;
     }},
    {u"Eté",
     [](int y, TDateTime) {
         return EncodeDate(y, 6, 21);
     }},
    {u"Fête nationale",
     [](int y, TDateTime) {
         return EncodeDate(y, 7, 14);
     }},
    {u"Assomption",
     [](int y, TDateTime) {
         return EncodeDate(y, 8, 15);
     }},
    {u"Automne",
     [](int y, TDateTime) {
         return EncodeDate(y, 9, 22);
     }},
    {u"Toussaint",
     [](int y, TDateTime) {
         return EncodeDate(y, 11, 1);
     }},
    {u"Armistice 1918",
     [](int y, TDateTime) {
         return EncodeDate(y, 11, 11);
     }},
    {u"Hiver",
     [](int y, TDateTime) {
         return EncodeDate(y, 12, 21);
     }},
    {u"Noël",
     [](int y, TDateTime) {
         return EncodeDate(y, 12, 25);
     }},
};
static_assert(std::size(BuiltInHolidays) == 19);

} // namespace

void AddBuiltInHolidays(int year, THolidayList &list)
{
    const TDateTime easter = EasterSunday(year);
    for (const TBuiltInHoliday &holiday : BuiltInHolidays)
        list.Add(QString::fromUtf16(holiday.Name), holiday.DateOf(year, easter));
}
