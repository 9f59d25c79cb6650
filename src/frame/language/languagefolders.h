#pragma once

#include <QString>
#include <QStringList>

// Where the language files live. Normally this is the one folder
// "Languages" beside the program. For an installed program (its languages
// folder in <prefix>/share/diarix, see frame/settings/programdata.h), or one whose
// folder cannot be written, the folder "Languages" in the user's data
// folder takes every write, and files are looked up there first, then in
// the shipped folder, so that translations shipped with the program still
// load.
class TLanguageFolders
{
public:
    TLanguageFolders(QString shipped, QString writable);
    static TLanguageFolders Default();

    // The folder that takes writes; no trailing separator.
    const QString &Writable() const { return m_writable; }
    const QString &Shipped() const { return m_shipped; }

    // Names of the language subfolders, sorted without regard to case so
    // that a stored index keeps naming the same language.
    QStringList LanguageNames() const;

    // The path of File in the subfolder Language (directly in the folder
    // when Language is empty) in the writable folder.
    QString WritablePath(const QString &language, const QString &file) const;
    // The existing one of the writable and the shipped file, else the
    // writable path.
    QString Find(const QString &language, const QString &file) const;
    // Whether the subfolder Language (the folder itself when Language is
    // empty) exists in either place.
    bool HasFolder(const QString &language) const;

private:
    QString m_shipped;
    QString m_writable;
};
