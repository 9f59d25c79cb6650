#pragma once

#include <QByteArray>
#include <QString>

// Start at logon on freedesktop.org desktops: a desktop entry named after
// the application in $XDG_CONFIG_HOME/autostart, whose Exec line starts the
// executable.
class TXdgAutoStart
{
public:
    explicit TXdgAutoStart(const QString &appName);

    QString FileName() const { return m_fileName; }

    // On while the entry exists, has a command and is not hidden (desktops
    // hide an entry when the user switches it off in their own settings).
    bool IsOn() const;
    // Writes the entry anew (raises EFileError when that fails).
    void SwitchOn(const QString &executablePath);
    // Removes the entry; a missing entry is no error.
    void SwitchOff();

private:
    QString m_fileName;
};

// The text of an autostart entry that starts the program at the path, with
// the program's name, summary and icon.
QByteArray AutoStartDesktopEntry(const QString &executablePath);

// The command of an Exec line that starts the program: its name alone when
// PATH finds this very program under it (an installed program, which the
// entry then still starts after an update), else its full path.
QString AutoStartCommand(const QString &executablePath);

// A program path as one argument of an Exec line: quoted, with the
// characters special inside quotes escaped, and escaped once more as a
// desktop entry string value (so a literal backslash takes four).
QString QuoteExecArgument(const QString &program);

// Value of a key of the group [Desktop Entry], with the string escapes
// undone; empty when the key is absent.
QString DesktopEntryValue(const QByteArray &entry, const QString &key);
