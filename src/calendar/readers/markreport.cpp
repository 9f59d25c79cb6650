#include "calendar/readers/markreport.h"

#include "calendar/store/foldernames.h"
#include "calendar/store/initext.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/storagefiles.h"
#include "tools/atomicfile.h"
#include "tools/dates.h"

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

struct TDayMarks
{
    bool Holiday = false;
    std::array<bool, 2> Fields{};
};

// The marks of the days of one month file, read in one pass over its text.
// A lookup by name finds the last section of a name and the last entry of a
// key in it, so a later section of a day replaces what an earlier one said
// and a later entry replaces an earlier one.
class TMonthMarks final : public TIniVisitor
{
public:
    TMonthMarks(int year, int month)
        : m_sections(year, month)
        , m_fieldKeys{FieldKey(1), FieldKey(2)}
    {}

    const TDayMarks &Day(int day) const { return m_days[day]; }

    void Section(QByteArrayView name) override
    {
        m_current = m_sections.DayOf(name);
        if (m_current > 0)
            m_days[m_current] = {};
    }

    void Entry(QByteArrayView key, QByteArrayView value, bool isPair) override
    {
        if (m_current <= 0 || !isPair)
            return;
        // The lengths tell the keys apart before their letters do: every
        // day also holds its notes.
        const bool set = value.size() == 1 && value[0] == '1';
        if (key.size() == HolidayKey.size() && SameIniName(key, HolidayKey))
            m_days[m_current].Holiday = set;
        for (int n = 0; n < 2; ++n) {
            if (key.size() == m_fieldKeys[n].size() && SameIniName(key, m_fieldKeys[n]))
                m_days[m_current].Fields[n] = set;
        }
    }

private:
    TMonthDaySections m_sections;
    std::array<QByteArray, 2> m_fieldKeys;
    std::array<TDayMarks, 32> m_days{};
    int m_current = 0;
};

TMarkCounts CountMonth(const QString &storageFolder, const TFolderNames &folderNames, int year, int month)
{
    TMonthMarks marks(year, month);
    // Most months of the range have no file.
    if (folderNames.MayHold(StorageFile::Month(year, month))) {
        if (const std::optional<QByteArray> text =
                ReadFileIfExists(MonthFileNameIn(storageFolder, year, month), MonthFileSizeLimit))
            ReadIniText(*text, marks);
    }
    const int days = DaysInMonth(month, year);
    int weekday = IsoDayOfWeek(EncodeDate(year, month, 1));
    TMarkCounts counts;
    for (int day = 1; day <= days; ++day, weekday = weekday % 7 + 1) {
        const TDayMarks &marked = marks.Day(day);
        const bool onWeekday = weekday == ReportWeekday;
        for (int n = 0; n < 2; ++n) {
            const bool field = marked.Fields[n];
            if (field)
                ++counts.Marked[n];
            if (marked.Holiday)
                ++(field ? counts.HolidayMarked : counts.HolidayUnmarked)[n];
            else if (onWeekday)
                ++(field ? counts.WeekdayMarked : counts.WeekdayUnmarked)[n];
        }
    }
    for (int n = 0; n < 2; ++n)
        counts.Unmarked[n] = days - counts.Marked[n];
    return counts;
}

// The caption right-aligned in width characters, cut to its first width.
void AppendColumn(QString &line, QStringView caption, int width)
{
    const QStringView shown = caption.left(width);
    line.append(QString(width - shown.size(), u' ')).append(shown);
}

// At least digits digits, zero-padded.
void AppendNumber(QString &line, int value, int digits)
{
    const QString number = QString::number(value);
    if (number.size() < digits)
        line.append(QString(digits - number.size(), u'0'));
    line.append(number);
}

QString Number(int value, int digits)
{
    QString text;
    AppendNumber(text, value, digits);
    return text;
}

// The separators and number width of the month lines and of the year and
// total lines.
struct TCountLayout
{
    QLatin1StringView BeforeFirst;
    int Digits;
    QLatin1StringView BeforeSecond;
};
constexpr TCountLayout MonthLayout{QLatin1StringView("|  "), 2, QLatin1StringView(" |  ")};
constexpr TCountLayout YearLayout{QLatin1StringView("|"), 4, QLatin1StringView(" | ")};

class TReportWriter
{
public:
    TReportWriter(const QString &field1Caption, const QString &field2Caption)
        : m_captions{field1Caption, field2Caption}
    {}

    void AppendMonth(int year, int month, const TMarkCounts &counts)
    {
        m_lines.append(Number(year, 4) + u'/' + Number(month, 2));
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
    // The year, its counts between rules, and the double rule that closes
    // them.
    void AppendYearHead(int year, const TMarkCounts &counts)
    {
        m_lines.append(Number(year, 4));
        m_lines.append(Rule);
        AppendCounts(counts, YearLayout);
        m_lines.append(Rule);
        m_lines.append(Rule);
    }

    void AppendCounts(const TMarkCounts &counts, const TCountLayout &layout)
    {
        AppendPair(QString(), 20, counts.Marked, counts.Unmarked, layout);
        AppendPair(QStringLiteral("mer. "), 15, counts.WeekdayMarked, counts.WeekdayUnmarked, layout);
        AppendPair(QStringLiteral("vac. "), 15, counts.HolidayMarked, counts.HolidayUnmarked, layout);
    }

    void AppendPair(const QString &label, int width, const std::array<int, 2> &marked,
                    const std::array<int, 2> &unmarked, const TCountLayout &layout)
    {
        for (int n = 0; n < 2; ++n) {
            // Built in place: the report has thousands of these lines.
            QString line;
            line.reserve(label.size() + width + 2 * layout.Digits + 8);
            line.append(label);
            AppendColumn(line, m_captions[n], width);
            line.append(layout.BeforeFirst);
            AppendNumber(line, marked[n], layout.Digits);
            line.append(layout.BeforeSecond);
            AppendNumber(line, unmarked[n], layout.Digits);
            m_lines.append(std::move(line));
        }
    }

    std::array<QString, 2> m_captions;
    QStringList m_lines;
};

} // namespace

QStringList BuildMarkReport(const QString &storageFolder, const QDate &today, const QString &field1Caption,
                            const QString &field2Caption)
{
    TReportWriter report(field1Caption, field2Caption);
    const TFolderNames folderNames(storageFolder);
    TMarkCounts yearCounts;
    TMarkCounts total;
    int year = FirstYear;
    int month = FirstMonth;
    // A month is reported once its first day is past.
    while (QDate(year, month, 1) < today) {
        const TMarkCounts counts = CountMonth(storageFolder, folderNames, year, month);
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
