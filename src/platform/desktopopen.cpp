#include "platform/desktopopen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

TDesktopOpener &Opener()
{
    static TDesktopOpener opener;
    return opener;
}

// A scheme is at least two characters, so "C:" of a path written on
// Windows stays a path.
bool HasScheme(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(address).hasMatch();
}

QUrl LocalFileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

} // namespace

QUrl DesktopUrlOf(const QString &address)
{
    if (address.isEmpty())
        return {};
    static const QString filePrefix = QStringLiteral("file:");
    if (address.startsWith(filePrefix, Qt::CaseInsensitive)) {
        const QString rest = address.mid(filePrefix.size());
        // "file://host/path" is already a URL; "file:" before a plain path
        // (how the program writes it) is a local file.
        if (!rest.startsWith(QStringLiteral("//")))
            return LocalFileUrl(rest);
    }
    if (HasScheme(address))
        return QUrl(address, QUrl::TolerantMode);
    return LocalFileUrl(address);
}

bool OpenInDesktop(const QString &address)
{
    return OpenUrlInDesktop(DesktopUrlOf(address));
}

bool OpenUrlInDesktop(const QUrl &url)
{
    if (!url.isValid())
        return false;
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}

void SetDesktopOpener(TDesktopOpener opener)
{
    Opener() = std::move(opener);
}
