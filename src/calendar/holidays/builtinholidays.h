#pragma once

class THolidayList;

// Adds the nineteen holidays, observances and season starts of the built-in
// French calendar for the year, in their fixed order: where two fall on one
// day, the earlier one is the one the calendar shows.
void AddBuiltInHolidays(int year, THolidayList &list);
