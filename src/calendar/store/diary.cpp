#include "calendar/store/diary.h"

#include "calendar/store/monthinifile.h"
#include "calendar/store/storagefiles.h"
#include "calendar/store/todofile.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"
#include "tools/errors.h"

#include <QDir>

#include <utility>

namespace {

// Makes the folder when it is missing; false when it cannot be made.
bool MakeFolder(const QString &folder)
{
    try {
        EnsureFolderExists(folder, TFileAccess::OwnerOnly);
        return true;
    } catch (const EDiarixError &) {
        return false;
    }
}

} // namespace

TDiary::TDiary(TChannelFactory channels, QLocale locale)
    : m_channels(std::move(channels))
    , m_locale(std::move(locale))
    , m_files(SyncDelayMs)
{
    NewStore(QString());
    connect(&m_watcher, &TStorageWatcher::Changed, this, &TDiary::ChangedOnDisk);
}

TDiary::~TDiary() = default;

void TDiary::Open(const QString &storageFolder)
{
    UseFolder(storageFolder);
    m_folderReady = MakeFolder(storageFolder);
}

TStorageGuard::TClaim TDiary::Claim(const QString &storageFolder, const QDateTime &startedAt, const QDate &day)
{
    // The folder is made first so that it can hold the lock.
    if (!MakeFolder(storageFolder)) {
        UseFolder(storageFolder);
        m_folderReady = false;
        return TStorageGuard::TClaim::Taken;
    }
    auto guard = NewGuard(storageFolder);
    const TStorageGuard::TClaim claim = guard->Claim(day);
    if (claim != TStorageGuard::TClaim::Taken) {
        m_guard = std::move(guard); // kept for HeldMessage; nothing is opened
        return claim;
    }
    RemoveWriteLeftovers(storageFolder, startedAt);
    UseGuard(std::move(guard));
    UseFolder(storageFolder);
    m_folderReady = true;
    return claim;
}

QString TDiary::HeldMessage() const
{
    return m_guard ? m_guard->HeldMessage() : QString();
}

void TDiary::SwitchFolder(const QString &storageFolder)
{
    const auto refuse = [this](const QString &reason) {
        throw EDiarixError(reason +
                           QStringLiteral("\n\nThe diary stays in \"%1\".").arg(QDir::toNativeSeparators(m_folder)));
    };
    try {
        EnsureFolderExists(storageFolder, TFileAccess::OwnerOnly);
    } catch (const EDiarixError &error) {
        refuse(error.message());
    }
    auto guard = NewGuard(storageFolder);
    switch (guard->Claim()) {
    case TStorageGuard::TClaim::HeldElsewhere:
    case TStorageGuard::TClaim::NoLock:
        refuse(guard->HeldMessage());
        break;
    case TStorageGuard::TClaim::ToldRunningCopy:
        refuse(QStringLiteral("The storage folder \"%1\" is in use by another copy of the program, "
                              "which has come to the front.")
                   .arg(QDir::toNativeSeparators(storageFolder)));
        break;
    case TStorageGuard::TClaim::Taken:
        break;
    }
    StoreTypedText();
    RemoveWriteLeftovers(storageFolder, QDateTime::currentDateTime());
    UseGuard(std::move(guard));
    m_folder = storageFolder;
    m_folderReady = true;
    ClearSideFiles();
    QStringList problems;
    Attempt(problems, [this] { LoadToDo(); });
    Attempt(problems, [this] { LoadPhoneList(); });
    if (!problems.isEmpty())
        throw EDiarixError(problems.join(QStringLiteral("\n\n")));
}

QString TDiary::FilePath(const QString &fileName) const
{
    return QDir(m_folder).filePath(fileName);
}

QString TDiary::ToDoFileName() const
{
    return FilePath(StorageFile::Todo);
}

QString TDiary::PhoneFileName() const
{
    return FilePath(StorageFile::Phone);
}

QString TDiary::ReportFileName() const
{
    return FilePath(StorageFile::Report);
}

void TDiary::NoteDayTextTyped(TDateTime date, const TTypedDayText &typed)
{
    // Another day's typing reaches the store before this one starts.
    if (m_typed && (m_typed != &typed || !SameDay(m_typedDate, date)))
        StoreTypedText();
    m_typed = &typed;
    m_typedDate = date;
    m_changed |= Months;
}

void TDiary::StoreTypedText() const
{
    const TTypedDayText *typed = std::exchange(m_typed, nullptr);
    if (typed)
        m_store->SetDayText(typed->WholeText(), m_typedDate);
}

void TDiary::SetDayText(TDateTime date, const QString &text)
{
    Store().SetDayText(text, date);
    m_changed |= Months;
}

void TDiary::SetDayHoliday(TDateTime date, bool holiday)
{
    Store().SetHoliday(holiday, date);
    m_changed |= Months;
}

void TDiary::SetDayField(TDateTime date, int field, bool marked)
{
    Store().SetField(field, marked, date);
    m_changed |= Months;
}

QString TDiary::DayTextStart(TDateTime date, qsizetype length) const
{
    if (m_typed && SameDay(m_typedDate, date))
        return m_typed->TextStart(length);
    return m_store->GetDayTextStart(date, length);
}

void TDiary::Reload()
{
    StoreTypedText();
    m_store->Flush();
    m_changed &= ~Months;
    EnsureFolderExists(m_folder, TFileAccess::OwnerOnly);
    m_folderReady = true;
    NewStore(m_folder);
}

