#pragma once

#include <QString>

#include <memory>

class QSettings;

// The operating-system services the application context needs. The rest of
// the program reaches the platform only through this interface, so that no
// code outside src/platform/ asks which system it runs on.
class TOsServices
{
public:
    virtual ~TOsServices() = default;

    // Logon name of the user running the program; empty when none can be had.
    virtual QString LogonUserName() const = 0;
    // Full path of the running executable, spelled as on disk.
    virtual QString ExecutablePath() const = 0;
    // Whether the program may create files in the folder (an installed
    // program's folder usually is not writable).
    virtual bool IsFolderWritable(const QString &folder) const = 0;
    // Whether two file names that differ only in letter case name the same
    // file on this system's usual file systems.
    virtual bool FileNamesIgnoreCase() const = 0;

    // Start at logon, keyed by the application's name. SetAutoStart raises
    // EFileError when the entry cannot be written or removed; switching off
    // an entry that does not exist is no error.
    virtual bool GetAutoStart(const QString &appName) const = 0;
    virtual void SetAutoStart(const QString &appName, const QString &executablePath, bool on) = 0;

    // The user's own settings of the application: an INI file in the
    // configuration folder, or the system's typed store (the registry, whose
    // integers are numbers and not text), which QSettings::NativeFormat tells.
    virtual std::unique_ptr<QSettings> CreateUserSettings(const QString &organisation, const QString &appKey) const = 0;
};

// Services that work anywhere Qt runs: the user name from the environment,
// the executable from QCoreApplication, and no start at logon.
class TPortableOsServices : public TOsServices
{
public:
    QString LogonUserName() const override;
    QString ExecutablePath() const override;
    bool IsFolderWritable(const QString &folder) const override;
    bool FileNamesIgnoreCase() const override;
    bool GetAutoStart(const QString &appName) const override;
    void SetAutoStart(const QString &appName, const QString &executablePath, bool on) override;
    std::unique_ptr<QSettings> CreateUserSettings(const QString &organisation, const QString &appKey) const override;
};

// The services of the system the program was built for.
std::unique_ptr<TOsServices> CreateOsServices();
