#include "calendar/readers/markreport.h"

#include "calendar/readers/monthmarks.h"
#include "calendar/store/foldernames.h"
#include "calendar/store/storagefiles.h"
#include "tools/atomicfile.h"
#include "tools/dates.h"
#include "tools/kvtools.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int FirstYear = 2004;
constexpr int FirstMonth = 9;
// The lines labelled "mer." count the days on this ISO weekday.
constexpr int ReportWeekday = 3; // Wednesday

const QString Rule = QString(43, u'-');

// One period's counts for field 1 (index 0) and field 2 (index 1).
struct TMarkCounts
{
    std::array<int, 2> Marked{};
    std::array<int, 2> Unmarked{};
    std::array<int, 2> WeekdayMarked{};
    std::array<int, 2> WeekdayUnmarked{};
    std::array<int, 2> HolidayMarked{};
    std::array<int, 2> HolidayUnmarked{};

    TMarkCounts &operator+=(const TMarkCounts &other)
    {
        for (int n = 0; n < 2; ++n) {
            Marked[n] += other.Marked[n];
            Unmarked[n] += other.Unmarked[n];
            WeekdayMarked[n] += other.WeekdayMarked[n];
            WeekdayUnmarked[n] += other.WeekdayUnmarked[n];
            HolidayMarked[n] += other.HolidayMarked[n];
            HolidayUnmarked[n] += other.HolidayUnmarked[n];
        }
        return *this;
    }
};

// storageFolder ends with its separator.
TMarkCounts CountMonth(const QString &storageFolder, const TFolderNames &folderNames, const TMarkKeys &keys,
                       const QLocale &locale, int year, int month)
{
    TMonthMarks marks(year, month, keys);
    // Most months of the range have no file.
    const QString name = StorageFile::Month(year, month);
    if (folderNames.MayHold(name)) {
        if (const std::optional<QByteArray> text = ReadFileIfExists(storageFolder + name, MonthFileSizeLimit))
            marks.Read(*text, locale);
    }
    const int days = DaysInMonth(month, year);
    int weekday = IsoDayOfWeek(EncodeDate(year, month, 1));
    TMarkCounts counts;
    for (int day = 1; day <= days; ++day, weekday = weekday % 7 + 1) {
        const bool onWeekday = weekday == ReportWeekday;
        const bool holiday = marks.IsSet(day, TMarkKeys::Holiday);
        for (int n = 0; n < 2; ++n) {
            const bool field = marks.IsSet(day, n == 0 ? TMarkKeys::Field1 : TMarkKeys::Field2);
            if (field)
                ++counts.Marked[n];
            if (holiday)
                ++(field ? counts.HolidayMarked : counts.HolidayUnmarked)[n];
            else if (onWeekday)
                ++(field ? counts.WeekdayMarked : counts.WeekdayUnmarked)[n];
        }
    }
    for (int n = 0; n < 2; ++n)
        counts.Unmarked[n] = days - counts.Marked[n];
    return counts;
}

// The label, then the caption right-aligned in width characters, cut to
// its first width.
QString CaptionColumn(QLatin1StringView label, QStringView caption, int width)
{
    const QStringView shown = caption.left(width);
    return label + QString(width - shown.size(), u' ') + shown.toString();
}

// "%4.4d"
QString YearLabel(int year)
{
    QString label;
    AppendZeroPadded(label, year, 4);
    return label;
}

// The separators and number width of the month lines and of the year and
// total lines.
struct TCountLayout
{
    QStringView BeforeFirst;
    int Digits;
    QStringView BeforeSecond;
};
constexpr TCountLayout MonthLayout{u"|  ", 2, u" |  "};
constexpr TCountLayout YearLayout{u"|", 4, u" | "};

class TReportWriter
{
public:
    TReportWriter(const QString &field1Caption, const QString &field2Caption)
    {
        // Every count line starts with one of these six.
        const std::array<QStringView, 2> captions{field1Caption, field2Caption};
        for (int n = 0; n < 2; ++n) {
            m_allDays[n] = CaptionColumn({}, captions[n], 20);
            m_weekdays[n] = CaptionColumn(QLatin1StringView("mer. "), captions[n], 15);
            m_holidays[n] = CaptionColumn(QLatin1StringView("vac. "), captions[n], 15);
        }
    }

