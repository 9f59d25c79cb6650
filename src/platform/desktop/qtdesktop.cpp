#include "platform/desktop/qtdesktop.h"

#include "platform/desktop/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Qt hands a URL to xdg-open and forgets it: only xdg-open's exit status
// (in a sandbox, the portal's answer that its xdg-open returns) tells
// that no program takes the file. It may run as long as the program it
// started, so it is waited for without blocking.
enum XdgOpenStatus
{
    XdgFileNotFound = 2,
    XdgNoMethod = 3,
    XdgActionFailed = 4,
};

int ShellCodeOfXdgStatus(int status)
{
    switch (status) {
    case XdgFileNotFound:
        return 2; // The specified file was not found.
    case XdgActionFailed:
        return 27; // The filename association is incomplete or invalid.
    case XdgNoMethod:
    default:
        return 31; // There is no application associated ...
    }
}

bool OpenWithXdgOpen(const QString &opener, const QUrl &url, TDesktop::TRefused refused)
{
    auto *process = new QProcess(QCoreApplication::instance());
    // The program it starts reads and writes nothing of ours.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, refused](int status, QProcess::ExitStatus exit) {
        process->deleteLater();
        if (exit == QProcess::NormalExit && status != 0 && refused)
            refused(ShellCodeOfXdgStatus(status));
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, refused](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        if (refused)
            refused(31);
    });
    // A local file goes as its absolute path, an address whole: neither
    // can read as one of xdg-open's options.
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    return true;
}
#endif

} // namespace

bool TQtDesktop::OpenUrl(const QUrl &url, TRefused refused)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return OpenWithXdgOpen(opener, url, std::move(refused));
#endif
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
