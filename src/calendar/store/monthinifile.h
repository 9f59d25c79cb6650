#pragma once

#include "calendar/holidays/holidaylist.h"
#include "tools/byteblocks.h"
#include "tools/datafile.h"
#include "tools/dates.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class TIniText;

// The layout of the month files, shared by the store and by the readers
// that open month files directly (the search).

// The storage folder plus StorageFile::Month.
QString MonthFileNameIn(const QString &storageFolder, int year, int month);
// The section of a day: its date as "yyyy-mm-dd".
QByteArray DaySectionName(TDateTime date);
// The keys of a day's own notes and of its marks in its section.
inline constexpr QByteArrayView DayDataKey = "DayData";
inline constexpr QByteArrayView HolidayKey = "Holiday";
// "Field1" or "Field2".
QByteArray FieldKey(int index);

// Which day of one month a section of its file stands for: the sections
// named by DaySectionName, "yyyy-mm-dd", found as the store finds them.
class TMonthDaySections
{
public:
    TMonthDaySections(int year, int month);
    // The day, 1 to the last of the month; 0 for a section of any other
    // name. Inline: the readers ask it of every section of a century.
    int DayOf(QByteArrayView sectionName) const
    {
        if (sectionName.size() != NameSize || ByteBlocks::Load(sectionName.data()) != m_prefix)
            return DayOfOtherName(sectionName);
        const char tens = sectionName[NameSize - 2];
        const char units = sectionName[NameSize - 1];
        if (tens < '0' || tens > '9' || units < '0' || units > '9')
            return 0;
        const int day = (tens - '0') * 10 + (units - '0');
        return day <= m_days ? day : 0;
    }

private:
    static constexpr qsizetype NameSize = 10;

    // Day names are digits and "-", which match only themselves whatever
    // the letter case; but a name beyond ASCII matches as its decoded text
    // (SameIniName), which has no byte order mark at its start.
    int DayOfOtherName(QByteArrayView sectionName) const;
    // "yyyy-mm-", as the eight bytes lie in memory.
    std::uint64_t m_prefix = 0;
    int m_days = 0;
};
// A day's own notes as "DayData" holds them (UTF-8, lines joined by two
// backslashes), turned back into lines ended by CR LF.
QString DecodeDayData(QByteArrayView value);
// The start of DecodeDayData: at least its first length characters, or all
// of it, decoding only those.
QString DecodeDayDataStart(QByteArrayView value, qsizetype length);

// The store through which the calendar reads and writes the record of each
// day: notes, holiday mark and two field marks, plus the annual notes that
// recur on the same month and day of every year. One month file is held in
// memory at a time, with "Annual.data" for the store's whole life; changes
// reach the disk at the next OpenMonth and when the store is flushed or
// destroyed. A file is written only while it holds a change that is not on
// disk yet, so that a version another program brought in meanwhile is never
// replaced by an unchanged copy; a month that holds nothing gets no file,
// so that browsing the calendar leaves no empty files in the folder.
class TMonthIniFile
{
public:
    // The locale's short date format names the day sections of month files
    // from before versions. The files are read and written through files,
    // the diary's (a store of its own keeps its own).
    explicit TMonthIniFile(QString storageFolder, QLocale locale = QLocale::system(), TDataFiles *files = nullptr);
    // Writes pending changes; a failure here is reported as a warning, so
    // owners call Flush() first where an error can still be shown.
    ~TMonthIniFile();
    TMonthIniFile(const TMonthIniFile &) = delete;
    TMonthIniFile &operator=(const TMonthIniFile &) = delete;

    QString MonthFileName(int year, int month) const;
    QString AnnualFileName() const;

