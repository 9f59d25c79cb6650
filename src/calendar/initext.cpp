#include "calendar/initext.h"

#include "calendar/linetext.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"
#include "tools/textcodec.h"

namespace {

char asciiLower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char ch : bytes) {
        if (static_cast<unsigned char>(ch) >= 0x80)
            return false;
    }
    return true;
}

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

bool SameIniName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() == b.size()) {
        bool same = true;
        for (qsizetype i = 0; i < a.size() && same; ++i)
            same = asciiLower(a[i]) == asciiLower(b[i]);
        if (same)
            return true;
    }
    if (isAscii(a) && isAscii(b))
        return false;
    return QString::compare(DecodeUtf8Or1252(a), DecodeUtf8Or1252(b), Qt::CaseInsensitive) == 0;
}

const TIniEntry *TIniSection::Find(QByteArrayView key) const
{
    const qsizetype i =
        lastIndex(Entries, [&](const TIniEntry &entry) { return entry.IsPair && SameIniName(entry.Key, key); });
    return i < 0 ? nullptr : &Entries[i];
}

TIniText TIniText::FromBytes(QByteArrayView text)
{
    TIniText ini;
    for (const QByteArrayView rawLine : SplitLines(UpToNul(WithoutUtf8Bom(text)))) {
        const QByteArrayView line = TrimBlanks(rawLine);
        if (line.isEmpty() || line.front() == ';')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            ini.m_sections.append({TrimBlanks(line.sliced(1, line.size() - 2)).toByteArray(), {}});
            continue;
        }
        if (ini.m_sections.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        TIniEntry entry;
        if (equals < 0) {
            entry.Key = line.toByteArray();
            entry.IsPair = false;
        } else {
            entry.Key = TrimBlanks(line.first(equals)).toByteArray();
            entry.Value = TrimBlanks(line.sliced(equals + 1)).toByteArray();
        }
        ini.m_sections.last().Entries.append(std::move(entry));
    }
    return ini;
}

TIniText TIniText::FromFile(const QString &path)
{
    const std::optional<QByteArray> data = ReadFileIfExists(path);
    return data ? FromBytes(*data) : TIniText();
}

QByteArray TIniText::ToBytes() const
{
    QByteArray text;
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
    WriteDataFile(path, ToBytes());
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

void TIniText::WriteValue(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    qsizetype s = lastIndex(m_sections, [&](const TIniSection &item) { return SameIniName(item.Name, section); });
    if (s < 0) {
        m_sections.append({section.toByteArray(), {}});
        s = m_sections.size() - 1;
    }
    QList<TIniEntry> &entries = m_sections[s].Entries;
    const qsizetype e =
        lastIndex(entries, [&](const TIniEntry &entry) { return entry.IsPair && SameIniName(entry.Key, key); });
    if (e >= 0) {
        entries[e].Key = key.toByteArray();
        entries[e].Value = singleLine(value);
    } else {
        entries.append({key.toByteArray(), singleLine(value), true});
    }
}
