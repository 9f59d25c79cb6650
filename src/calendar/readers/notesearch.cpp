#include "calendar/readers/notesearch.h"

#include "calendar/store/foldernames.h"
#include "calendar/store/initext.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/monthupgrade.h"
#include "calendar/readers/notesmatcher.h"
#include "calendar/readers/readahead.h"
#include "calendar/store/storagefiles.h"
#include "tools/atomicfile.h"
#include "tools/kvtools.h"
#include "tools/textcodec.h"

#include <algorithm>
#include <array>

namespace {

// Months counted as year * 12 + month; a search stops before reaching
// either limit.
constexpr int FirstMonthLimit = 1900 * 12 + 1;
constexpr int LastMonthLimit = 2100 * 12 + 1;

// The "DayData" value of each day of one month file, looked up as the store
// looks it up (last section of the day's name, last key in it), kept as
// views into the file's text (nothing for a month without a file). A file of an earlier layout that was never
// opened names its days differently: it is read as the store would convert
// it, and left as it is. A file that cannot hold the text anywhere reads as
// a month without notes.
//
// The conversion keeps text that is UTF-8 as it is, and the matcher takes
// the general way for any other, so the file's own text tells whether a
// day can hold the text. Whether a day's notes are UTF-8 the matcher sees
// for the day that holds the text, as the store decodes each day alone.
class TMonthNotes final : private TIniVisitor
{
public:
    TMonthNotes(std::optional<QByteArray> text, int year, int month, const QLocale &locale, TNotesMatcher &matcher)
    {
        if (!text)
            return;
        m_text = std::move(*text);
        if (!matcher.MayBeIn(m_text))
            return;
        // Only now: most months of a search are not read day by day.
        m_sections.emplace(year, month);
        ReadIniText(m_text, *this);
        if (IsEarlierMonthVersion(m_version)) {
            bool upgraded = false;
            m_text = UpgradeMonthText(m_text, locale, upgraded).ToBytes();
            m_days.fill({});
            ReadIniText(m_text, *this);
        }
    }

    QByteArrayView DayData(int day) const { return m_days[day]; }

private:
    void Section(QByteArrayView name) override
    {
        m_inInfos = SameIniName(name, InfosSection);
        if (m_inInfos)
            m_version = {};
        m_day = m_sections->DayOf(name);
        if (m_day)
            m_days[m_day] = {};
    }

    void Entry(QByteArrayView key, QByteArrayView value, bool isPair) override
    {
        if (!isPair)
            return;
        if (m_day && SameIniName(key, DayDataKey))
            m_days[m_day] = value;
        else if (m_inInfos && SameIniName(key, VersionKey))
            m_version = value;
    }

    QByteArray m_text;
    std::optional<TMonthDaySections> m_sections;
    std::array<QByteArrayView, 32> m_days{};
    QByteArrayView m_version;
    int m_day = 0;
    bool m_inInfos = false;
};

// The position of the search: a day of a month, stepping one day or one
// month at a time in the search direction.
class TSearchPosition
{
public:
    TSearchPosition(TDateTime selectedDate, TSearchDirection direction)
        : m_step(direction == TSearchDirection::Forward ? 1 : -1)
    {
        ToQDate(selectedDate).addDays(m_step).getDate(&m_year, &m_month, &m_day);
        EnterMonth();
    }

    int Year() const { return m_year; }
    int Month() const { return m_month; }
    int Day() const { return m_day; }
    // Find all asks for the date of every day of a century.
    TDateTime Date() const { return m_firstOfMonth + (m_day - 1); }

    // To the next day inside the month; false at its end.
    bool NextDay()
    {
        m_day += m_step;
        return m_day >= 1 && m_day <= m_daysInMonth;
    }

