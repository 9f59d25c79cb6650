#include "app/application.h"

#include "controls/artwork.h"
#include "frame/contexte.h"
#include "frame/messages.h"
#include "platform/qtdesktop.h"
#include "tools/errors.h"

TDiarixApplication::TDiarixApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(OrganisationName);
    setApplicationVersion(QStringLiteral(DIARIX_VERSION));
    // Every window shows the program's icon; on Wayland the compositor finds
    // it through the installed desktop entry of this name.
    setWindowIcon(WindowIcon());
    setDesktopFileName(QStringLiteral("diarix"));
    InstallQtDesktop();
}

bool TDiarixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EDiarixError &error) {
        // The last resort: every command catches its own errors.
        Messages::ShowError(error.message());
    }
    return false;
}