    void AppendMonth(int year, int month, const TMarkCounts &counts)
    {
        QString label = YearLabel(year);
        label.append(u'/');
        AppendZeroPadded(label, month, 2);
        m_lines.append(std::move(label));
        AppendCounts(counts, MonthLayout);
        m_lines.append(Rule);
    }

    void AppendYear(int year, const TMarkCounts &counts)
    {
        AppendYearHead(year, counts);
        m_lines.append(QString());
        m_lines.append(Rule);
    }

    void AppendClosing(int year, const TMarkCounts &yearCounts, const TMarkCounts &total)
    {
        AppendYearHead(year, yearCounts);
        m_lines.append(QString());
        m_lines.append(QString());
        m_lines.append(QStringLiteral("--Total------------------------------------"));
        AppendCounts(total, YearLayout);
        m_lines.append(Rule);
    }

    QStringList Lines() const { return m_lines; }

private:
    using TCaptionColumns = std::array<QString, 2>;

    // The year, its counts between rules, and the double rule that closes
    // them.
    void AppendYearHead(int year, const TMarkCounts &counts)
    {
        m_lines.append(YearLabel(year));
        m_lines.append(Rule);
        AppendCounts(counts, YearLayout);
        m_lines.append(Rule);
        m_lines.append(Rule);
    }

    void AppendCounts(const TMarkCounts &counts, const TCountLayout &layout)
    {
        AppendPair(m_allDays, counts.Marked, counts.Unmarked, layout);
        AppendPair(m_weekdays, counts.WeekdayMarked, counts.WeekdayUnmarked, layout);
        AppendPair(m_holidays, counts.HolidayMarked, counts.HolidayUnmarked, layout);
    }

    void AppendPair(const TCaptionColumns &columns, const std::array<int, 2> &marked,
                    const std::array<int, 2> &unmarked, const TCountLayout &layout)
    {
        for (int n = 0; n < 2; ++n) {
            // Built in place: the report has thousands of these lines. The
            // column is 20 characters, each number at most 10 digits.
            std::array<char16_t, 64> line;
            char16_t *end = std::copy(columns[n].utf16(), columns[n].utf16() + columns[n].size(), line.data());
            end = std::copy(layout.BeforeFirst.utf16(), layout.BeforeFirst.utf16() + layout.BeforeFirst.size(), end);
            end = WriteZeroPadded(end, marked[n], layout.Digits);
            end = std::copy(layout.BeforeSecond.utf16(), layout.BeforeSecond.utf16() + layout.BeforeSecond.size(), end);
            end = WriteZeroPadded(end, unmarked[n], layout.Digits);
            m_lines.append(QStringView(line.data(), end).toString());
        }
    }

    TCaptionColumns m_allDays;
    TCaptionColumns m_weekdays;
    TCaptionColumns m_holidays;
    QStringList m_lines;
};

} // namespace

QStringList BuildMarkReport(const QString &storageFolder, const QDate &today, const QString &field1Caption,
                            const QString &field2Caption, const QLocale &locale)
{
    TReportWriter report(field1Caption, field2Caption);
    const TFolderNames folderNames(storageFolder);
    const QString folder = IncludeBackslash(storageFolder);
    const TMarkKeys keys;
    TMarkCounts yearCounts;
    TMarkCounts total;
    int year = FirstYear;
    int month = FirstMonth;
    // A month is reported once its first day is past.
    while (QDate(year, month, 1) < today) {
        const TMarkCounts counts = CountMonth(folder, folderNames, keys, locale, year, month);
        report.AppendMonth(year, month, counts);
        yearCounts += counts;
        if (++month > 12) {
            report.AppendYear(year, yearCounts);
            total += yearCounts;
            yearCounts = {};
            ++year;
            month = 1;
        }
    }
    total += yearCounts;
    report.AppendClosing(year, yearCounts, total);
    return report.Lines();
}
