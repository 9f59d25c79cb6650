#pragma once

#include "tools/dates.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct THolidayEntry
{
    QString Name;
    int Day = 0; // whole day count
};

// A rule line that could not be computed; kept so that the parameters
// dialog can show why a line of a rule file produced no holiday. Line number
// 0 stands for the file itself, when it could not be read.
struct THolidayRuleError
{
    int LineNumber = 0; // counted from 1
    QString LineText;
    QString Message;
};

// The holidays of one year, in the order their source gives them. Several
// entries may fall on one day; look-ups take the first.
class THolidayList
{
public:
    // Replaces the entries with the year's holidays: the built-in calendar
    // when useBuiltIn is true, else the rules of ruleFile (none when it is
    // empty). Rule lines that fail and a file that is missing or cannot be
    // read are listed in Errors() instead of raising.
    void Build(int year, bool useBuiltIn, const QString &ruleFile);
    // The errors of the last Build as one message for the user, naming the
    // rule file; empty when there were none.
    QString ErrorMessage() const;
    // What the errors of the last Build are about: the same for as long as
    // the message and the rule file's lines stay the same, so that the
    // program can tell a wrong file once; empty when there were none.
    QByteArray ErrorFingerprint() const;

    // Adds an entry when the name is not empty and the date is later than
    // NoDate; the whole day is stored.
    void Add(const QString &name, TDateTime date);

    // Name of the first entry on the date's day, empty when none.
    QString NameOf(TDateTime date) const;
    // One line per entry: name, " : ", the date in the locale's short format.
    QStringList Lines() const;

    const QList<THolidayEntry> &Entries() const { return m_entries; }
    const QList<THolidayRuleError> &Errors() const { return m_errors; }

private:
    void addRuleFile(int year, const QString &ruleFile);

    QList<THolidayEntry> m_entries;
    QList<THolidayRuleError> m_errors;
    QString m_ruleFile;
    QByteArray m_ruleLinesHash;
};
