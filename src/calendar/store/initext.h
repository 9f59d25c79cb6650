#pragma once

#include "tools/datafile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One line inside a section: a key with its value, or, for a line that is
// no entry (a ";" comment, a line without "="), the line itself as it stood
// in the file, which is written back byte for byte but never found.
struct TIniEntry
{
    QByteArray Key;
    QByteArray Value;
    bool IsPair = true;
};

struct TIniSection
{
    QByteArray Name;
    QList<TIniEntry> Entries;

    // The last entry whose key matches, ignoring letter case.
    const TIniEntry *Find(QByteArrayView key) const;
};

// Receives the lines of an ini text that the layout keeps, in order, as
// views into the text: readers that need only a few values take them from
// here without building a TIniText.
class TIniVisitor
{
public:
    virtual ~TIniVisitor() = default;
    // Every section line opens a new section, even when its name occurred
    // before.
    virtual void Section(QByteArrayView name) = 0;
    // A line inside a section; a line that is no entry (a ";" comment, a
    // line without "=") comes whole and unstripped as the key, with isPair
    // false.
    virtual void Entry(QByteArrayView key, QByteArrayView value, bool isPair) = 0;
    // A line before the first section, unstripped, empty lines included.
    virtual void Preamble(QByteArrayView /*line*/) {}
};

// Reads an ini text line by line: blanks around section lines, names, keys
// and values stripped; empty lines inside sections dropped. A UTF-8 byte
// order mark at the start is no part of the first line, and a NUL ends the
// text.
void ReadIniText(QByteArrayView text, TIniVisitor &visitor);

// The sectioned key=value text of the month files and "Annual.data", kept
// as bytes so that the caller decides how values are decoded. Names and
// keys match without regard to letter case; when one occurs more than once,
// its last occurrence is the one read and updated.
class TIniText
{
public:
    TIniText() = default;
    // Read by ReadIniText.
    static TIniText FromBytes(QByteArrayView text);
    // An empty text when the file does not exist; EFileError when it cannot
    // be read.
    static TIniText FromFile(const QString &path);

    // Every line, the last included, ends with CR LF; each section is
    // followed by one empty line.
    QByteArray ToBytes() const;
    // Replaces the file as a whole (WriteFileAtomically); EFileError on
    // failure.
    void SaveToFile(const QString &path) const;
    // Replaces the data file as a whole through files, where a version that
    // another program changed is merged through merge (and kept beside the
    // file when the merge met conflicts). Returns whether the text now holds
    // such a merge, read back from what was written.
    bool SaveMerging(TDataFiles &files, const QString &path, const TDataMerge &merge);

    const QList<TIniSection> &Sections() const { return m_sections; }
    const TIniSection *FindSection(QByteArrayView name) const;
    QByteArray ReadValue(QByteArrayView section, QByteArrayView key, const QByteArray &defaultValue = {}) const;

    // Appends the section when it is absent, replaces the entry in place
    // when the key exists, and appends the entry to the section otherwise.
    // Line breaks and NUL bytes in the value would break the layout on the
    // next reading, so they do not reach the text. Returns whether the text
    // changed.
    bool WriteValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    // The lines before the first section, kept as they were.
    const QList<QByteArray> &Preamble() const { return m_preamble; }

private:
    QList<QByteArray> m_preamble;
    QList<TIniSection> m_sections;
};

// Names and keys compare like this: letters without regard to case, in
// UTF-8 (or Windows-1252 for bytes that are no UTF-8). Inline, since the
// readers compare every key of a file; names beyond ASCII are compared by
// SameIniNameBeyondAscii.
bool SameIniNameBeyondAscii(QByteArrayView a, QByteArrayView b);
inline bool SameIniName(QByteArrayView a, QByteArrayView b)
{
    // While both are ASCII, each byte is one character in either decoding,
    // so the first letter that differs, or an end of one of them, settles
    // the answer without decoding.
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch; };
    const qsizetype common = a.size() < b.size() ? a.size() : b.size();
    for (qsizetype i = 0; i < common; ++i) {
        if (static_cast<unsigned char>(a[i]) >= 0x80 || static_cast<unsigned char>(b[i]) >= 0x80)
            return SameIniNameBeyondAscii(a, b);
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return a.size() == b.size();
}
