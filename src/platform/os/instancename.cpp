#include "platform/os/instancename.h"

#include "platform/os/osservices.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The id becomes part of a file name: keep it to harmless characters.
QString SafeName(const QString &text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return QString(text).replace(unsafe, QStringLiteral("_"));
}

QString UserName()
{
    return CreateOsServices()->LogonUserName();
}

} // namespace

QString InstanceServerName(const QString &id)
{
#ifdef Q_OS_WIN
    // Pipe names are per machine; the user name keeps users apart.
    return SafeName(id) + u'-' + SafeName(UserName());
#else
    // The user's runtime folder is readable by the user alone, so nobody
    // else can take the name first or talk to the running instance.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(SafeName(id) + QStringLiteral(".instance"));
    return QDir::temp().filePath(SafeName(id) + u'-' + SafeName(UserName()) + QStringLiteral(".instance"));
#endif
}
