#include "platform/os/osservices.h"

#include "platform/os/linuxosservices.h"
#include "platform/os/windowsosservices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

QString TPortableOsServices::LogonUserName() const
{
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QString TPortableOsServices::ExecutablePath() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

bool TPortableOsServices::IsFolderWritable(const QString &folder) const
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool TPortableOsServices::FileNamesIgnoreCase() const
{
    // The desktop systems without a dedicated implementation (Windows,
    // macOS) use case-preserving but case-insensitive file systems.
    return true;
}

bool TPortableOsServices::GetAutoStart(const QString &) const
{
    return false;
}

void TPortableOsServices::SetAutoStart(const QString &, const QString &, bool)
{}

std::unique_ptr<QSettings> TPortableOsServices::CreateUserSettings(const QString &organisation,
                                                                   const QString &appKey) const
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, appKey);
}

std::unique_ptr<TOsServices> CreateOsServices()
{
#if defined(Q_OS_LINUX)
    return std::make_unique<TLinuxOsServices>();
#elif defined(Q_OS_WIN)
    return std::make_unique<TWindowsOsServices>();
#else
    return std::make_unique<TPortableOsServices>();
#endif
}
