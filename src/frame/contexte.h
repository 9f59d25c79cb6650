#pragma once

#include <QString>

// The application context: every persistent setting is read and written
// through it, and it knows the program's name, folder and storage folder.
// Reads never fail (a missing or unreadable value gives the caller's
// default) and writes that cannot reach the store are dropped.
//
// Settings live in an INI file in the user's configuration folder
// (organisation "Olvane", application AppKey); sections are the groups
// "Initial" and "Settings/<class name>". With UseRegistry false, the file
// ".profile<user>.ini" beside the executable is used instead.
class TkvContexte
{
public:
    TkvContexte();
    ~TkvContexte();
    TkvContexte(const TkvContexte &) = delete;
    TkvContexte &operator=(const TkvContexte &) = delete;

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &ident, const QString &value);
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &ident, int value);
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;

    QString ReadInitialString(const QString &ident, const QString &defaultValue = {}) const;
    void WriteInitialString(const QString &ident, const QString &value);
    int ReadInitialInteger(const QString &ident, int defaultValue = 0) const;
    void WriteInitialInteger(const QString &ident, int value);
    bool ReadInitialBool(const QString &ident, bool defaultValue) const;
    void WriteInitialBool(const QString &ident, bool value);

    // Section of a window's placement: a non-empty section is kept; else
    // "Settings/" + (settingsName or className), without the prefix in ini
    // mode.
    QString GetFormSection(const QString &className, const QString &settingsName, const QString &section) const;

    QString GetApplicationName() const;
    QString GetApplicationFolder() const;
    QString GetDocumentPath() const;
    QString GetDefaultDocumentPath() const;
    void SetDocumentPath(const QString &path);
    bool IsDocumentPathUserDefined() const;
    bool GetAutoStart() const;
    void SetAutoStart(bool on);

    QString UserName;
    QString ApplicationNameOverride;
    bool UseRegistry = true;
};

// The one context of the program; the first instance created becomes it.
extern TkvContexte *GlobalContexte;
