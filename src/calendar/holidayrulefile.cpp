#include "calendar/holidayrulefile.h"

#include "tools/atomicfile.h"
#include "tools/textcodec.h"

QStringList ReadHolidayRuleFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = ReadFileIfExists(path);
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
