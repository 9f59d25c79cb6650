#include "app/application.h"

#include "platform/qtdesktop.h"
#include "tools/errors.h"

#include <QMessageBox>

TDiarixApplication::TDiarixApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Olvane"));
    setApplicationVersion(QStringLiteral(DIARIX_VERSION));
    InstallQtDesktop();
}

bool TDiarixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EDiarixError &error) {
        QMessageBox::critical(activeWindow(), applicationDisplayName(), error.message());
    }
    return false;
}
