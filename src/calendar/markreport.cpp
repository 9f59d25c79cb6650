#include "calendar/markreport.h"

#include "calendar/initext.h"
#include "calendar/monthinifile.h"
#include "tools/dates.h"

#include <array>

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

// The day sections of one month file by day number, each the last section
// of its name, as a lookup by name would find it.
std::array<const TIniSection *, 32> DaySections(const TIniText &ini, int year, int month)
{
    std::array<const TIniSection *, 32> days{};
    const QByteArray prefix = QString::asprintf("%.4d-%.2d-", year, month).toLatin1();
    for (const TIniSection &section : ini.Sections()) {
        const QByteArray &name = section.Name;
        if (name.size() != prefix.size() + 2 || !name.startsWith(prefix))
            continue;
        const char tens = name[prefix.size()];
        const char units = name[prefix.size() + 1];
        if (tens < '0' || tens > '3' || units < '0' || units > '9')
            continue;
        days[(tens - '0') * 10 + (units - '0')] = &section;
    }
    return days;
}

bool IsSet(const TIniSection *section, QByteArrayView key)
{
    const TIniEntry *entry = section ? section->Find(key) : nullptr;
    return entry && entry->Value == "1";
}

TMarkCounts CountMonth(const QString &storageFolder, int year, int month)
{
    const TIniText ini = TIniText::FromFile(MonthFileNameIn(storageFolder, year, month));
    const std::array<const TIniSection *, 32> sections = DaySections(ini, year, month);
    const int days = DaysInMonth(month, year);
    const TDateTime first = EncodeDate(year, month, 1);
    TMarkCounts counts;
    for (int day = 1; day <= days; ++day) {
        const TIniSection *section = sections[day];
        const bool holiday = IsSet(section, "Holiday");
        const bool onWeekday = IsoDayOfWeek(first + day - 1) == ReportWeekday;
        const std::array<bool, 2> fields{IsSet(section, "Field1"), IsSet(section, "Field2")};
        for (int n = 0; n < 2; ++n) {
            if (fields[n])
                ++counts.Marked[n];
            if (holiday)
                ++(fields[n] ? counts.HolidayMarked : counts.HolidayUnmarked)[n];
            else if (onWeekday)
                ++(fields[n] ? counts.WeekdayMarked : counts.WeekdayUnmarked)[n];
        }
    }
    for (int n = 0; n < 2; ++n)
        counts.Unmarked[n] = days - counts.Marked[n];
    return counts;
}

// Right-aligned in width characters, cut to the first width.
QString Column(const QString &caption, int width)
{
    return caption.left(width).rightJustified(width, u' ');
}

QString Number(int value, int digits)
{
    return QString::number(value).rightJustified(digits, u'0');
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
            m_lines.append(label + Column(m_captions[n], width) + layout.BeforeFirst +
                           Number(marked[n], layout.Digits) + layout.BeforeSecond + Number(unmarked[n], layout.Digits));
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
    TMarkCounts yearCounts;
    TMarkCounts total;
    int year = FirstYear;
    int month = FirstMonth;
    // A month is reported once its first day is past.
    while (QDate(year, month, 1) < today) {
        const TMarkCounts counts = CountMonth(storageFolder, year, month);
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
