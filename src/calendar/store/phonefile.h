#pragma once

#include "tools/datafile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One line of "Phone.data": three fields separated by "|".
struct TPhoneEntry
{
    QString Name;
    QString Phone;
    QString Other; // may itself hold "|"

    bool operator==(const TPhoneEntry &) const = default;

    // Name: up to the first "|" (the whole line without one); Phone: up to
    // the second "|" (the rest without one); Other: everything after the
    // second "|".
    static TPhoneEntry FromLine(QStringView line);
    QString ToLine() const;
    // All three fields are empty once stripped of outer blanks.
    bool IsBlank() const;
};

// The entries of a phone file's text sorted by their whole line, ignoring
// letter case, in the locale's order. The text is in the locale's encoding,
// with Windows-1252 as the fall-back, and ends at its first NUL byte.
QList<TPhoneEntry> ParsePhoneText(QByteArrayView text, const QLocale &locale);
// Every entry that is not blank, one line each ended by CR LF.
QByteArray PhoneFileContent(const QList<TPhoneEntry> &entries);

// The entries of the phone file (ParsePhoneText); none when the file does
// not exist. A file cut by a NUL byte is kept in a copy, and the problem
// goes to problems (or to the log without them), as for LoadTodoText.
QList<TPhoneEntry> LoadPhoneFile(TDataFiles &files, const QString &path, const QLocale &locale = QLocale::system(),
                                 QStringList *problems = nullptr);

// Writes PhoneFileContent through files: a version that another
// program changed is merged line by line, and the entries of the merge are
// returned (ParsePhoneText); raises EFileError naming the file and the
// cause.
std::optional<QList<TPhoneEntry>> SavePhoneFile(TDataFiles &files, const QString &path,
                                                const QList<TPhoneEntry> &entries,
                                                const QLocale &locale = QLocale::system());
