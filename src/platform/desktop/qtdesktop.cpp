#include "platform/desktop/qtdesktop.h"

#include "platform/desktop/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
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

bool TQtDesktop::OpenUrl(const QUrl &url)
{
    return Open(url) == 0;
}

int TQtDesktop::Open(const QUrl &url)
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

bool TQtDesktop::OpenUrl(const QUrl &url)
{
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
