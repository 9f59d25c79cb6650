#include "platform/os/linuxosservices.h"

#ifdef Q_OS_LINUX

#include "platform/os/xdgautostart.h"

#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString TLinuxOsServices::LogonUserName() const
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QFile::decodeName(found->pw_name);
    // Containers often run with a user id that has no password entry.
    return TPortableOsServices::LogonUserName();
}

QString TLinuxOsServices::ExecutablePath() const
{
    const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return path.isEmpty() ? TPortableOsServices::ExecutablePath() : path;
}

bool TLinuxOsServices::IsFolderWritable(const QString &folder) const
{
    // access() also answers for read-only mounts, which the permission bits
    // that QFileInfo looks at do not show.
    return QFileInfo(folder).isDir() && access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool TLinuxOsServices::FileNamesIgnoreCase() const
{
    return false;
}

bool TLinuxOsServices::GetAutoStart(const QString &appName) const
{
    return TXdgAutoStart(appName).IsOn();
}

void TLinuxOsServices::SetAutoStart(const QString &appName, const QString &executablePath, bool on)
{
    TXdgAutoStart entry(appName);
    if (on)
        entry.SwitchOn(executablePath);
    else
        entry.SwitchOff();
}

#endif
