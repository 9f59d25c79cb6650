#include "platform/desktop/qtdesktop.h"

#include "platform/desktop/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

#ifdef Q_OS_WIN

namespace {

// The shell code of a failure that ShellExecuteExW tells through the
// thread's last error only.
int ShellCodeOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_BAD_FORMAT:
        return int(error);
    case ERROR_OUTOFMEMORY:
        return 0;
    case ERROR_SHARING_VIOLATION:
        return SE_ERR_SHARE;
    case ERROR_DDE_FAIL:
        return SE_ERR_DDEFAIL;
    case ERROR_DLL_NOT_FOUND:
        return SE_ERR_DLLNOTFOUND;
    default:
        return SE_ERR_NOASSOC;
    }
}

} // namespace

bool TQtDesktop::OpenUrl(const QUrl &url, TRefused refused)
{
    return Open(url, std::move(refused)) == 0;
}

// The shell tells a refusal at once: nothing comes later.
int TQtDesktop::Open(const QUrl &url, TRefused)
{
    // A local file goes by its path, with the system's separators; an
    // address as it is written. Either is handed over as the one thing to
    // open, never as a command line.
    const std::wstring target =
        (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString(QUrl::FullyEncoded))
            .toStdWString();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = QApplication::activeWindow() ? reinterpret_cast<HWND>(QApplication::activeWindow()->winId()) : nullptr;
    info.lpVerb = L"open";
    info.lpFile = target.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&info))
        return 0;
    const auto code = int(reinterpret_cast<INT_PTR>(info.hInstApp));
    return code > 0 && code <= 32 ? code : ShellCodeOf(GetLastError());
}


#else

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

#endif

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
