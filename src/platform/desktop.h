#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The desktop services that the core needs but cannot reach without the
// widget library: handing an address to the user's default application and
// the folder picker. The widget library installs the real implementation at
// start; tests install a fake so that nothing is launched or shown.
class TDesktop
{
public:
    virtual ~TDesktop() = default;

    // False when the desktop refused or found no handler.
    virtual bool OpenUrl(const QUrl &url) = 0;
    // The chosen folder, or nothing when the user cancelled.
    virtual std::optional<QString> ChooseFolder(const QString &title, const QString &root,
                                                const QString &initialFolder) = 0;
};

// The installed services, or null before the widget library installed them.
TDesktop *Desktop();
// Does not take ownership; pass null to uninstall.
void InstallDesktop(TDesktop *desktop);
