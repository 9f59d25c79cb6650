#include "app/application.h"

#include "controls/artwork.h"
#include "controls/focusframestyle.h"
#include "frame/settings/contexte.h"
#include "frame/windows/messages.h"
#include "platform/os/desktopidentity.h"
#include "platform/desktop/qtdesktop.h"
#include "tools/errors.h"
#include "tools/shell.h"

#include <exception>
#include <utility>

TDiarixApplication::TDiarixApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(OrganisationName);
    setApplicationDisplayName(DesktopIdentity::DisplayName());
    setApplicationVersion(DesktopIdentity::Version());
    // Every window shows the program's icon; on Wayland the compositor finds
    // it through the installed desktop entry of this name (the app id).
    setWindowIcon(WindowIcon());
    setStyle(new TFocusFrameStyle);
    setDesktopFileName(DesktopIdentity::DesktopId());
    InstallQtDesktop();
    // A file that turns out to have no program for it is told when the
    // desktop answers, after the command that opened it.
    SetLateRefusalHandler(Messages::ShowError);
}

bool TDiarixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EDiarixError &error) {
        // The last resort: every command catches its own errors.
        Messages::ShowError(error.message());
    } catch (const std::exception &error) {
        ReportUnexpected(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ReportUnexpected(QStringLiteral("an error of unknown kind"));
    }
    return false;
}

void TDiarixApplication::ReportUnexpected(const QString &what)
{
    if (std::exchange(m_unexpectedErrorSeen, true))
        return;
    Messages::ShowError(QStringLiteral("The program met an error it cannot recover from (%1). It now saves what it "
                                       "can and closes.")
                            .arg(what));
    emit UnexpectedError();
}
