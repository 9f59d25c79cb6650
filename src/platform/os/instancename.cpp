#include "platform/os/instancename.h"

#include "platform/os/desktopidentity.h"
#include "platform/os/osservices.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The id becomes part of a file name: keep it to harmless characters.
QString SafeName(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (const char32_t character : text.toUcs4()) {
        const bool harmless = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z') ||
                              (character >= U'0' && character <= U'9') || character == U'.' || character == U'_' ||
                              character == U'-';
        safe.append(harmless ? QChar(char16_t(character)) : QChar(u'_'));
    }
    return safe;
}

#ifdef Q_OS_WIN

QString UserName()
{
    return CreateOsServices()->LogonUserName();
}

#else

// A folder, not a link to one, of the user's own that nobody else may
// enter; a folder of ours that others may enter is closed when tighten.
bool IsPrivateFolder(const QString &folder, bool tighten)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info{};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 077) == 0 || (tighten && ::chmod(name.constData(), 0700) == 0);
}

// The user's runtime folder when it is the user's alone, else a folder of
// ours under the user's cache folder; empty when neither is (a folder of
// another user in its place, no cache folder): another user could then
// take the name first and hear what a later start says.
QString PrivateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime, false))
        return runtime;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString own = QDir(cache).filePath(DesktopIdentity::DesktopId() + QStringLiteral("-runtime"));
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    return IsPrivateFolder(own, true) ? own : QString();
}

#endif

} // namespace

QString InstanceServerName(const QString &id)
{
#ifdef Q_OS_WIN
    // Pipe names are per machine; the user name keeps users apart.
    return SafeName(id) + u'-' + SafeName(UserName());
#else
    // In a folder that the user alone may enter, nobody else can take the
    // name first or talk to the running instance.
    const QString folder = PrivateRuntimeFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(SafeName(id) + QStringLiteral(".instance"));
#endif
}
