#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The shell operations: handing documents and addresses to the desktop, the
// file copy and the folder picker.

// The desktop services that the shell operations hand their work to, which
// the core cannot reach without the widget library: handing an address to
// the user's default application and the folder picker. The widget library
// installs the real implementation at start (platform/desktop/qtdesktop.h); tests
// install a fake so that nothing is launched or shown.
class TDesktop
{
public:
    virtual ~TDesktop() = default;

    // False when the desktop refused or found no handler.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // The shell's error code of a failure (see ShellErrorText), 0 when the
    // desktop took the address; a desktop that tells no codes gives "no
    // application associated" for every refusal.
    virtual int Open(const QUrl &url);
    // The chosen folder, or nothing when the user cancelled.
    virtual std::optional<QString> ChooseFolder(const QString &title, const QString &root,
                                                const QString &initialFolder) = 0;
};

// The installed services, or null before the widget library installed them.
TDesktop *Desktop();
// Does not take ownership; pass null to uninstall.
void InstallDesktop(TDesktop *desktop);

// Opens Path with its default application: a local file (its folder must
// exist) or an address with a scheme ("https://...", "mailto:..."). Unless
// Silent, a failure raises EToolsError with the ShellErrorText of the
// closest shell code.
void OpenDocument(const QString &path, bool silent = false);

// The wording of a shell error code; empty for a code not in the list.
QString ShellErrorText(int code);

// Copies the file Source to Destination (into it when Destination is a
// folder), creating missing folders and replacing an existing file as a
// whole. ShowProgress and Confirm are accepted for the callers' sake: the
// copy is quick and never asks. Returns whether the copy succeeded.
bool CopyFiles(const QString &source, const QString &destination, bool showProgress, bool confirm);

// Shows the folder picker with Title, starting in Folder when it names an
// existing folder (else in Root when given). On confirmation Folder
// receives the choice and the result is true.
bool BrowseForFolder(const QString &title, const QString &root, QString &folder);
