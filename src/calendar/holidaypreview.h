#pragma once

#include <QString>
#include <QStringList>

// What the parameters dialog shows for a holiday rule file: the holidays it
// gives for the year, one line each (name, " : ", short date, in file
// order), then each rule line that was left out, with its number and the
// reason. A path that names nothing says so; an empty path shows nothing.
QStringList HolidayPreviewLines(const QString &ruleFile, int year);
