#pragma once

#include "platform/os/osservices.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX

// Linux desktops (X11 and Wayland): the user from the password database,
// the executable from /proc, and start at logon through an XDG autostart
// entry.
class TLinuxOsServices final : public TPortableOsServices
{
public:
    QString LogonUserName() const override;
    QString ExecutablePath() const override;
    bool IsFolderWritable(const QString &folder) const override;
    bool FileNamesIgnoreCase() const override;
    bool GetAutoStart(const QString &appName) const override;
    void SetAutoStart(const QString &appName, const QString &executablePath, bool on) override;
};

#endif
