#include "tools/dates.h"

#include "tools/errors.h"
#include "tools/kvtools.h"

#include <array>
#include <cmath>

namespace {

// Julian day of 30 December 1899, day 0 of our count.
constexpr qint64 JulianDayOfDayZero = 2415019;

} // namespace

int DayNumber(TDateTime date)
{
    return static_cast<int>(std::trunc(date));
}

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (year < 1 || year > 9999 || !date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return FromQDate(date);
}

QDate ToQDate(TDateTime date)
{
    return QDate::fromJulianDay(JulianDayOfDayZero + DayNumber(date));
}

TDateTime FromQDate(const QDate &date)
{
    return static_cast<TDateTime>(date.toJulianDay() - JulianDayOfDayZero);
}

void DecodeDate(TDateTime date, int &year, int &month, int &day)
{
    ToQDate(date).getDate(&year, &month, &day);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year))
        return 29;
    return lengths[month - 1];
}

QString FormatIsoDate(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    std::array<char16_t, 16> text;
    char16_t *end = WriteZeroPadded(text.data(), y, 4);
    *end++ = u'-';
    end = WriteZeroPadded(end, m, 2);
    *end++ = u'-';
    end = WriteZeroPadded(end, d, 2);
    return QStringView(text.data(), end).toString();
}

QDate ParseIsoDay(const QString &text)
{
    static const QString format = QStringLiteral("yyyy-MM-dd");
    // The parser takes a sign or a fifth digit for the year.
    if (text.size() != format.size() || !text.front().isDigit())
        return {};
    return QDate::fromString(text, format);
}

QString ShortDateFormatWithFullYear(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString full;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u'y') {
            full += c;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format.at(end) == u'y')
            ++end;
        full += end - i >= 4 ? format.mid(i, end - i) : QStringLiteral("yyyy");
        i = end - 1;
    }
    return full;
}

QString FormatShortDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, ShortDateFormatWithFullYear(locale));
}

TDateTime IncDate(TDateTime date, int years, int months, int days)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    y += years + months / 12;
    m += months % 12;
    if (m <= 0) {
        m += 12;
        --y;
    } else if (m > 12) {
        m -= 12;
        ++y;
    }
    if (y < 1 || y > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    d = std::min(d, DaysInMonth(m, y));
    return EncodeDate(y, m, d) + days;
}

int IsoDayOfWeek(TDateTime date)
{
    return ToQDate(date).dayOfWeek();
}

int DayOfWeek(TDateTime date)
{
    return IsoDayOfWeek(date) % 7 + 1;
}

TDateTime FirstSundayOfMonth(int year, int month)
{
    return EncodeDate(year, month, 8 - IsoDayOfWeek(EncodeDate(year, month, 1)));
}

TDateTime NthWeekdayOfMonth(int year, int month, int weekday, int n)
{
    if (n == 0)
        n = 1;
    else if (n < 0 || n > 5)
        n = 5;
    const TDateTime first = EncodeDate(year, month, 1);
    const int day = (weekday - DayOfWeek(first) + 7) % 7 + 1;
    TDateTime result = EncodeDate(year, month, day) + 7 * (n - 1);
    int y, m, d;
    DecodeDate(result, y, m, d);
    if (m != month || y != year)
        result -= 7;
    return result;
}

bool SameDay(TDateTime a, TDateTime b)
{
    return DayNumber(a) == DayNumber(b);
}

bool DifferentDay(TDateTime a, TDateTime b)
{
    return !SameDay(a, b);
}

TDateTime NextDay(TDateTime date)
{
    return DayNumber(date) >= LastDayNumber ? date : date + 1;
}

int IsoWeekNumber(TDateTime date)
{
    return ToQDate(date).weekNumber();
}
