// Minimal context so that the other parts build; the settings backend,
// the ini mode and start at logon are filled in with the platform layer.
#include "frame/contexte.h"

#include "tools/kvtools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

TkvContexte *GlobalContexte = nullptr;

namespace {

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Olvane"),
                     QFileInfo(QCoreApplication::applicationFilePath()).baseName());
}

QString key(const QString &section, const QString &ident)
{
    return section + u'/' + ident;
}

} // namespace

TkvContexte::TkvContexte()
{
    if (!GlobalContexte)
        GlobalContexte = this;
}

TkvContexte::~TkvContexte()
{
    if (GlobalContexte == this)
        GlobalContexte = nullptr;
}

QString TkvContexte::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    return settings().value(key(section, ident), defaultValue).toString();
}

void TkvContexte::WriteString(const QString &section, const QString &ident, const QString &value)
{
    settings().setValue(key(section, ident), value);
}

int TkvContexte::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    bool ok = false;
    const int value = settings().value(key(section, ident)).toString().toInt(&ok);
    return ok ? value : defaultValue;
}

void TkvContexte::WriteInteger(const QString &section, const QString &ident, int value)
{
    settings().setValue(key(section, ident), value);
}

bool TkvContexte::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

QString TkvContexte::ReadInitialString(const QString &ident, const QString &defaultValue) const
{
    return ReadString(QStringLiteral("Initial"), ident, defaultValue);
}

void TkvContexte::WriteInitialString(const QString &ident, const QString &value)
{
    WriteString(QStringLiteral("Initial"), ident, value);
}

int TkvContexte::ReadInitialInteger(const QString &ident, int defaultValue) const
{
    return ReadInteger(QStringLiteral("Initial"), ident, defaultValue);
}

void TkvContexte::WriteInitialInteger(const QString &ident, int value)
{
    WriteInteger(QStringLiteral("Initial"), ident, value);
}

bool TkvContexte::ReadInitialBool(const QString &ident, bool defaultValue) const
{
    return ReadBool(QStringLiteral("Initial"), ident, defaultValue);
}

void TkvContexte::WriteInitialBool(const QString &ident, bool value)
{
    WriteInteger(QStringLiteral("Initial"), ident, value ? 1 : 0);
}

QString TkvContexte::GetFormSection(const QString &className, const QString &settingsName, const QString &section) const
{
    if (!section.isEmpty())
        return section;
    const QString name = settingsName.isEmpty() ? className : settingsName;
    return UseRegistry ? QStringLiteral("Settings/") + name : name;
}

QString TkvContexte::GetApplicationName() const
{
    return ApplicationNameOverride.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                             : ApplicationNameOverride;
}

QString TkvContexte::GetApplicationFolder() const
{
    return GetAppFolder();
}

QString TkvContexte::GetDocumentPath() const
{
    const QString path = ReadInitialString(QStringLiteral("DocumentPath"));
    return path.isEmpty() ? GetDefaultDocumentPath() : path;
}

QString TkvContexte::GetDefaultDocumentPath() const
{
    const QString folder = GetApplicationFolder() + QStringLiteral("Documents");
    return UserName.isEmpty() ? folder : IncludeBackslash(folder) + UserName;
}

void TkvContexte::SetDocumentPath(const QString &path)
{
    const bool none = path.trimmed().isEmpty() || path.compare(GetDefaultDocumentPath(), Qt::CaseInsensitive) == 0;
    WriteInitialString(QStringLiteral("DocumentPath"), none ? QString() : path);
}

bool TkvContexte::IsDocumentPathUserDefined() const
{
    return !ReadInitialString(QStringLiteral("DocumentPath")).isEmpty();
}

bool TkvContexte::GetAutoStart() const
{
    return false;
}

void TkvContexte::SetAutoStart(bool on)
{
    Q_UNUSED(on);
}
