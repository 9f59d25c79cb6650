#pragma once

#include "calendar/store/phonefile.h"
#include "calendar/store/storageguard.h"
#include "calendar/store/storagewatcher.h"
#include "tools/datafile.h"
#include "tools/dates.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TMonthIniFile;

// A day's text while the user types it. The editor holds the text; the
// diary reads it whole only when the store is to have it.
class TTypedDayText
{
public:
    virtual ~TTypedDayText() = default;
    virtual QString WholeText() const = 0;
    // At least its first length characters, or all of it.
    virtual QString TextStart(qsizetype length) const = 0;
};

// What a save, or the taking in of what changed on disk, did: what failed,
// one message per file (a part that failed keeps its changes for the next
// save); the parts (TDiary::TPart) whose text now comes from a merge with
// another program's version, for whatever shows them to show them again;
// and the files found changed behind the program's back, where a version
// was kept beside the file.
struct TDiaryWrite
{
    QStringList Problems;
    int Merged = 0;
    QList<TFileConflict> Conflicts;
};

// The diary the program works on: the storage folder and this copy's claim
// on it, the month store with the annual notes, the to-do memo and the
// phone list, each with whether it was read and whether it holds changes.
// Windows show it and edit it through it; only it reads and writes the
// storage folder's data files.
class TDiary final : public QObject
{
    Q_OBJECT

public:
    // Makes the channel of a folder's claim; without one only the lock file
    // keeps other copies off.
    using TChannelFactory = std::function<std::unique_ptr<TInstanceChannel>(const QString &storageFolder)>;

    // The parts that SaveChanges writes.
    enum TPart
    {
        Months = 0x1, // the open month and the annual notes
        ToDo = 0x2,
        PhoneList = 0x4,
        SideFiles = ToDo | PhoneList,
        Everything = Months | SideFiles,
    };

    explicit TDiary(TChannelFactory channels = {}, QLocale locale = QLocale::system());
    // The store writes its pending changes; owners call SaveChanges first
    // where an error can still be shown.
    ~TDiary() override;

    // Uses a folder without claiming it, creating it when it is missing (a
    // folder that cannot be made is reported by Reload).
    void Open(const QString &storageFolder);
    // Claims the folder for this copy, then opens it. Once the folder is
    // taken, the temporary files that writes killed midway before startedAt
    // (the start of this copy) left there are removed; otherwise the diary
    // stays closed (HeldMessage after HeldElsewhere and NoLock). A folder
    // that cannot be made holds nothing anyone could overwrite: it is
    // opened unclaimed, and Reload reports it.
    // A copy that runs on the folder and is told gets the day (none when
    // invalid) to show.
    TStorageGuard::TClaim Claim(const QString &storageFolder, const QDateTime &startedAt, const QDate &day = {});
    QString HeldMessage() const;

    // Moves the diary to another folder: creates and claims it, then reads
    // its to-do memo and phone list. The files of the old folder stay as
    // they are and nothing is copied; the store follows at the next Reload.
    // A folder that cannot be made or is held by another copy leaves the
    // diary where it was, with an EDiarixError that says so. An error of a
    // side file of the new folder comes after the move.
    void SwitchFolder(const QString &storageFolder);

    const QString &Folder() const { return m_folder; }
    // Whether the folder existed or could be made when it was opened.
    bool FolderReady() const { return m_folderReady; }
    // A file of the storage folder, by its name in StorageFile.
    QString FilePath(const QString &fileName) const;
    QString ToDoFileName() const;
    QString PhoneFileName() const;
    QString ReportFileName() const;

    // The store, holding everything typed so far (StoreTypedText).
    TMonthIniFile &Store() const
    {
        StoreTypedText();
        return *m_store;
    }
    // The store as it is, without the text being typed: for showing the
    // marks and the holiday names, which typing does not change.
    const TMonthIniFile &StoreAsIs() const { return *m_store; }

    // The text of a day of the open month is being typed in typed: a key
    // costs the same whatever the length of the notes, as the store gets the
    // text only when someone reads or writes it, when it is saved, or when
    // the diary changes its store or folder. The editor keeps typed alive
    // until then, or calls StoreTypedText before it goes.
    void NoteDayTextTyped(TDateTime date, const TTypedDayText &typed);
    // Hands the text being typed to the store, which then holds all that
    // was typed. EFileError when the store refuses it (its month is not
    // open); the text is then no longer pending.
    void StoreTypedText() const;
    // The start of a day's text as a cell shows it: the typing while the
    // day is typed, else the store's (GetDayTextStart).
    QString DayTextStart(TDateTime date, qsizetype length) const;
    // Writes the store's pending changes, then replaces it by a fresh one
    // over the folder (which is made when it is missing). When the writing
    // or the folder fails, the old store stays.
    void Reload();

