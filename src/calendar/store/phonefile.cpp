#include "calendar/store/phonefile.h"

#include "calendar/store/linemerge.h"
#include "calendar/store/linetext.h"
#include "calendar/store/storagefiles.h"
#include "tools/datafile.h"
#include "tools/textcodec.h"

#include <QCollator>
#include <QStringList>

#include <algorithm>

TPhoneEntry TPhoneEntry::FromLine(QStringView line)
{
    const qsizetype first = line.indexOf(u'|');
    if (first < 0)
        return {line.toString(), {}, {}};
    const qsizetype second = line.indexOf(u'|', first + 1);
    if (second < 0)
        return {line.first(first).toString(), line.sliced(first + 1).toString(), {}};
    return {line.first(first).toString(), line.sliced(first + 1, second - first - 1).toString(),
            line.sliced(second + 1).toString()};
}

QString TPhoneEntry::ToLine() const
{
    return Name + u'|' + Phone + u'|' + Other;
}

bool TPhoneEntry::IsBlank() const
{
    return TrimBlanks(Name).isEmpty() && TrimBlanks(Phone).isEmpty() && TrimBlanks(Other).isEmpty();
}

QList<TPhoneEntry> ParsePhoneText(QByteArrayView text, const QLocale &locale)
{
    QStringList lines = SplitLines(DecodeLocalText(UpToNul(text)));
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    QList<TPhoneEntry> entries;
    entries.reserve(lines.size());
    for (const QString &line : lines)
        entries.append(TPhoneEntry::FromLine(line));
    return entries;
}

QByteArray PhoneFileContent(const QList<TPhoneEntry> &entries)
{
    QString text;
    for (const TPhoneEntry &entry : entries) {
        if (!entry.IsBlank())
            text += entry.ToLine() + QStringLiteral("\r\n");
    }
    return EncodeLocalText(text);
}

QList<TPhoneEntry> LoadPhoneFile(TDataFiles &files, const QString &path, const QLocale &locale, QStringList *problems)
{
    const std::optional<QByteArray> data = ReadStorageFile(files, path, problems);
    return data ? ParsePhoneText(*data, locale) : QList<TPhoneEntry>();
}

std::optional<QList<TPhoneEntry>> SavePhoneFile(TDataFiles &files, const QString &path,
                                                const QList<TPhoneEntry> &entries, const QLocale &locale)
{
    const QByteArray ours = PhoneFileContent(entries);
    const QByteArray written = files.Write(path, ours, [](QByteArrayView base, QByteArrayView mine,
                                                           QByteArrayView theirs, const QString &) {
        return MergeTextLines(base, mine, theirs);
    });
    if (written == ours)
        return std::nullopt;
    return ParsePhoneText(written, locale);
}
