#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

// The report of the two user field marks: for every month from September
// 2004 whose first day lies before today, how many days carry each mark,
// how the marks fall on Wednesdays and on the days marked as holiday, then
// the same counts per year and in total. The marks are read from the month
// files in the storage folder, so changes the calendar still holds in
// memory are not counted. A month file of an earlier layout is read as the
// store converts it, its short dates in the locale's format.
//
// Captions longer than the columns are cut. Raises EFileError naming the
// month file that exists but cannot be read.
QStringList BuildMarkReport(const QString &storageFolder, const QDate &today, const QString &field1Caption,
                            const QString &field2Caption, const QLocale &locale = QLocale::system());
