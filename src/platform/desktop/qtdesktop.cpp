#include "platform/desktop/qtdesktop.h"

#include "platform/desktop/dialogs.h"

#include <QApplication>
#include <QDesktopServices>

bool TQtDesktop::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

std::optional<QString> TQtDesktop::ChooseFolder(const QString &title, const QString &root, const QString &initialFolder)
{
    return Dialogs::ChooseFolder(QApplication::activeWindow(), title, initialFolder.isEmpty() ? root : initialFolder);
}

void InstallQtDesktop()
{
    static TQtDesktop desktop;
    if (!Desktop())
        InstallDesktop(&desktop);
}
