#include "calendar/holidays/holidayrulefile.h"

#include "tools/atomicfile.h"
#include "tools/textcodec.h"

#include <QDir>
#include <QRegularExpression>

QStringList ReadHolidayRuleFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = ReadFileIfExists(path, TextFileSizeLimit);
    if (!bytes)
        return {};
    return SplitRuleFileLines(DecodeLocalText(*bytes));
}

QStringList SplitRuleFileLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

QLocale::Territory RuleFileCountry(const QString &ruleFile)
{
    static const QRegularExpression countryLine(QStringLiteral("^\\s*;\\s*Country:\\s*([A-Za-z]{2})\\s*$"));
    for (const QString &line : ReadHolidayRuleFile(ruleFile)) {
        const QRegularExpressionMatch match = countryLine.match(line);
        if (match.hasMatch())
            return QLocale::codeToTerritory(match.captured(1).toUpper());
    }
    return QLocale::AnyTerritory;
}

QString RuleFileOfCountry(QLocale::Territory country, const QString &folder)
{
    const QDir files(folder);
    for (const QString &file : files.entryList({QStringLiteral("*.fjf")}, QDir::Files, QDir::Name)) {
        const QString path = files.filePath(file);
        if (RuleFileCountry(path) == country)
            return QDir::toNativeSeparators(path);
    }
    return {};
}
