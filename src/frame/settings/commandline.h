#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the command line asks of one run of the program. It is read before
// the application object exists, so that --help and --version work without
// a display and touch no file.
struct TCommandLine
{
    enum class TAction
    {
        Run,         // start the program
        ShowHelp,    // print Text on standard output and end
        ShowVersion, // the same
        Refuse,      // print Text (the problem and the usage) on standard error, end with status 2
    };

    TAction Action = TAction::Run;
    QString Text;
    // The storage folder of this run, made absolute; empty for the one of
    // the settings. It is not stored.
    QString StorageFolder;
    // The day to show; invalid for the one the settings choose.
    QDate Day;
};

// Reads the arguments, the program's own path first. The options that the
// application object takes for itself (-platform, -style ...) are let
// through for it.
TCommandLine ParseCommandLine(const QStringList &arguments);
// The same from the arguments as the system gives them, each decoded as a
// file name is. One whose bytes are no text of the system's encoding (a
// folder name written in another encoding) is refused: the folder made
// from its decoded name would be another one.
TCommandLine ParseCommandLine(int argc, const char *const *argv);

// The exit status of a run refused for its command line.
inline constexpr int CommandLineErrorStatus = 2;
