#pragma once

#include <QString>
#include <QStringList>

// What the parameters dialog shows for a holiday rule file.
struct THolidayPreview
{
    // The holidays it gives for the year, one line each (name, " : ",
    // short date, in file order), then each rule line that was left out,
    // with its number and the reason. A path that names nothing says so;
    // an empty path shows nothing.
    QStringList Lines;
    // One line under the preview when lines were left out: how many, and
    // the first with its number and reason; empty when none was.
    QString Warning;
};

THolidayPreview HolidayPreview(const QString &ruleFile, int year);
