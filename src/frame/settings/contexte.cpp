#include "frame/settings/contexte.h"

#include "platform/os/osservices.h"
#include "tools/errors.h"
#include "tools/kvtools.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

TkvContexte *GlobalContexte = nullptr;

namespace {

const QString InitialSection = QStringLiteral("Initial");
const QString DocumentPathIdent = QStringLiteral("DocumentPath");

QString Key(const QString &section, const QString &ident)
{
    return section + u'/' + ident;
}

QChar LowCaseAscii(QChar ch)
{
    return ch >= u'A' && ch <= u'Z' ? QChar(ch.unicode() + (u'a' - u'A')) : ch;
}

} // namespace

QString AppKeyFromName(const QString &appName)
{
    QString key = appName;
    for (QChar &ch : key)
        ch = LowCaseAscii(ch);
    if (!key.isEmpty())
        key[0] = UpCaseAscii(key[0]);
    return key;
}

TkvContexte::TkvContexte()
    : TkvContexte(CreateOsServices())
{}

TkvContexte::TkvContexte(std::unique_ptr<TOsServices> os)
    : UserName(os->LogonUserName())
    , m_os(std::move(os))
    , m_executablePath(QDir::toNativeSeparators(m_os->ExecutablePath()))
{
    // A copy that carries the marker beside it is portable: its settings
    // and its diary stay beside the program.
    UseRegistry = !QFileInfo::exists(GetApplicationFolder() + PortableMarkerName);
    if (!GlobalContexte)
        GlobalContexte = this;
}

TkvContexte::~TkvContexte()
{
    if (GlobalContexte == this)
        GlobalContexte = nullptr;
}

QString UserDataFolderFor(const QString &appKey)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + OrganisationName + u'/' +
           appKey;
}

QSettings &TkvContexte::Store() const
{
    std::unique_ptr<QSettings> &store = UseRegistry ? m_userSettings : m_iniSettings;
    if (!store) {
        store = UseRegistry ? m_os->CreateUserSettings(OrganisationName, GetAppKey())
                            : std::make_unique<QSettings>(IniModeFileName(), QSettings::IniFormat);
    }
    return *store;
}

bool TkvContexte::StoreKeepsTypes() const
{
    return Store().format() == QSettings::NativeFormat;
}

void TkvContexte::Write(const QString &section, const QString &ident, const QVariant &value)
{
    // A text file stores every value as text, so that a value reads the
    // same before and after the program restarts; the registry keeps
    // integers as numbers (REG_DWORD) and texts as strings (REG_SZ). sync()
    // puts the value in place at once (or at the end of the batch). A value
    // the store already holds is not written again, so that closing without
    // a change writes nothing.
    QSettings &store = Store();
    const QString key = Key(section, ident);
    const QVariant stored = store.value(key);
    if (stored.isValid() && stored.typeId() == value.typeId() && stored == value)
        return;
    store.setValue(key, value);
    if (m_openBatches == 0)
        Sync();
}

void TkvContexte::Sync()
{
    QSettings &store = Store();
    store.sync();
    if (store.status() == QSettings::NoError || std::exchange(m_writeFailureReported, true))
        return;
    const QString problem = QStringLiteral("The settings cannot be written to \"%1\" (is its folder read-only, or the "
                                           "disk full?). Changes of settings are lost when the program ends.")
                                .arg(QDir::toNativeSeparators(store.fileName()));
    if (OnWriteFailure)
        OnWriteFailure(problem);
    else
        qWarning("%s", qPrintable(problem));
}

TkvContexte::TWriteBatch::TWriteBatch(TkvContexte &contexte)
    : m_contexte(contexte)
{
    ++m_contexte.m_openBatches;
}

TkvContexte::TWriteBatch::~TWriteBatch()
{
    // sync() writes only when something was set meanwhile.
    if (--m_contexte.m_openBatches == 0)
        m_contexte.Sync();
}

QString TkvContexte::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    const QVariant value = Store().value(Key(section, ident));
    // A hand-edited value may read as a list (unquoted commas) or as a
    // serialised variant: neither is a string.
    return value.typeId() == QMetaType::QString ? value.toString() : defaultValue;
}

void TkvContexte::WriteString(const QString &section, const QString &ident, const QString &value)
{
    Write(section, ident, value);
}

int TkvContexte::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    if (StoreKeepsTypes()) {
        // Only a number is an integer there: a string of digits is a value
        // of the wrong type.
        const QVariant value = Store().value(Key(section, ident));
        return value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt ? value.toInt() : defaultValue;
    }
    bool ok = false;
    const int value = ReadString(section, ident, QString()).trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void TkvContexte::WriteInteger(const QString &section, const QString &ident, int value)
{
    Write(section, ident, StoreKeepsTypes() ? QVariant(value) : QVariant(QString::number(value)));
}

bool TkvContexte::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool TkvContexte::HasInitialValue(const QString &ident) const
{
    return Store().contains(Key(InitialSection, ident));
}

QString TkvContexte::ReadInitialString(const QString &ident, const QString &defaultValue) const
{
    return ReadString(InitialSection, ident, defaultValue);
}

