#pragma once

#include "calendar/store/monthinifile.h"
#include "tools/byteblocks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>

#include <array>
#include <cstdint>

// The keys of the three marks of a day, matched as the store matches keys:
// letters in any case, and beyond ASCII as SameIniName compares them.
class TMarkKeys
{
public:
    enum TMark
    {
        Holiday,
        Field1,
        Field2,
        NoMark
    };

    TMarkKeys();

    // Whether a key that begins with this byte may name a mark: the other
    // lines of a day section (its notes) are passed over without reading
    // their key.
    bool MayStartMark(char first) const { return m_mayStart[static_cast<unsigned char>(first)]; }
    TMark MarkOf(QByteArrayView key) const;
    // The same for a key of up to eight ASCII bytes, given as one word
    // (its bytes as they lie in memory, zeros after them).
    TMark MarkOfWord(std::uint64_t key) const
    {
        const std::uint64_t lower = ByteBlocks::LowerAscii(key);
        for (int mark = 0; mark < Count; ++mark) {
            if (lower == m_words[mark])
                return static_cast<TMark>(mark);
        }
        return NoMark;
    }

private:
    static constexpr int Count = NoMark;

    std::array<QByteArray, Count> m_names;
    // The names in lower case, as eight bytes padded with zeros.
    std::array<std::uint64_t, Count> m_words{};
    std::array<bool, 256> m_mayStart{};
};

// The holiday and field marks of the days of one month file, read straight
// from the file's bytes by the rules of the store's ini text: blanks around
// lines, keys and values do not count, a mark is set when its value is "1",
// and the last section of a day's name and the last entry of a key in it
// are the ones read. The notes are not decoded, nor even their key read.
// A file of an earlier layout names its days differently: it is read as
// the store would convert it.
class TMonthMarks
{
public:
    TMonthMarks(int year, int month, const TMarkKeys &keys);

    void Read(QByteArrayView text, const QLocale &locale);

    // day 1 to the last of the month.
    bool IsSet(int day, TMarkKeys::TMark mark) const { return m_days[day][mark]; }

private:
    void ReadText(QByteArrayView text);
    void ReadSection(QByteArrayView line);
    // line holds no line break and starts with no blank; readable bytes
    // lie from its start on.
    void ReadEntry(QByteArrayView line, qsizetype readable);
    void ReadInfosEntry(QByteArrayView line);

    TMonthDaySections m_sections;
    const TMarkKeys &m_keys;
    std::array<std::array<bool, TMarkKeys::NoMark>, 32> m_days{};
    // The day of the section being read; 0 outside the days' sections.
    int m_day = 0;
    bool m_inInfos = false;
    // The file's "Version" in "Infos", while its text is read.
    QByteArrayView m_version;
};
