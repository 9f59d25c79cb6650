#pragma once

#include "platform/os/osservices.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

// Windows: the logon name from the system, settings in the registry under
// HKEY_CURRENT_USER\Software\<organisation>\<AppKey>, and start at logon
// through the program's value under the current user's Run key.
class TWindowsOsServices final : public TPortableOsServices
{
public:
    QString LogonUserName() const override;
    bool GetAutoStart(const QString &appName) const override;
    void SetAutoStart(const QString &appName, const QString &executablePath, bool on) override;
    std::unique_ptr<QSettings> CreateUserSettings(const QString &organisation, const QString &appKey) const override;
};

#endif
