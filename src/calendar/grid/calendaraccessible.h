#pragma once

// Makes the month grid known to screen readers as a table: one cell per
// day of the six week rows, read as the day's date, its holiday, its marks
// and its notes, with the weekdays as column headers and the week numbers
// as row headers. Safe to call more than once.
void InstallCalendarAccessibility();