void TDiary::LoadToDo()
{
    m_toDoLoaded = false;
    QStringList problems;
    m_toDoText = LoadTodoText(m_files, ToDoFileName(), &problems);
    m_changed &= ~ToDo;
    m_toDoLoaded = true;
    if (!problems.isEmpty())
        throw EFileError(problems.join(u'\n'));
}

void TDiary::LoadPhoneList()
{
    m_phoneListLoaded = false;
    QStringList problems;
    m_phoneEntries = LoadPhoneFile(m_files, PhoneFileName(), m_locale, &problems);
    m_changed &= ~PhoneList;
    m_phoneListLoaded = true;
    if (!problems.isEmpty())
        throw EFileError(problems.join(u'\n'));
}

void TDiary::SetToDoText(const QString &text)
{
    m_toDoText = text;
    m_changed |= ToDo;
}

void TDiary::SetPhoneEntries(const QList<TPhoneEntry> &entries)
{
    m_phoneEntries = entries;
    m_changed |= PhoneList;
}

TDiaryWrite TDiary::SaveChanges(int parts)
{
    // The store itself knows what it holds that is not on disk yet, and
    // writes nothing else.
    const int written = m_changed | Months;
    TDiaryWrite outcome;
    QStringList &problems = outcome.Problems;
    const auto save = [&](TPart part, bool loaded, const auto &write) {
        if (!(parts & written & part) || !loaded)
            return;
        try {
            write();
            m_changed &= ~part;
        } catch (const EDiarixError &error) {
            problems.append(error.message());
        }
    };
    int &merged = outcome.Merged;
    save(Months, true, [&] {
        StoreTypedText();
        if (m_store->Flush())
            merged |= Months;
    });
    save(ToDo, m_toDoLoaded, [&] { WriteToDo(merged); });
    save(PhoneList, m_phoneListLoaded, [&] { WritePhoneList(merged); });
    outcome.Conflicts = m_files.TakeConflicts();
    return outcome;
}

void TDiary::WriteToDo(int &merged)
{
    if (std::optional<QString> text = SaveTodoText(m_files, ToDoFileName(), m_toDoText)) {
        m_toDoText = std::move(*text);
        merged |= ToDo;
    }
}

void TDiary::WritePhoneList(int &merged)
{
    if (std::optional<QList<TPhoneEntry>> entries = SavePhoneFile(m_files, PhoneFileName(), m_phoneEntries, m_locale)) {
        m_phoneEntries = std::move(*entries);
        merged |= PhoneList;
    }
}

TDiaryWrite TDiary::TakeDiskChanges()
{
    TDiaryWrite outcome;
    QStringList &problems = outcome.Problems;
    int &merged = outcome.Merged;
    Attempt(problems, [&] {
        // What is being typed takes part in the merge.
        StoreTypedText();
        if (m_store->TakeDiskChanges())
            merged |= Months;
    });
    // Written whole, with what was typed here merged in, so nothing of
    // either part is left pending.
    const auto take = [&](TPart part, bool loaded, const QString &path, void (TDiary::*write)(int &)) {
        Attempt(problems, [&] {
            if (!loaded || !m_files.ChangedOnDisk(path))
                return;
            (this->*write)(merged);
            m_changed &= ~part;
        });
    };
    take(ToDo, m_toDoLoaded, ToDoFileName(), &TDiary::WriteToDo);
    take(PhoneList, m_phoneListLoaded, PhoneFileName(), &TDiary::WritePhoneList);
    outcome.Conflicts = m_files.TakeConflicts();
    return outcome;
}

void TDiary::WatchShownFiles()
{
    if (m_folder.isEmpty())
        return;
    QStringList files = {m_store->AnnualFileName(), ToDoFileName(), PhoneFileName()};
    if (m_store->CurYear > 0)
        files.prepend(m_store->MonthFileName(m_store->CurYear, m_store->CurMonth));
    m_watcher.Watch(m_folder, files);
}

void TDiary::UseFolder(const QString &storageFolder)
{
    StoreTypedText();
    m_folder = storageFolder;
    NewStore(storageFolder);
    ClearSideFiles();
}

void TDiary::NewStore(const QString &storageFolder)
{
    m_store = std::make_unique<TMonthIniFile>(storageFolder, m_locale, &m_files);
    GiveStoreTheHolidays();
}

void TDiary::GiveStoreTheHolidays()
{
    m_store->JoursFeries = m_holidays.Shown;
    m_store->JoursFeriesDefaut = m_holidays.BuiltIn;
    m_store->JoursFerieFile = m_holidays.RuleFile;
}

void TDiary::SetHolidays(const THolidays &holidays)
{
    if (holidays == m_holidays)
        return;
    m_holidays = holidays;
    GiveStoreTheHolidays();
    if (m_store->CurYear > 0)
        m_store->BuildHolidayList(m_store->CurYear);
}

void TDiary::ClearSideFiles()
{
    m_toDoText.clear();
    m_phoneEntries.clear();
    m_toDoLoaded = false;
    m_phoneListLoaded = false;
    m_changed &= ~SideFiles;
}

std::unique_ptr<TStorageGuard> TDiary::NewGuard(const QString &storageFolder) const
{
    return std::make_unique<TStorageGuard>(storageFolder, m_channels ? m_channels(storageFolder) : nullptr);
}

void TDiary::UseGuard(std::unique_ptr<TStorageGuard> guard)
{
    m_guard = std::move(guard);
    connect(m_guard.get(), &TStorageGuard::OtherCopyStarted, this, &TDiary::OtherCopyStarted);
}