    // Writes pending changes and makes the date's month the open month.
    // EFileError when a pending write fails or the new month file cannot be
    // read: the open month stays as it was. When the new month opened but
    // its file could not be created or converted, or a file was cut by a NUL
    // byte, EFileError comes after the month was opened.
    void OpenMonth(TDateTime date);
    // Writes the open month if Modified and the annual notes if one of
    // their lines changed; nothing is pending afterwards. A month file of an
    // earlier layout, converted in memory when it was opened, is first kept
    // as "<name>.bak" (KeepBackupCopy). A file that another program changed
    // meanwhile (a sync tool bringing another machine's version) is merged
    // day by day with what the store holds, and the store goes on with the
    // merge; returns whether that changed what the store holds.
    bool Flush();
    // Merges the open month and the annual notes with their files where
    // another program changed them, as Flush does, also when nothing is
    // pending here; returns whether what the store holds changed.
    bool TakeDiskChanges();

    // Readers find nothing for a date outside the open month. Writers raise
    // EFileError for such a date rather than put it into the wrong file.
    bool GetHoliday(TDateTime date) const;
    void SetHoliday(bool value, TDateTime date);
    bool GetField(int index, TDateTime date) const;
    void SetField(int index, bool value, TDateTime date);
    QString ReadDayData(TDateTime date) const;
    void WriteDayData(const QByteArray &utf8Value, TDateTime date);
    QString GetDayText(TDateTime date) const;
    // The start of GetDayText: at least its first length characters, or all
    // of it. What a cell shows of a long note costs no more than a short one.
    QString GetDayTextStart(TDateTime date, qsizetype length) const;
    void SetDayText(const QString &text, TDateTime date);

    // Holiday list of CurYear, built from the settings copied below.
    void BuildHolidayList(int year);
    QString HolidayName(TDateTime date) const;
    void ListHolidays(QStringList &lines) const;
    const THolidayList *Holidays() const { return m_holidays.get(); }

    bool AnnualMode = true;
    bool JoursFeries = false;
    bool JoursFeriesDefaut = true;
    QString JoursFerieFile;

    int CurYear = 0;
    int CurMonth = 0;
    // The open month holds a change that is not on disk yet.
    bool Modified = false;

private:
    // What the month file held when it was opened: nothing when it was
    // missing, its bytes when they were converted from an earlier layout,
    // which stay on disk until the user changes that month.
    struct TMonthSource
    {
        bool Missing = false;
        std::optional<QByteArray> Converted;
    };
    // Reads the month file into ini, bringing an earlier layout up to date
    // in memory.
    TMonthSource UpgradeMonthFile(const QString &path, TIniText &ini, QStringList &problems) const;
    // Writes the open month when it holds a day's notes or marks, or when
    // its file exists; a file this store created for the month and that
    // holds nothing any more is removed instead. Returns whether a merge
    // with another program's version changed what the store holds.
    bool SaveMonthFile();
    // Writes land in the open month only; anything else would put a day
    // into the file of another month.
    void RequireOpenMonth(TDateTime date) const;
    // Reads "Annual.data"; OpenMonth does it while AnnualMode is on and the
    // file is not open yet.
    void OpenAnnualIni(QStringList &problems);
    // Take in the open month's file, which another program changed, or
    // write the annual notes, merging; return whether that changed what the
    // store holds.
    bool TakeMonthFileChanges();
    bool SaveAnnual();
    // The day's annual lines as GetDayText shows them, each after ">> " and
    // ended by CR LF.
    QString AnnualLinesShown(TDateTime date) const;

    QString m_storageFolder;
    QLocale m_locale;
    std::unique_ptr<TDataFiles> m_ownFiles;
    TDataFiles &m_files;
    std::unique_ptr<TIniText> m_monthIni;
    std::unique_ptr<TIniText> m_annualIni;
    std::unique_ptr<THolidayList> m_holidays;
    // Whether the open month has a file, and whether this store created it
    // since the month was opened.
    bool m_monthFileExists = false;
    bool m_monthFileCreated = false;
    // The bytes of the open month's file as it was before its conversion.
    std::optional<QByteArray> m_monthBeforeConversion;
    // A line of the annual notes changed since they were last written.
    bool m_annualModified = false;
};
