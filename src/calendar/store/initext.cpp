#include "calendar/store/initext.h"

#include "calendar/store/linetext.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"
#include "tools/textcodec.h"

#include <algorithm>

namespace {

template <typename Item, typename Match> qsizetype lastIndex(const QList<Item> &items, Match &&match)
{
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (match(items[i]))
            return i;
    }
    return -1;
}

// A value must stay on its own line: a break would start a new entry and a
// NUL would end the text of the whole file on the next reading.
QByteArray singleLine(QByteArrayView value)
{
    QByteArray line;
    line.reserve(value.size());
    for (const char ch : value) {
        if (ch == '\r' || ch == '\n')
            line.append(' ');
        else if (ch != '\0')
            line.append(ch);
    }
    return line;
}

} // namespace

bool SameIniNameBeyondAscii(QByteArrayView a, QByteArrayView b)
{
    return QString::compare(DecodeUtf8Or1252(a), DecodeUtf8Or1252(b), Qt::CaseInsensitive) == 0;
}

const TIniEntry *TIniSection::Find(QByteArrayView key) const
{
    const qsizetype i =
        lastIndex(Entries, [&](const TIniEntry &entry) { return entry.IsPair && SameIniName(entry.Key, key); });
    return i < 0 ? nullptr : &Entries[i];
}

void ReadIniText(QByteArrayView text, TIniVisitor &visitor)
{
    bool inSection = false;
    ForEachLine(UpToNul(WithoutUtf8Bom(text)), [&](QByteArrayView rawLine) {
        const QByteArrayView line = TrimBlanks(rawLine);
        const bool comment = !line.isEmpty() && line.front() == ';';
        if (!comment && line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = true;
            visitor.Section(TrimBlanks(line.sliced(1, line.size() - 2)));
            return;
        }
        if (!inSection) {
            visitor.Preamble(rawLine);
            return;
        }
        if (line.isEmpty())
            return;
        // Keys are short: a plain loop finds the "=" sooner than a call.
        const qsizetype equals = comment ? line.size() : std::find(line.begin(), line.end(), '=') - line.begin();
        if (equals == line.size())
            visitor.Entry(rawLine, {}, false);
        else
            visitor.Entry(TrimBlanks(line.first(equals)), TrimBlanks(line.sliced(equals + 1)), true);
    });
}

TIniText TIniText::FromBytes(QByteArrayView text)
{
    class TCollector final : public TIniVisitor
    {
    public:
        explicit TCollector(TIniText &ini)
            : m_ini(ini)
        {}
        void Section(QByteArrayView name) override { m_ini.m_sections.append({name.toByteArray(), {}}); }
        void Entry(QByteArrayView key, QByteArrayView value, bool isPair) override
        {
            m_ini.m_sections.last().Entries.append({key.toByteArray(), value.toByteArray(), isPair});
        }
        void Preamble(QByteArrayView line) override { m_ini.m_preamble.append(line.toByteArray()); }

    private:
        TIniText &m_ini;
    };

    TIniText ini;
    TCollector collector(ini);
    ReadIniText(text, collector);
    return ini;
}

TIniText TIniText::FromFile(const QString &path)
{
    const std::optional<QByteArray> data = ReadFileIfExists(path, MonthFileSizeLimit);
    return data ? FromBytes(*data) : TIniText();
}

QByteArray TIniText::ToBytes() const
{
    QByteArray text;
    for (const QByteArray &line : m_preamble)
        text.append(line).append("\r\n");
    for (const TIniSection &section : m_sections) {
        text.append('[').append(section.Name).append("]\r\n");
        for (const TIniEntry &entry : section.Entries) {
            if (entry.IsPair)
                text.append(entry.Key).append('=').append(entry.Value);
            else
                text.append(entry.Key);
            text.append("\r\n");
        }
        text.append("\r\n");
    }
    return text;
}

void TIniText::SaveToFile(const QString &path) const
{
    WriteFileAtomically(path, ToBytes());
}

bool TIniText::SaveMerging(TDataFiles &files, const QString &path, const TDataMerge &merge)
{
    const QByteArray ours = ToBytes();
    const QByteArray written = files.Write(path, ours, merge);
    if (written == ours)
        return false;
    *this = FromBytes(written);
    return true;
}

const TIniSection *TIniText::FindSection(QByteArrayView name) const
{
    const qsizetype i =
        lastIndex(m_sections, [&](const TIniSection &section) { return SameIniName(section.Name, name); });
    return i < 0 ? nullptr : &m_sections[i];
}

QByteArray TIniText::ReadValue(QByteArrayView section, QByteArrayView key, const QByteArray &defaultValue) const
{
    const TIniSection *found = FindSection(section);
    const TIniEntry *entry = found ? found->Find(key) : nullptr;
    return entry ? entry->Value : defaultValue;
}

bool TIniText::WriteValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    qsizetype s = lastIndex(m_sections, [&](const TIniSection &item) { return SameIniName(item.Name, section); });
    if (s < 0) {
        m_sections.append({section.toByteArray(), {}});
        s = m_sections.size() - 1;
    }
    QList<TIniEntry> &entries = m_sections[s].Entries;
    const qsizetype e =
        lastIndex(entries, [&](const TIniEntry &entry) { return entry.IsPair && SameIniName(entry.Key, key); });
    QByteArray line = singleLine(value);
    if (e < 0) {
        entries.append({key.toByteArray(), std::move(line), true});
        return true;
    }
    if (entries[e].Key == key && entries[e].Value == line)
        return false;
    entries[e].Key = key.toByteArray();
    entries[e].Value = std::move(line);
    return true;
}