    // The to-do memo and the phone list as read or as last edited. A failed
    // read leaves the part not loaded, and a part that is not loaded is
    // never written: a file that could not be read keeps what it holds. A
    // file cut by a NUL byte is loaded, and its EFileError says where the
    // whole of it is kept.
    void LoadToDo();
    void LoadPhoneList();
    bool ToDoLoaded() const { return m_toDoLoaded; }
    bool PhoneListLoaded() const { return m_phoneListLoaded; }
    const QString &ToDoText() const { return m_toDoText; }
    void SetToDoText(const QString &text);
    const QList<TPhoneEntry> &PhoneEntries() const { return m_phoneEntries; }
    void SetPhoneEntries(const QList<TPhoneEntry> &entries);
    // Which holidays the days carry: whether they show at all, the
    // built-in French ones or else those of the rule file. Every store the
    // diary makes takes them; the open month's list is built again when
    // they change (with EHolidayError or EFileError for a rule file that
    // cannot be used, the settings being taken all the same).
    struct THolidays
    {
        bool Shown = true;
        bool BuiltIn = true;
        QString RuleFile;
        bool operator==(const THolidays &) const = default;
    };
    const THolidays &Holidays() const { return m_holidays; }
    void SetHolidays(const THolidays &holidays);

    // The edits of a day of the open month, which HasChanges knows of; the
    // store itself writes only what it holds that is not on disk yet.
    // EFileError when the store refuses (the day's month is not open).
    void SetDayText(TDateTime date, const QString &text);
    void SetDayHoliday(TDateTime date, bool holiday);
    void SetDayField(TDateTime date, int field, bool marked);
    // Whether a part holds changes that are not written yet.
    bool HasChanges(int parts = Everything) const { return m_changed & parts; }

    // Writes what changed of the given parts, and nothing else: a file
    // that another program (a sync tool) replaced since is never written
    // over with an unchanged copy.
    TDiaryWrite SaveChanges(int parts = Everything);

    // A file that another program (a sync tool bringing another computer's
    // version) changed is merged with what the diary holds at every save,
    // and by TakeDiskChanges, which merges the files that changed on disk
    // also where nothing changed here.
    TDiaryWrite TakeDiskChanges();
    // The conflicts met since the last save or take, as the store's change
    // of month met them (SaveChanges and TakeDiskChanges return them too).
    QList<TFileConflict> TakeConflicts() { return m_files.TakeConflicts(); }
    // Watches the storage folder and the files shown (the open month, the
    // annual notes, the to-do memo, the phone list) for ChangedOnDisk: call
    // it whenever the month or the folder may have changed.
    void WatchShownFiles();

signals:
    // A later start on the folder told this copy, with the day it asked
    // for (invalid for none).
    void OtherCopyStarted(const QDate &day);
    // A file of the folder changed behind the program's back, and has
    // settled: time for TakeDiskChanges, unless the user is typing.
    void ChangedOnDisk();

private:
    // Write the to-do memo or the phone list and go on with what was
    // merged into it; merged gains the part when a merge changed it.
    void WriteToDo(int &merged);
    void WritePhoneList(int &merged);
    void UseFolder(const QString &storageFolder);
    // A new store over the folder, with the holiday settings.
    void NewStore(const QString &storageFolder);
    void GiveStoreTheHolidays();
    void ClearSideFiles();
    std::unique_ptr<TStorageGuard> NewGuard(const QString &storageFolder) const;
    void UseGuard(std::unique_ptr<TStorageGuard> guard);

    TChannelFactory m_channels;
    QLocale m_locale;
    QString m_folder;
    bool m_folderReady = false;
    std::unique_ptr<TStorageGuard> m_guard;
    // What the diary last read or wrote of each of its files, the base of
    // the next merge, and the conflicts met; the stores come and go over it.
    TDataFiles m_files;
    std::unique_ptr<TMonthIniFile> m_store;
    QString m_toDoText;
    QList<TPhoneEntry> m_phoneEntries;
    bool m_toDoLoaded = false;
    bool m_phoneListLoaded = false;
    int m_changed = 0;
    THolidays m_holidays;
    TStorageWatcher m_watcher;
    // The day being typed, and where its text is.
    mutable const TTypedDayText *m_typed = nullptr;
    TDateTime m_typedDate = 0;
};
