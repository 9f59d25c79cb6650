#include "tools/shell.h"

#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The shell's own error codes, kept so that messages read as users of the
// program have always seen them.
enum ShellCode
{
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellNoAssociation = 31,
};

// An address is anything with a scheme of two letters or more, so that a
// drive letter ("C:") still counts as a file name.
bool IsAddress(const QUrl &url)
{
    return url.isValid() && url.scheme().size() > 1;
}

// The shell code a local file would have produced, or 0 when it can be
// handed on.
int LocalFileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? ShellFileNotFound : ShellPathNotFound;
    if (!info.isReadable())
        return ShellAccessDenied;
    return 0;
}

int HandOn(const QUrl &url, const TDesktop::TRefused &refused)
{
    return Desktop() ? Desktop()->Open(url, refused) : ShellNoAssociation;
}

int Open(const QString &path, const TDesktop::TRefused &refused)
{
    const QUrl url(path, QUrl::TolerantMode);
    QString localFile = path;
    if (IsAddress(url)) {
        if (!url.isLocalFile())
            return HandOn(url, refused);
        localFile = url.toLocalFile();
    }
    if (const int problem = LocalFileProblem(localFile))
        return problem;
    return HandOn(QUrl::fromLocalFile(QFileInfo(localFile).absoluteFilePath()), refused);
}

// The refusal as the user reads it: what could not be opened, then why.
QString RefusalText(const QString &path, int code)
{
    return path + QStringLiteral("\n\n") + ShellErrorText(code);
}

TDesktop *installedDesktop = nullptr;
std::function<void(const QString &)> lateRefusalHandler;

} // namespace

int TDesktop::Open(const QUrl &url, TRefused refused)
{
    return OpenUrl(url, std::move(refused)) ? 0 : ShellNoAssociation;
}

TDesktop *Desktop()
{
    return installedDesktop;
}

void InstallDesktop(TDesktop *desktop)
{
    installedDesktop = desktop;
}

void OpenDocument(const QString &path, bool silent)
{
    TDesktop::TRefused refused;
    if (!silent) {
        refused = [path](int code) {
            if (lateRefusalHandler)
                lateRefusalHandler(RefusalText(path, code));
        };
    }
    const int code = Open(path, refused);
    if (code != 0 && !silent)
        throw EToolsError(RefusalText(path, code));
}

void SetLateRefusalHandler(std::function<void(const QString &message)> handler)
{
    lateRefusalHandler = std::move(handler);
}

QString ShellErrorText(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("The operating system is out of memory or resources.");
    case 2:
        return QStringLiteral("The specified file was not found.");
    case 3:
        return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("The operating system denied access to the specified file.");
    case 8:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
        return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    case 26:
        return QStringLiteral("A sharing violation occurred.");
    case 27:
        return QStringLiteral("The filename association is incomplete or invalid.");
    case 28:
        return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not be completed because other DDE transactions were being processed.");
    case 31:
        return QStringLiteral("There is no application associated with the given filename extension.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    default:
        return {};
    }
}

bool CopyFiles(const QString &source, const QString &destination, bool showProgress, bool confirm)
{
    Q_UNUSED(showProgress);
    Q_UNUSED(confirm);
    QString target = destination;
    if (QFileInfo(destination).isDir())
        target = QDir(destination).filePath(QFileInfo(source).fileName());
    try {
        const auto data = ReadFileIfExists(source);
        if (!data)
            return false;
        EnsureFolderExists(QFileInfo(target).absolutePath());
        WriteFileAtomically(target, *data);
        return true;
    } catch (const EFileError &) {
        return false;
    }
}

bool BrowseForFolder(const QString &title, const QString &root, QString &folder)
{
    if (!QFileInfo(folder).isDir())
        folder.clear();
    if (!Desktop())
        return false;
    const auto chosen = Desktop()->ChooseFolder(title, root, folder);
    if (!chosen)
        return false;
    folder = QDir::toNativeSeparators(*chosen);
    return true;
}
