#pragma once

#include "tools/byteblocks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Whether accented letters count as their bare letters ("cafe" finds
// "café"): then both texts are decomposed and their marks removed before
// they are compared.
enum class TAccents
{
    Matter,
    Ignored
};

// The line of a day's notes that holds the searched text, and where in it
// the text stands (in UTF-16 units of Line).
struct TMatchedLine
{
    QString Line;
    qsizetype MatchStart = 0;
    qsizetype MatchLength = 0;

    bool operator==(const TMatchedLine &) const = default;
};

// Whether a day's notes contain a text, both compared in the locale's upper
// case, so that letter case, accented letters included, does not matter.
// The notes come as the month file holds them ("DayData": UTF-8, lines
// joined by two backslashes) and are read exactly as the store shows them,
// so a text typed on one line never matches across a line break.
//
// A search reads every day of a century of notes, so the notes are never
// upper-cased as a whole: they are decoded and folded one character at a
// time, each through a table of the locale's own upper case of that
// character alone, and compared with the folded text as they go; plain
// ASCII that cannot start the text is skipped sixteen bytes at a time. That
// gives the locale's result wherever it maps characters one by one; any
// note holding something else takes the general way: Greek letters and
// combining marks, whose upper case may depend on their neighbours,
// characters whose upper case is more than one character, characters
// outside the basic plane, and notes that are no valid UTF-8 (which the
// store reads as Windows-1252).
class TNotesMatcher
{
public:
    TNotesMatcher(const QString &text, const QLocale &locale, TAccents accents = TAccents::Matter);

    // Whether the caller knows the notes to be valid UTF-8 (the whole month
    // file is), which spares checking the rest of them after a match.
    enum TEncoding
    {
        MaybeUtf8,
        KnownUtf8
    };

    // An empty text is found everywhere; a text that is nothing but marks
    // while accents are ignored is found nowhere.
    bool Matches(QByteArrayView dayData, TEncoding encoding = MaybeUtf8);

    // False when no part of a month file's text can hold the text, so that
    // none of its days needs to be read: every day's notes lie in the text
    // as they are compared, between its line breaks.
    bool MayBeIn(QByteArrayView fileText);

    // The first line of the notes that holds the text; nothing when the
    // notes do not hold it.
    std::optional<TMatchedLine> MatchedLine(QByteArrayView dayData, TEncoding encoding = MaybeUtf8);

    // The notes as they are compared (as the store shows them, in the
    // locale's upper case, without marks when accents are ignored), as
    // UTF-8; valid until the next call.
    QByteArrayView UpperCaseNotes(QByteArrayView dayData);

    // The characters a fold gives besides ordinary ones; no character folds
    // to these two (they are noncharacters, which fold the general way).
    static constexpr char16_t Dropped = 0xFFFE;    // a mark, when accents are ignored
    static constexpr char16_t NotOneByOne = 0xFFFF; // anything that takes the general way

private:
    class TCursor;
    struct TScanResult;

    TScanResult Scan(QByteArrayView dayData, TEncoding encoding);
    // The text folded as a whole: upper case in the locale, decomposed and
    // without marks first when accents are ignored.
    QString Fold(QStringView text) const;
    bool MatchesInGeneral(QByteArrayView dayData) const;
    std::optional<TMatchedLine> MatchedLineInGeneral(QByteArrayView dayData) const;
    TMatchedLine SpanIn(const QString &line) const;

    char16_t FoldOf(char16_t ch)
    {
        char16_t &folded = m_foldOf[ch];
        if (folded == 0)
            folded = LocaleFoldOf(ch);
        return folded;
    }
    char16_t LocaleFoldOf(char16_t ch) const;
    bool LearnLetterLead(unsigned char lead);

    QLocale m_locale;
    TAccents m_accents;
    QString m_wanted; // folded
    bool m_neverFound = false;
    bool m_runsOverLines = false; // the text holds a line break
    // The folded ASCII characters, and the (at most two) ASCII bytes that
    // fold to the text's first character, which stop the skip.
    std::array<char16_t, 0x80> m_asciiFold{};
    std::array<char, 2> m_asciiStarts{};
    bool m_skipsAscii = false;
    bool m_skipStopsAtJoints = false;
    // The lead bytes (at most two) whose letters of two bytes the skip
    // passes over, all but at most two of them unable to start the text or
    // to need the general way; learnt from the first letter of each lead
    // met, so that a search asks the locale about the letters of the leads
    // its notes use only.
    std::array<ByteBlocks::TLetterLead, 2> m_letterLeads{};
    int m_letterLeadCount = 0;
    std::array<bool, 0xE0 - 0xC2> m_leadLearnt{};
    std::vector<char16_t> m_foldOf; // by character, worked out when first met (0 until then)
    QByteArray m_folded;            // reused from day to day
};
