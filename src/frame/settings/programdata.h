#pragma once

#include <QString>

// The kinds of data shipped with the program.
enum class TProgramData
{
    Languages, // the folder "Languages" of the language files
    Holidays,  // the ready-made holiday rule files
    Help,      // the user guide, one subfolder per language
};

// Where the program finds its shipped data. A portable copy, or a run from
// the build folder, has them beside the executable; an installed program
// has them in <prefix>/share/diarix, found from <prefix>/bin, or in the
// "diarix" folder of one of the desktop's data folders (XDG_DATA_DIRS).
// Beside the executable comes first, the desktop's data folders last.
class TProgramDataFolders
{
public:
    // programFolder: the executable's folder.
    explicit TProgramDataFolders(QString programFolder);
    // For the running program (GlobalContexte's executable when there is one).
    static TProgramDataFolders Default();

    // The first existing folder of the kind, in the order above; the one
    // beside the executable when none exists. No trailing separator.
    QString Folder(TProgramData kind) const;
    // Whether Folder is not the one beside the executable: it belongs to the
    // system, and the program never writes there.
    bool IsInstalled(TProgramData kind) const;

private:
    QString BesideProgram(TProgramData kind) const;
    QString Installed(TProgramData kind) const;
    QString SharedByTheSystem(TProgramData kind) const;

    QString m_programFolder;
};

// TProgramDataFolders::Default().Folder(kind); the parameters dialog's rule
// file chooser starts in ProgramDataFolder(TProgramData::Holidays).
QString ProgramDataFolder(TProgramData kind);
