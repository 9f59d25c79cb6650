#include "platform/os/windowsosservices.h"

#ifdef Q_OS_WIN

#include "tools/errors.h"

#include <QDir>
#include <QSettings>

#include <windows.h>

#include <iterator>

namespace {

const QString RunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");

} // namespace

QString TWindowsOsServices::LogonUserName() const
{
    wchar_t name[257];
    DWORD size = DWORD(std::size(name));
    if (GetUserNameW(name, &size) && size > 1)
        return QString::fromWCharArray(name, int(size - 1));
    return TPortableOsServices::LogonUserName();
}

bool TWindowsOsServices::GetAutoStart(const QString &appName) const
{
    const QSettings run(RunKey, QSettings::NativeFormat);
    const QVariant value = run.value(appName);
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty();
}

void TWindowsOsServices::SetAutoStart(const QString &appName, const QString &executablePath, bool on)
{
    QSettings run(RunKey, QSettings::NativeFormat);
    if (on) {
        // Quoted, so that a folder with blanks in its name ("Program Files")
        // cannot be read as a shorter program followed by arguments.
        run.setValue(appName, u'"' + QDir::toNativeSeparators(executablePath) + u'"');
    } else {
        run.remove(appName);
    }
    run.sync();
    if (run.status() != QSettings::NoError)
        throw EFileError(QStringLiteral("The start at logon cannot be changed in \"%1\"").arg(RunKey));
}

std::unique_ptr<QSettings> TWindowsOsServices::CreateUserSettings(const QString &organisation,
                                                                  const QString &appKey) const
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation, appKey);
}

#endif