void TkvContexte::WriteInitialString(const QString &ident, const QString &value)
{
    WriteString(InitialSection, ident, value);
}

int TkvContexte::ReadInitialInteger(const QString &ident, int defaultValue) const
{
    return ReadInteger(InitialSection, ident, defaultValue);
}

void TkvContexte::WriteInitialInteger(const QString &ident, int value)
{
    WriteInteger(InitialSection, ident, value);
}

bool TkvContexte::ReadInitialBool(const QString &ident, bool defaultValue) const
{
    return ReadBool(InitialSection, ident, defaultValue);
}

void TkvContexte::WriteInitialBool(const QString &ident, bool value)
{
    WriteInteger(InitialSection, ident, value ? 1 : 0);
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
    return ApplicationNameOverride.isEmpty() ? QFileInfo(m_executablePath).completeBaseName() : ApplicationNameOverride;
}

QString TkvContexte::GetAppKey() const
{
    return AppKeyFromName(GetApplicationName());
}

QString TkvContexte::GetApplicationFolder() const
{
    return IncludeBackslash(QDir::toNativeSeparators(QFileInfo(m_executablePath).path()));
}

QString TkvContexte::GetSettingsFileName() const
{
    return QDir::toNativeSeparators(Store().fileName());
}

QString TkvContexte::UserDataFolder() const
{
    return IncludeBackslash(QDir::toNativeSeparators(UserDataFolderFor(GetAppKey())));
}

QString TkvContexte::PrivateFolder() const
{
    if (m_privateFolder.isEmpty()) {
        const QString folder = GetApplicationFolder();
        m_privateFolder = m_os->IsFolderWritable(folder) ? folder : UserDataFolder();
    }
    return m_privateFolder;
}

QString TkvContexte::IniModeFileName() const
{
    return PrivateFolder() + QStringLiteral(".profile") + UserName + QStringLiteral(".ini");
}

QString TkvContexte::DocumentsFolderIn(const QString &folder) const
{
    const QString documents = folder + QStringLiteral("Documents");
    return UserName.isEmpty() ? documents : IncludeBackslash(documents) + UserName;
}

QString TkvContexte::GetDocumentPath() const
{
    if (m_runDocumentPathInUse)
        return m_runDocumentPath;
    const QString path = ReadInitialString(DocumentPathIdent);
    return path.isEmpty() ? GetDefaultDocumentPath() : path;
}

QString TkvContexte::GetDefaultDocumentPath() const
{
    return DocumentsFolderIn(UseRegistry ? UserDataFolder() : PrivateFolder());
}

void TkvContexte::KeepEarlierDefaultDocumentPath()
{
    // Earlier versions kept the default folder beside the program. A diary
    // found there, while today's default folder does not exist yet, stays
    // in use instead of seeming lost.
    if (!UseRegistry || IsDocumentPathUserDefined())
        return;
    const QString earlier = DocumentsFolderIn(PrivateFolder());
    const QString current = GetDefaultDocumentPath();
    if (earlier == current || QFileInfo::exists(current))
        return;
    if (!QDir(earlier).isEmpty(QDir::Files | QDir::NoDotAndDotDot))
        WriteInitialString(DocumentPathIdent, earlier);
}

bool TkvContexte::IsSameFolder(const QString &a, const QString &b) const
{
    // Folders that differ only in letter case are the same folder only where
    // the file system ignores case; elsewhere they are two folders.
    return a.compare(b, m_os->FileNamesIgnoreCase() ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

void TkvContexte::SetDocumentPath(const QString &path)
{
    // The folder of this run never becomes the stored one: the parameters
    // dialog hands it back unchanged, and a change of folder that failed
    // goes back to it. The stored choice it replaced comes back then.
    if (!m_runDocumentPath.isEmpty() && IsSameFolder(path, m_runDocumentPath)) {
        if (!m_runDocumentPathInUse)
            WriteInitialString(DocumentPathIdent, m_storedBeforeRunEnded);
        m_runDocumentPathInUse = true;
        return;
    }
    if (m_runDocumentPathInUse) {
        m_storedBeforeRunEnded = ReadInitialString(DocumentPathIdent);
        m_runDocumentPathInUse = false;
    }
    const bool none = path.trimmed().isEmpty() || IsSameFolder(path, GetDefaultDocumentPath());
    WriteInitialString(DocumentPathIdent, none ? QString() : path);
}

bool TkvContexte::IsDocumentPathUserDefined() const
{
    return m_runDocumentPathInUse || !ReadInitialString(DocumentPathIdent).isEmpty();
}

void TkvContexte::UseDocumentPathForThisRun(const QString &path)
{
    m_runDocumentPath = path;
    m_runDocumentPathInUse = !path.isEmpty();
}

bool TkvContexte::GetAutoStart() const
{
    return m_os->GetAutoStart(GetApplicationName());
}

void TkvContexte::SetAutoStart(bool on)
{
    try {
        m_os->SetAutoStart(GetApplicationName(), m_executablePath, on);
    } catch (const EDiarixError &error) {
        qWarning("Start at logon not changed: %s", error.what());
    }
}
