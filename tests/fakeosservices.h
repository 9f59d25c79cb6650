#pragma once

#include "platform/os/osservices.h"
#include "platform/os/xdgautostart.h"

#include <QSettings>
#include <QString>

// Operating-system services with a chosen executable and user, so that the
// context can be checked for names and folders it would otherwise take from
// the machine. Start at logon uses the real autostart entry, which lands in
// the test's temporary configuration folder.
class TFakeOsServices final : public TOsServices
{
public:
    TFakeOsServices(QString executablePath, QString userName)
        : m_executablePath(std::move(executablePath))
        , m_userName(std::move(userName))
    {}

    QString LogonUserName() const override { return m_userName; }
    QString ExecutablePath() const override { return m_executablePath; }
    bool IsFolderWritable(const QString &) const override { return FolderWritable; }
    bool FileNamesIgnoreCase() const override { return IgnoreCase; }
    bool GetAutoStart(const QString &appName) const override { return TXdgAutoStart(appName).IsOn(); }
    void SetAutoStart(const QString &appName, const QString &executablePath, bool on) override
    {
        TXdgAutoStart entry(appName);
        on ? entry.SwitchOn(executablePath) : entry.SwitchOff();
    }
    std::unique_ptr<QSettings> CreateUserSettings(const QString &organisation, const QString &appKey) const override
    {
        return TPortableOsServices().CreateUserSettings(organisation, appKey);
    }

    bool FolderWritable = true;
    bool IgnoreCase = false;

private:
    QString m_executablePath;
    QString m_userName;
};
