#pragma once

#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <memory>

class QSettings;
class QVariant;
class TOsServices;

// The organisation under which the settings and the user's data are kept.
inline constexpr QLatin1StringView OrganisationName("Olvane");
// A file of this name beside the executable makes the program portable
// (UseRegistry false).
inline constexpr QLatin1StringView PortableMarkerName("portable.txt");
// The program's own folder in the user's data folder, <data>/Olvane/<AppKey>
// (no trailing separator).
QString UserDataFolderFor(const QString &appKey);

// The application context: every persistent setting is read and written
// through it, and it knows the program's name, folder and storage folder.
// Reads never fail (a missing value, or one that is not of the type asked
// for, gives the caller's default) and writes that cannot reach the store
// are dropped.
//
// Settings live where the system keeps a user's settings (organisation
// "Olvane", application AppKey): an INI file in the configuration folder on
// Linux, HKEY_CURRENT_USER\Software\Olvane\<AppKey> on Windows, with
// strings as REG_SZ and integers and booleans as REG_DWORD; sections are the groups
// "Initial" and "Settings/<class name>", and the default storage folder is
// "Documents/<user>" in the user's data folder (<data>/Olvane/<AppKey>).
// With UseRegistry false (a portable program: PortableMarkerName beside the
// executable), the file ".profile<user>.ini"
// and the default storage folder are beside the executable instead, with a
// form's section named by its bare class name; when the executable's folder
// is not writable, they move to the user's data folder.
class TkvContexte
{
public:
    // Uses the services of the running system.
    TkvContexte();
    // Uses the given services (tests give a fake executable and user).
    explicit TkvContexte(std::unique_ptr<TOsServices> os);
    ~TkvContexte();
    TkvContexte(const TkvContexte &) = delete;
    TkvContexte &operator=(const TkvContexte &) = delete;

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &ident, const QString &value);
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &ident, int value);
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;

    QString ReadInitialString(const QString &ident, const QString &defaultValue = {}) const;
    void WriteInitialString(const QString &ident, const QString &value);
    int ReadInitialInteger(const QString &ident, int defaultValue = 0) const;
    void WriteInitialInteger(const QString &ident, int value);
    bool ReadInitialBool(const QString &ident, bool defaultValue) const;
    // Whether a value of that name is stored in "Initial", whatever it holds.
    bool HasInitialValue(const QString &ident) const;
    void WriteInitialBool(const QString &ident, bool value);

    // Section of a window's placement: a non-empty section is kept; else
    // "Settings/" + (settingsName or className), without the prefix in ini
    // mode. The widget side is in frame/windows/formplacement.h.
    QString GetFormSection(const QString &className, const QString &settingsName, const QString &section) const;

    // The executable's file name without folder and extension, as on disk
    // (or ApplicationNameOverride): names the start-at-logon entry.
    QString GetApplicationName() const;
    // GetApplicationName mapped by AppKeyFromName: names the settings file.
    QString GetAppKey() const;
    // Folder of the executable, with a trailing separator.
    QString GetApplicationFolder() const;
    // The file that holds the settings in the current mode.
    QString GetSettingsFileName() const;

    // Folder of the diary's data files: the stored "DocumentPath", else the
    // default. Not created here.
    QString GetDocumentPath() const;
    // "Documents/<user>" (or "Documents" without a user name) in the user's
    // data folder; in ini mode beside the executable.
    QString GetDefaultDocumentPath() const;
    // Keeps the diary of an earlier version in use: one in the folder that
    // was the default beside the program, while no diary is in today's
    // default folder, becomes the stored storage folder. Called once at
    // program start.
    void KeepEarlierDefaultDocumentPath();
    // Stores the user's choice; blanks only, or the default folder itself,
    // store the empty text so that the default keeps following the program.
    void SetDocumentPath(const QString &path);
    bool IsDocumentPathUserDefined() const;
    // The storage folder of this run only (given on the command line):
    // GetDocumentPath gives it and it counts as the user's choice, but
    // nothing stores it. A different choice made with SetDocumentPath is
    // stored and ends it; setting this folder again stores nothing, and
    // after such a change puts back the choice that was stored before it.
    void UseDocumentPathForThisRun(const QString &path);
    // Whether two spellings of a folder name the same folder: letter case
    // counts only where the system's file names keep it apart.
    bool IsSameFolder(const QString &a, const QString &b) const;

    bool GetAutoStart() const;
    // A failure to write or remove the entry is dropped like any other
    // write that cannot reach the store.
    void SetAutoStart(bool on);

    QString UserName;
    QString ApplicationNameOverride;
    bool UseRegistry = true;
    // Told once, with a message naming the settings file, when a write
    // cannot reach it (a read-only or full configuration folder); the
    // writes go on being attempted. Without it the problem goes to the log.
    std::function<void(const QString &problem)> OnWriteFailure;

    // While one lives, the settings written reach the file together when it
    // ends, in one write, instead of one write each: a window that closes
    // writes all of its settings in one.
    class TWriteBatch
    {
    public:
        explicit TWriteBatch(TkvContexte &contexte);
        ~TWriteBatch();
        TWriteBatch(const TWriteBatch &) = delete;
        TWriteBatch &operator=(const TWriteBatch &) = delete;

    private:
        TkvContexte &m_contexte;
    };

private:
    QSettings &Store() const;
    // Whether the store keeps integers as numbers (the registry) rather
    // than as text (an INI file).
    bool StoreKeepsTypes() const;
    void Write(const QString &section, const QString &ident, const QVariant &value);
    // Puts what was set on disk; a failure goes to OnWriteFailure once.
    void Sync();
    // <data>/Olvane/<AppKey>, with a trailing separator.
    QString UserDataFolder() const;
    // Folder that holds the ini-mode file: the executable's, or the user's
    // data folder when the executable's cannot be written.
    QString PrivateFolder() const;
    QString DocumentsFolderIn(const QString &folder) const;
    QString IniModeFileName() const;

    std::unique_ptr<TOsServices> m_os;
    QString m_executablePath;
    QString m_runDocumentPath;
    bool m_runDocumentPathInUse = false;
    QString m_storedBeforeRunEnded;
    mutable QString m_privateFolder;
    mutable std::unique_ptr<QSettings> m_userSettings;
    mutable std::unique_ptr<QSettings> m_iniSettings;
    int m_openBatches = 0;
    bool m_writeFailureReported = false;
};

// The key of an application name: lower-cased, then its first character
// upper-cased; only the ASCII letters change ("ROZIR" gives "Rozir").
QString AppKeyFromName(const QString &appName);

// The one context of the program; the first instance created becomes it.
extern TkvContexte *GlobalContexte;
