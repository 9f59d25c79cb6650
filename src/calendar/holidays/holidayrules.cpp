#include "calendar/holidays/holidayrules.h"

#include "calendar/holidays/easter.h"
#include "tools/errors.h"

#include <limits>

namespace {

enum class TRuleForm
{
    Easter,
    Date,
    Add,
    IfEqual,
    Weekday,
    WeekdayBefore
};

struct TRuleKeyword
{
    QStringView Word; // upper case
    TRuleForm Form;
    int Weekday; // 1 = Sunday .. 7 = Saturday for the weekday forms
};

// Matched in this order; the first match decides.
constexpr TRuleKeyword RuleKeywords[] = {
    {u"EASTER", TRuleForm::Easter, 0},
    {u"PAQUES", TRuleForm::Easter, 0},
    {u"DATE", TRuleForm::Date, 0},
    {u"ADD", TRuleForm::Add, 0},
    {u"IFEQUAL", TRuleForm::IfEqual, 0},
    {u"SUNDAY", TRuleForm::Weekday, 1},
    {u"DIMANCHE", TRuleForm::Weekday, 1},
    {u"MONDAY", TRuleForm::Weekday, 2},
    {u"LUNDI", TRuleForm::Weekday, 2},
    {u"TUESDAY", TRuleForm::Weekday, 3},
    {u"MARDI", TRuleForm::Weekday, 3},
    {u"WEDNESDAY", TRuleForm::Weekday, 4},
    {u"MERCREDI", TRuleForm::Weekday, 4},
    {u"THURSDAY", TRuleForm::Weekday, 5},
    {u"JEUDI", TRuleForm::Weekday, 5},
    {u"FRIDAY", TRuleForm::Weekday, 6},
    {u"VENDREDI", TRuleForm::Weekday, 6},
    {u"SATURDAY", TRuleForm::Weekday, 7},
    {u"SAMEDI", TRuleForm::Weekday, 7},
    {u"SUNDAY<", TRuleForm::WeekdayBefore, 1},
    {u"DIMANCHE<", TRuleForm::WeekdayBefore, 1},
    {u"MONDAY<", TRuleForm::WeekdayBefore, 2},
    {u"LUNDI<", TRuleForm::WeekdayBefore, 2},
    {u"TUESDAY<", TRuleForm::WeekdayBefore, 3},
    {u"MARDI<", TRuleForm::WeekdayBefore, 3},
    {u"WEDNESDAY<", TRuleForm::WeekdayBefore, 4},
    {u"MERCREDI<", TRuleForm::WeekdayBefore, 4},
    {u"THURSDAY<", TRuleForm::WeekdayBefore, 5},
    {u"JEUDI<", TRuleForm::WeekdayBefore, 5},
    {u"FRIDAY<", TRuleForm::WeekdayBefore, 6},
    {u"VENDREDI<", TRuleForm::WeekdayBefore, 6},
    {u"SATURDAY<", TRuleForm::WeekdayBefore, 7},
    {u"SAMEDI<", TRuleForm::WeekdayBefore, 7},
};

// 1 January of the year 1, the first day a date can hold.
constexpr int FirstDayNumber = -693593;

bool isSpaceOrControl(QChar ch)
{
    return ch.unicode() <= u' ';
}

QStringView trimSpacesAndControls(QStringView text)
{
    while (!text.isEmpty() && isSpaceOrControl(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpaceOrControl(text.back()))
        text.chop(1);
    return text;
}

bool equalsAsciiUpper(QStringView text, QStringView upperWord)
{
    if (text.size() != upperWord.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        const char16_t upper = ch >= u'a' && ch <= u'z' ? char16_t(ch - (u'a' - u'A')) : ch;
        if (upper != upperWord[i].unicode())
            return false;
    }
    return true;
}

const TRuleKeyword *findKeyword(QStringView word)
{
    word = trimSpacesAndControls(word);
    for (const TRuleKeyword &keyword : RuleKeywords) {
        if (equalsAsciiUpper(word, keyword.Word))
            return &keyword;
    }
    return nullptr;
}

[[noreturn]] void failDateEncode()
{
    throw EConvertError(QStringLiteral("Invalid argument to date encode"));
}

TDateTime checkedDate(double day)
{
    if (day < FirstDayNumber || day > LastDayNumber)
        failDateEncode();
    return day;
}

// Index of the first "," at parenthesis depth 0 from `from` on, or -1. The
// depth is the caller's, so that successive scans over one text carry it.
qsizetype findTopLevelComma(QStringView text, qsizetype from, int &depth)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
        else if (ch == u',' && depth == 0)
            return i;
    }
    return -1;
}

