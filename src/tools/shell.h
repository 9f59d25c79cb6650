#pragma once

#include <QString>
#include <QUrl>

#include <functional>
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

    // Takes the shell code of a refusal that the desktop tells once the
    // open has returned (the opener's exit status, the portal's answer).
    using TRefused = std::function<void(int shellCode)>;

    // Hands url to its default application. False when the desktop refused
    // at once or found no handler; a later refusal goes to refused.
    virtual bool OpenUrl(const QUrl &url, TRefused refused) = 0;
    // The shell's error code of a refusal at once (see ShellErrorText), 0
    // when the desktop took the address; a desktop that tells no codes
    // gives "no application associated" for every refusal.
    virtual int Open(const QUrl &url, TRefused refused);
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
// Silent, a failure raises EToolsError naming Path, with the
// ShellErrorText of the closest shell code; a failure the desktop tells
// later goes with the same message to the late refusal handler.
void OpenDocument(const QString &path, bool silent = false);

// Where a refusal told after OpenDocument returned is shown: the message
// service, installed at start. Without one it is dropped.
void SetLateRefusalHandler(std::function<void(const QString &message)> handler);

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
