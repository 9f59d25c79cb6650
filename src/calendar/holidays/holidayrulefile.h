#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The lines of a holiday rule file, which is text in the locale's encoding
// (read as Windows-1252 when it is not valid in it) with CR LF, LF or CR line
// ends. No lines when the path is empty or names no file; raises EFileError
// when the file exists but cannot be read.
QStringList ReadHolidayRuleFile(const QString &path);

QStringList SplitRuleFileLines(const QString &text);

// The country a rule file is for, from its header line "; Country: XX"
// (the two-letter code); AnyTerritory when it has none.
QLocale::Territory RuleFileCountry(const QString &ruleFile);
// The first rule file, by name, of the folder that is for the country;
// empty when none is.
QString RuleFileOfCountry(QLocale::Territory country, const QString &folder);