struct TSplit
{
    QStringView Before;
    QStringView After;
};

TSplit splitAt(QStringView text, qsizetype comma)
{
    if (comma < 0)
        return {text, {}};
    return {text.first(comma), text.sliced(comma + 1)};
}

TSplit splitAtFirstComma(QStringView text)
{
    return splitAt(text, text.indexOf(u','));
}

// An expression: the keyword before its first "(", the arguments up to the
// last ")" of the rest (or its end).
struct TCall
{
    QStringView Word;
    QStringView Arguments;
    bool HasArguments = false;
};

TCall splitCall(QStringView expression)
{
    const qsizetype open = expression.indexOf(u'(');
    if (open < 0)
        return {expression, {}, false};
    QStringView arguments = expression.sliced(open + 1);
    const qsizetype close = arguments.lastIndexOf(u')');
    if (close >= 0)
        arguments = arguments.first(close);
    return {expression.first(open), arguments, true};
}

// The four parts of "ifequal": each split at the first top-level comma of
// what is left, the depth carried from one scan to the next. Missing parts
// are empty.
struct TIfEqualParts
{
    QStringView Parts[4];
    int Found = 1;
};

TIfEqualParts splitIfEqual(QStringView arguments)
{
    TIfEqualParts split;
    int parentheses = 0;
    qsizetype start = 0;
    int part = 0;
    for (; part < 3; ++part) {
        const qsizetype comma = findTopLevelComma(arguments, start, parentheses);
        if (comma < 0)
            break;
        split.Parts[part] = arguments.sliced(start, comma - start);
        start = comma + 1;
    }
    split.Parts[part] = arguments.sliced(start);
    split.Found = part + 1;
    return split;
}

// Whether a number is written so that it reads (a written 0 included).
bool IsRuleNumber(QStringView text)
{
    if (ReadRuleInteger(text) != 0)
        return true;
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] != u'0')
            return false;
    }
    return true;
}

// The faults a rule has whatever the year: what makes it give no day (or
// a day of 1900) by mistake.
class TRuleChecker
{
public:
    std::optional<QString> check(QStringView expression, int depth) const
    {
        if (depth > MaxRuleDepth)
            return QStringLiteral("nested too deeply");
        const TCall call = splitCall(expression);
        const TRuleKeyword *keyword = findKeyword(call.Word);
        if (!keyword) {
            // "none" is the written way to give no day.
            if (!call.HasArguments && equalsAsciiUpper(trimSpacesAndControls(call.Word), u"NONE"))
                return std::nullopt;
            return QStringLiteral("unknown keyword \"%1\"").arg(trimSpacesAndControls(call.Word));
        }
        switch (keyword->Form) {
        case TRuleForm::Easter:
            return std::nullopt;
        case TRuleForm::Date:
        case TRuleForm::Weekday:
        case TRuleForm::WeekdayBefore: {
            const TSplit numbers = splitAtFirstComma(call.Arguments);
            for (QStringView number : {numbers.Before, numbers.After}) {
                if (ReadRuleInteger(number) == 0)
                    return NotANumber(number);
            }
            return std::nullopt;
        }
        case TRuleForm::Add: {
            int parentheses = 0;
            const TSplit split = splitAt(call.Arguments, findTopLevelComma(call.Arguments, 0, parentheses));
            if (auto fault = check(split.Before, depth + 1))
                return fault;
            if (!IsRuleNumber(split.After))
                return NotANumber(split.After);
            return std::nullopt;
        }
        case TRuleForm::IfEqual: {
            const TIfEqualParts split = splitIfEqual(call.Arguments);
            if (split.Found < 4)
                return QStringLiteral("ifequal needs four parts, not %1").arg(split.Found);
            for (QStringView part : split.Parts) {
                if (auto fault = check(part, depth + 1))
                    return fault;
            }
            return std::nullopt;
        }
        }
        return std::nullopt;
    }

private:
    static QString NotANumber(QStringView text)
    {
        return QStringLiteral("\"%1\" is not a number above 0").arg(text);
    }
};

