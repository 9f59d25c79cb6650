#include "platform/os/instancename.h"

#include "platform/os/osservices.h"

#include <QDir>
#include <QStandardPaths>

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