    // To the first (backward: last) day of the next month; false when that
    // month reaches the limit.
    bool NextMonth()
    {
        m_month += m_step;
        if (m_month > 12) {
            m_month = 1;
            ++m_year;
        } else if (m_month < 1) {
            m_month = 12;
            --m_year;
        }
        EnterMonth();
        m_day = m_step > 0 ? 1 : m_daysInMonth;
        const int month = m_year * 12 + m_month;
        return m_step > 0 ? month < LastMonthLimit : month > FirstMonthLimit;
    }

private:
    void EnterMonth()
    {
        m_daysInMonth = DaysInMonth(m_month, m_year);
        m_firstOfMonth = FromQDate(QDate(m_year, m_month, 1));
    }

    int m_step;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_daysInMonth = 0;
    TDateTime m_firstOfMonth = 0;
};

// The paths of the month files that the folder may hold, from the month of
// a position on, in its direction, for TFilesReadAhead: the months that
// TakeMonthFile takes.
TFilesReadAhead::TNextPath MonthFilePaths(const QString &storageFolder, const TFolderNames &folderNames,
                                          const TSearchPosition &from)
{
    return [folder = IncludeBackslash(storageFolder), folderNames, at = from, first = true]() mutable {
        for (;;) {
            if (!first && !at.NextMonth())
                return std::optional<QString>();
            first = false;
            const QString name = StorageFile::Month(at.Year(), at.Month());
            if (folderNames.MayHold(name))
                return std::optional<QString>(folder + name);
        }
    };
}

// The month file of the position's month, nothing when there is none; most
// months of a century have none, and are not handed from thread to thread.
std::optional<QByteArray> TakeMonthFile(TFilesReadAhead &files, const TFolderNames &folderNames,
                                        const TSearchPosition &at)
{
    if (!folderNames.MayHold(StorageFile::Month(at.Year(), at.Month())))
        return std::nullopt;
    return files.Take();
}

} // namespace

std::optional<TDateTime> SearchNotes(const QString &storageFolder, const QString &text, TDateTime selectedDate,
                                     TSearchDirection direction, const std::function<void()> &betweenMonths,
                                     const QLocale &locale, TAccents accents)
{
    if (text.isEmpty())
        return std::nullopt;
    TNotesMatcher matcher(text, locale, accents);
    const TFolderNames folderNames(storageFolder);
    TSearchPosition at(selectedDate, direction);
    TFilesReadAhead files(MonthFilePaths(storageFolder, folderNames, at), MonthFileSizeLimit);
    for (;;) {
        const TMonthNotes month(TakeMonthFile(files, folderNames, at), at.Year(), at.Month(), locale, matcher);
        do {
            if (matcher.Matches(month.DayData(at.Day())))
                return at.Date();
        } while (at.NextDay());
        if (!at.NextMonth())
            return std::nullopt;
        if (betweenMonths)
            betweenMonths();
    }
}

std::vector<TFoundDay> FindAllNotes(const QString &storageFolder, const QString &text, TAccents accents,
                                    const TSearchProgress &progress, const QLocale &locale)
{
    std::vector<TFoundDay> found;
    if (text.isEmpty())
        return found;
    TNotesMatcher matcher(text, locale, accents);
    const TFolderNames folderNames(storageFolder);
    constexpr int MonthsInAll = LastMonthLimit - FirstMonthLimit - 1;
    // Room for every day of as many months as the folder holds files, whose
    // pages the system hands out only as they are filled: growing the array
    // to tens of thousands of days would touch twice its memory, fresh at
    // each step.
    found.reserve(size_t(31 * std::min<qsizetype>(folderNames.Count(), MonthsInAll)));
    TSearchPosition at(FromQDate(QDate(LastMonthLimit / 12, 1, 1)), TSearchDirection::Backward);
    TFilesReadAhead files(MonthFilePaths(storageFolder, folderNames, at), MonthFileSizeLimit);
    for (int monthsRead = 0;;) {
        const TMonthNotes month(TakeMonthFile(files, folderNames, at), at.Year(), at.Month(), locale, matcher);
        do {
            if (std::optional<TMatchedLine> line = matcher.MatchedLine(month.DayData(at.Day())))
                found.push_back({at.Date(), std::move(*line)});
        } while (at.NextDay());
        ++monthsRead;
        if (!at.NextMonth() || (progress && !progress(monthsRead, MonthsInAll)))
            return found;
    }
}
