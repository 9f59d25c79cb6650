#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>

#include <array>
#include <vector>

// Whether a day's notes contain a text, both compared in the locale's upper
// case, so that letter case, accented letters included, does not matter.
// The notes come as the month file holds them ("DayData": UTF-8, lines
// joined by two backslashes) and are read exactly as the store shows them,
// so a text typed on one line never matches across a line break.
//
// A search reads every day of a century of notes, so decoding, joining the
// lines and upper-casing are done in one pass, each character through a
// table of the locale's own upper case of that character alone. That gives
// the locale's text wherever it maps characters one by one; anything else
// takes the general way: Greek letters and combining marks, whose upper
// case may depend on their neighbours, characters whose upper case is more
// than one character, characters outside the basic plane, and notes that
// are no valid UTF-8 (which the store reads as Windows-1252).
class TNotesMatcher
{
public:
    TNotesMatcher(const QString &text, const QLocale &locale);

    // An empty text is found everywhere.
    bool Matches(QByteArrayView dayData);

    // The notes as the store shows them, in the locale's upper case, as
    // UTF-8; valid until the next call.
    QByteArrayView UpperCaseNotes(QByteArrayView dayData);

private:
    bool UpperInOnePass(QByteArrayView dayData);
    char16_t UpperOf(char16_t ch)
    {
        char16_t &upper = m_upperOf[ch];
        if (upper == 0)
            upper = LocaleUpperOf(ch);
        return upper;
    }
    char16_t LocaleUpperOf(char16_t ch) const;

    QLocale m_locale;
    // The upper-case text in UTF-8, where a match is a match of the text:
    // UTF-8 never matches inside a character.
    QByteArray m_wanted;
    bool m_neverFound = false;
    // The locale's upper case of each ASCII character, where every one is
    // ASCII again (not so in Turkish); lets plain text go eight bytes at a
    // time.
    std::array<char, 0x80> m_asciiUpper{};
    bool m_asciiStaysAscii = true;
    // Only a..z change, as in most languages: then eight bytes are
    // upper-cased with a few operations.
    bool m_plainAsciiUpper = false;
    std::vector<char16_t> m_upperOf; // by character, worked out when first met (0 until then)
    QByteArray m_upper;              // reused from day to day
};