class TRuleEvaluator
{
public:
    explicit TRuleEvaluator(int year)
        : m_year(year)
    {}

    TDateTime evaluate(QStringView expression, int depth) const
    {
        if (depth > MaxRuleDepth)
            return NoDate;
        const TCall call = splitCall(expression);
        const TRuleKeyword *keyword = findKeyword(call.Word);
        if (!keyword)
            return NoDate;
        switch (keyword->Form) {
        case TRuleForm::Easter:
            return EasterSunday(m_year);
        case TRuleForm::Date:
            return date(splitAtFirstComma(call.Arguments));
        case TRuleForm::Add:
            return add(call.Arguments, depth);
        case TRuleForm::IfEqual:
            return ifEqual(call.Arguments, depth);
        case TRuleForm::Weekday:
            return weekday(splitAtFirstComma(call.Arguments), keyword->Weekday);
        case TRuleForm::WeekdayBefore:
            return weekdayBefore(splitAtFirstComma(call.Arguments), keyword->Weekday);
        }
        return NoDate;
    }

private:
    // The day of the year that the two numbers name; nothing when either is 0.
    std::optional<TDateTime> dayOfYear(TSplit arguments) const
    {
        const int month = ReadRuleInteger(arguments.Before);
        const int day = ReadRuleInteger(arguments.After);
        if (month == 0 || day == 0)
            return std::nullopt;
        return EncodeDate(m_year, month, day);
    }

    TDateTime date(TSplit arguments) const { return dayOfYear(arguments).value_or(NoDate); }

    TDateTime add(QStringView arguments, int depth) const
    {
        int parentheses = 0;
        const TSplit split = splitAt(arguments, findTopLevelComma(arguments, 0, parentheses));
        return checkedDate(evaluate(split.Before, depth + 1) + ReadRuleInteger(split.After));
    }

    TDateTime ifEqual(QStringView arguments, int depth) const
    {
        const TIfEqualParts parts = splitIfEqual(arguments);
        const TDateTime a = evaluate(parts.Parts[0], depth + 1);
        const TDateTime b = evaluate(parts.Parts[1], depth + 1);
        return evaluate(SameDay(a, b) ? parts.Parts[2] : parts.Parts[3], depth + 1);
    }

    TDateTime weekday(TSplit arguments, int weekday) const
    {
        const int month = ReadRuleInteger(arguments.Before);
        const int n = ReadRuleInteger(arguments.After);
        if (month == 0 || n == 0)
            return NoDate;
        return NthWeekdayOfMonth(m_year, month, weekday, n);
    }

    TDateTime weekdayBefore(TSplit arguments, int weekday) const
    {
        const std::optional<TDateTime> start = dayOfYear(arguments);
        if (!start)
            return NoDate;
        return checkedDate(*start - (DayOfWeek(*start) - weekday + 7) % 7);
    }

    int m_year;
};

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<THolidayRule> ParseHolidayRuleLine(QStringView line)
{
    const QStringView trimmed = trimSpacesAndControls(line);
    if (trimmed.isEmpty() || trimmed.front() == u';' || trimmed.front() == u'/')
        return std::nullopt;
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return THolidayRule{QString(), line.toString()};
    return THolidayRule{line.first(equals).toString(), line.sliced(equals + 1).toString()};
}

TDateTime EvaluateHolidayRule(QStringView expression, int year)
{
    return TRuleEvaluator(year).evaluate(expression, 1);
}

std::optional<QString> HolidayRuleFault(QStringView expression)
{
    return TRuleChecker().check(expression, 1);
}

int ReadRuleInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base)
            return 0;
        value = value * base + digit;
        if (value > qint64(1) << 31)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return int(value);
}
