#include "calendar/store/monthupgrade.h"

#include "calendar/store/linetext.h"
#include "tools/clock.h"
#include "tools/textcodec.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

constexpr QByteArrayView CurrentVersion = "2";

// Positions of day, month and year in the locale's short format.
std::array<char, 3> fieldOrder(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    std::array<std::pair<qsizetype, char>, 3> fields{{
        {format.indexOf(u'd'), 'd'},
        {format.indexOf(u'M'), 'M'},
        {format.indexOf(u'y'), 'y'},
    }};
    for (auto &field : fields) {
        if (field.first < 0)
            field.first = format.size();
    }
    std::stable_sort(fields.begin(), fields.end());
    return {fields[0].second, fields[1].second, fields[2].second};
}

int fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    const int pivot = Clock::Today().year() - 50;
    int full = pivot / 100 * 100 + year;
    if (full < pivot)
        full += 100;
    return full;
}

QByteArray joinLines(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text.append(line).append("\r\n");
    return text;
}

QByteArray convertShortDateSections(QByteArrayView fileText, const QLocale &locale)
{
    QList<QByteArray> lines;
    for (const QByteArrayView line : SplitLines(UpToNul(WithoutUtf8Bom(fileText)))) {
        const QByteArrayView stripped = TrimBlanks(line);
        if (stripped.size() >= 2 && stripped.front() == '[' && stripped.back() == ']') {
            const QString name = DecodeWindows1252(TrimBlanks(stripped.sliced(1, stripped.size() - 2)));
            if (const std::optional<QDate> date = ParseShortDate(name, locale)) {
                lines.append('[' + date->toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + ']');
                continue;
            }
        }
        lines.append(line.toByteArray());
    }
    return joinLines(lines);
}

// Line by line: a file of the Windows version that was later edited in a
// UTF-8 editor holds both.
QByteArray recodeToUtf8(QByteArrayView fileText)
{
    QList<QByteArray> lines;
    for (const QByteArrayView line : SplitLines(UpToNul(WithoutUtf8Bom(fileText))))
        lines.append(IsValidUtf8(line) ? line.toByteArray() : DecodeWindows1252(line).toUtf8());
    return joinLines(lines);
}

} // namespace

std::optional<QDate> ParseShortDate(QStringView text, const QLocale &locale)
{
    QList<QStringView> numbers;
    qsizetype i = 0;
    const QStringView trimmed = TrimBlanks(text);
    while (i < trimmed.size()) {
        const qsizetype start = i;
        while (i < trimmed.size() && trimmed[i].isDigit())
            ++i;
        if (i > start) {
            numbers.append(trimmed.sliced(start, i - start));
            continue;
        }
        if (trimmed[i].isLetter())
            return std::nullopt;
        ++i;
    }
    if (numbers.size() != 3)
        return std::nullopt;
    const std::array<char, 3> order = fieldOrder(locale);
    int day = 0, month = 0, year = 0;
    for (int n = 0; n < 3; ++n) {
        if (numbers[n].size() > 4)
            return std::nullopt;
        const int value = numbers[n].toInt();
        switch (order[n]) {
        case 'd':
            day = value;
            break;
        case 'M':
            month = value;
            break;
        default:
            year = fullYear(value, numbers[n].size());
            break;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date;
}

bool IsEarlierMonthVersion(QByteArrayView version)
{
    return version.isEmpty() || version == "1";
}

TIniText UpgradeMonthText(QByteArrayView fileText, const QLocale &locale, bool &upgraded)
{
    TIniText ini = TIniText::FromBytes(fileText);
    const QByteArray version = ini.ReadValue(InfosSection, VersionKey);
    upgraded = IsEarlierMonthVersion(version);
    if (!upgraded)
        return ini;
    const QByteArray converted =
        version.isEmpty() ? convertShortDateSections(fileText, locale) : fileText.toByteArray();
    ini = TIniText::FromBytes(recodeToUtf8(converted));
    ini.WriteValue(InfosSection, VersionKey, CurrentVersion);
    return ini;
}
