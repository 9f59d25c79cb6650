#include "calendar/store/inimerge.h"

#include "calendar/store/initext.h"
#include "calendar/store/linetext.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/monthupgrade.h"
#include "tools/textcodec.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <optional>

namespace {

enum class TValueKind
{
    Unknown,
    Notes,
    Mark
};

// What the merge knows of one file's layout.
struct TIniLayout
{
    TValueKind (*KindOf)(QByteArrayView section, QByteArrayView key);
    // Whether a conflict is named by its key (a day of the year) rather
    // than by its section (a day).
    bool NamedByKey;
    // A section that every file of the layout holds, once written by the
    // program; empty for none.
    QByteArrayView AlwaysThere;
};

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// "yyyy-mm-dd", the year of four digits or more.
bool isDaySection(QByteArrayView name)
{
    return name.size() >= 10 && isDigits(name.first(name.size() - 6)) && name[name.size() - 6] == '-' &&
           isDigits(name.sliced(name.size() - 5, 2)) && name[name.size() - 3] == '-' && isDigits(name.last(2));
}

TValueKind monthValueKind(QByteArrayView section, QByteArrayView key)
{
    if (!isDaySection(section))
        return TValueKind::Unknown;
    if (SameIniName(key, DayDataKey))
        return TValueKind::Notes;
    if (SameIniName(key, "Holiday") || SameIniName(key, "Field1") || SameIniName(key, "Field2"))
        return TValueKind::Mark;
    return TValueKind::Unknown;
}

TValueKind annualValueKind(QByteArrayView section, QByteArrayView key)
{
    const bool dayOfYear = key.size() == 5 && isDigits(key.first(2)) && key[2] == '-' && isDigits(key.last(2));
    return SameIniName(section, "Annual") && dayOfYear ? TValueKind::Notes : TValueKind::Unknown;
}

constexpr TIniLayout MonthLayout{monthValueKind, false, InfosSection};
constexpr TIniLayout AnnualLayout{annualValueKind, true, {}};

// Names and keys as one hash key that matches as SameIniName does.
QByteArray foldedName(QByteArrayView name)
{
    const bool ascii = std::all_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    return ascii ? name.toByteArray().toLower() : DecodeUtf8Or1252(name).toCaseFolded().toUtf8();
}

// A NUL never occurs in a name: it ends the text.
QByteArray pairKey(QByteArrayView section, QByteArrayView key)
{
    return foldedName(section) + '\0' + foldedName(key);
}

// A value the program knows, as a lookup of the text finds it: the last
// occurrence of its key in the last section of its name.
struct TKnownValue
{
    QByteArray Section;
    QByteArray Key;
    QByteArray Value;
    TValueKind Kind = TValueKind::Unknown;
};

struct TKnownValues
{
    QList<QByteArray> Order;
    QHash<QByteArray, TKnownValue> Values;
};

TKnownValues knownValuesOf(QByteArrayView text, const TIniLayout &layout)
{
    const TIniText ini = TIniText::FromBytes(text);
    TKnownValues known;
    for (const TIniSection &section : ini.Sections()) {
        if (ini.FindSection(section.Name) != &section)
            continue;
        for (const TIniEntry &entry : section.Entries) {
            if (!entry.IsPair || section.Find(entry.Key) != &entry)
                continue;
            const TValueKind kind = layout.KindOf(section.Name, entry.Key);
            if (kind == TValueKind::Unknown)
                continue;
            QByteArray key = pairKey(section.Name, entry.Key);
            known.Order.append(key);
            known.Values.insert(std::move(key), {section.Name, entry.Key, entry.Value, kind});
        }
    }
    return known;
}

// The text on disk line by line, with its line breaks, so that whatever the
// merge does not change is copied as it stands.
struct TRawLine
{
    QByteArrayView Content;
    QByteArrayView Break;
    qsizetype Section = -1;
};

struct TRawSection
{
    QByteArray Folded;
    // The last line that is the header or an entry of the section: new
    // entries go after it, before the empty lines that end the section.
    qsizetype LastLine = 0;
};

struct TRawText
{
    QByteArrayView Bom;
    QByteArrayView LineBreak = "\r\n";
    QList<TRawLine> Lines;
    QList<TRawSection> Sections;
    // Where a known value stands: its line.
    QHash<QByteArray, qsizetype> ValueLines;
};

TRawText rawTextOf(QByteArrayView text)
{
    TRawText raw;
    const QByteArrayView body = WithoutUtf8Bom(text);
    raw.Bom = text.first(text.size() - body.size());
    bool breakSeen = false;
    QHash<QByteArray, qsizetype> lastSection;
    ForEachLine(body, [&](QByteArrayView content) {
        const qsizetype end = content.data() - body.data() + content.size();
        qsizetype breakSize = 0;
        if (end < body.size())
            breakSize = body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n' ? 2 : 1;
        TRawLine line{content, body.sliced(end, breakSize), raw.Sections.size() - 1};
        if (!breakSeen && breakSize > 0) {
            raw.LineBreak = line.Break;
            breakSeen = true;
        }
        const QByteArrayView trimmed = TrimBlanks(content);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            QByteArray folded = foldedName(TrimBlanks(trimmed.sliced(1, trimmed.size() - 2)));
            lastSection.insert(folded, raw.Sections.size());
            raw.Sections.append({std::move(folded), raw.Lines.size()});
            line.Section = raw.Sections.size() - 1;
        } else if (line.Section >= 0 && !trimmed.isEmpty() && trimmed.front() != ';') {
            raw.Sections[line.Section].LastLine = raw.Lines.size();
        }
        raw.Lines.append(line);
    });
    // Only the last section of a name and the last occurrence of a key in it
    // are what a lookup finds.
    for (qsizetype i = 0; i < raw.Lines.size(); ++i) {
        const TRawLine &line = raw.Lines[i];
        if (line.Section < 0 || lastSection.value(raw.Sections[line.Section].Folded) != line.Section)
            continue;
        const QByteArrayView trimmed = TrimBlanks(line.Content);
        const qsizetype equals = trimmed.indexOf('=');
        if (trimmed.isEmpty() || trimmed.front() == ';' || trimmed.front() == '[' || equals < 0)
            continue;
        raw.ValueLines.insert(raw.Sections[line.Section].Folded + '\0' + foldedName(TrimBlanks(trimmed.first(equals))),
                              i);
    }
    return raw;
}

QByteArrayView rawValueOf(const TRawLine &line)
{
    const QByteArrayView trimmed = TrimBlanks(line.Content);
    return TrimBlanks(trimmed.sliced(trimmed.indexOf('=') + 1));
}

QByteArrayView rawKeyOf(const TRawLine &line)
{
    const QByteArrayView trimmed = TrimBlanks(line.Content);
    return TrimBlanks(trimmed.first(trimmed.indexOf('=')));
}

// The words of a note value, in order: its lines are joined by two
// backslashes, its words set apart by blanks.
QList<QByteArrayView> wordsOf(QByteArrayView value)
{
    QList<QByteArrayView> words;
    qsizetype start = 0;
    const auto cut = [&](qsizetype end) {
        if (end > start)
            words.append(value.sliced(start, end - start));
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char ch = value[i];
        if (ch == ' ' || ch == '\t' || ch == '\\') {
            cut(i);
            start = i + 1;
        }
    }
    cut(value.size());
    return words;
}

// Whether every word of part stands in whole, in the same order: taking
// whole then loses nothing that part holds.
bool keepsEveryWord(QByteArrayView whole, QByteArrayView part)
{
    const QList<QByteArrayView> wholeWords = wordsOf(whole);
    qsizetype at = 0;
    for (const QByteArrayView word : wordsOf(part)) {
        while (at < wholeWords.size() && wholeWords[at] != word)
            ++at;
        if (at == wholeWords.size())
            return false;
        ++at;
    }
    return true;
}

// Whether a line of a note is the separator of a conflict block.
bool isSeparatorLine(QByteArrayView line)
{
    static const QByteArray start = OtherCopySeparator(QString()).section(u',', 0, 0).toUtf8();
    return line.startsWith(start);
}

// The parts of a note that ours does not hold word for word: a note that
// holds both versions of earlier conflicts is parts set apart by separator
// lines. Two copies that both go on typing would otherwise nest each
// other's versions again at every save.
QByteArray partsNotKept(QByteArrayView theirs, QByteArrayView ours)
{
    QList<QByteArrayView> parts;
    QList<QByteArrayView> separators;
    qsizetype start = 0;
    qsizetype at = 0;
    while (at <= theirs.size()) {
        const qsizetype joint = theirs.indexOf("\\\\", at);
        const qsizetype end = joint < 0 ? theirs.size() : joint;
        const QByteArrayView line = theirs.sliced(at, end - at);
        if (isSeparatorLine(line)) {
            parts.append(theirs.sliced(start, std::max<qsizetype>(at - 2 - start, 0)));
            separators.append(line);
            start = end + 2;
        }
        if (joint < 0)
            break;
        at = joint + 2;
    }
    parts.append(start <= theirs.size() ? theirs.sliced(start) : QByteArrayView());
    QByteArray kept;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (keepsEveryWord(ours, parts[i]))
            continue;
        if (!kept.isEmpty())
            kept += "\\\\" + separators[i - 1].toByteArray() + "\\\\";
        kept += parts[i].toByteArray();
    }
    return kept;
}

// The value a merge settles on, or nothing to leave the disk side as it is.
struct TSettled
{
    std::optional<QByteArray> Value; // nothing: the key goes
    bool Conflict = false;
};

std::optional<TSettled> settle(TValueKind kind, const std::optional<QByteArray> &base,
                               const std::optional<QByteArray> &ours, const std::optional<QByteArray> &theirs,
                               const QByteArray &separator)
{
    const auto read = [kind](const std::optional<QByteArray> &value) {
        const QByteArray text = value.value_or(QByteArray());
        return kind == TValueKind::Mark ? QByteArray(text == "1" ? "1" : "") : text;
    };
    const QByteArray b = read(base);
    const QByteArray o = read(ours);
    const QByteArray t = read(theirs);
    if (o == t || o == b)
        return std::nullopt;
    if (t == b)
        return TSettled{ours, false};
    // Both changed the notes, each its own way (marks have two values only,
    // so one side of them always kept the base).
    if (o.isEmpty())
        return TSettled{theirs, true};
    if (t.isEmpty())
        return TSettled{ours, true};
    // One side holds every word of the other, in order (it went on from
    // the other's text, or the other is an older state of it), part by
    // part of earlier conflicts: it is kept, and nothing typed is lost.
    // Theirs first, so that two copies holding the same words settle on
    // one text instead of writing theirs in turn.
    if (partsNotKept(o, t).isEmpty())
        return std::nullopt;
    const QByteArray news = partsNotKept(t, o);
    if (news.isEmpty())
        return TSettled{ours, false};
    return TSettled{o + "\\\\" + separator + "\\\\" + news, true};
}

bool endsWithBreak(const QByteArray &text)
{
    return text.isEmpty() || text.endsWith('\n') || text.endsWith('\r');
}

// Sections are set apart by an empty line.
void startSection(QByteArray &text, QByteArrayView bom, QByteArrayView lineBreak)
{
    if (text.size() == bom.size())
        return;
    if (!endsWithBreak(text))
        text.append(lineBreak);
    if (!text.endsWith(lineBreak.toByteArray().repeated(2)))
        text.append(lineBreak);
}

bool holdsSection(QByteArrayView text, QByteArrayView name)
{
    return !name.isEmpty() && TIniText::FromBytes(text).FindSection(name) != nullptr;
}

// A file that another program emptied or cut short (a crash of an editor,
// a sync tool's partial copy, a truncation) is no edit: taken as one, it
// would delete the days it lost. The program writes whole files, each
// holding the layout's fixed section, so a version that lost all the base
// held, or that section, or whose bytes are the start of the base's, ending
// within a line, was damaged. (Whole days removed at the end read as an
// edit.)
bool isDamaged(QByteArrayView base, QByteArrayView theirsText, const TKnownValues &ourValues, const TIniLayout &layout)
{
    if (ourValues.Order.isEmpty() || TrimBlanks(WithoutUtf8Bom(base)).isEmpty())
        return false;
    if (TrimBlanks(WithoutUtf8Bom(theirsText)).isEmpty())
        return true;
    if (holdsSection(base, layout.AlwaysThere) && !holdsSection(theirsText, layout.AlwaysThere))
        return true;
    return theirsText.size() < base.size() && base.startsWith(theirsText) && !theirsText.endsWith('\n') &&
           !theirsText.endsWith('\r');
}

TMergeOutcome mergeIni(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs, const QString &theirsName,
                       const TIniLayout &layout)
{
    const TKnownValues baseValues = knownValuesOf(base, layout);
    const TKnownValues ourValues = knownValuesOf(ours, layout);
    const QByteArrayView theirsText = UpToNul(theirs);

    TMergeOutcome outcome;
    outcome.TheirsCut = HasTextAfterNul(theirs);
    // Ours is the program's own text, which holds no NUL.
    if (theirsText != UpToNul(ours) && isDamaged(base, theirsText, ourValues, layout)) {
        outcome.TheirsDamaged = true;
        outcome.Text = UpToNul(ours).toByteArray();
        return outcome;
    }
    const TRawText raw = rawTextOf(theirsText);
    const QByteArray separator = OtherCopySeparator(theirsName).toUtf8();
    QHash<qsizetype, QByteArray> replaced; // line: its new content, empty to drop it
    QHash<qsizetype, QList<QByteArray>> added; // section: entries after its last line
    QList<QByteArray> newSectionOrder;
    QHash<QByteArray, std::pair<QByteArray, QList<QByteArray>>> newSections;

    const auto settleKey = [&](const QByteArray &key, const TKnownValue &known) {
        const auto baseFound = baseValues.Values.constFind(key);
        const auto ourFound = ourValues.Values.constFind(key);
        const auto lineFound = raw.ValueLines.constFind(key);
        const std::optional<QByteArray> b =
            baseFound == baseValues.Values.cend() ? std::nullopt : std::optional(baseFound->Value);
        const std::optional<QByteArray> o =
            ourFound == ourValues.Values.cend() ? std::nullopt : std::optional(ourFound->Value);
        const std::optional<QByteArray> t = lineFound == raw.ValueLines.cend()
                                                ? std::nullopt
                                                : std::optional(rawValueOf(raw.Lines[*lineFound]).toByteArray());
        const std::optional<TSettled> settled = settle(known.Kind, b, o, t, separator);
        if (!settled)
            return;
        if (settled->Conflict) {
            const QString name = QString::fromUtf8(layout.NamedByKey ? known.Key : known.Section);
            if (!outcome.Conflicts.contains(name))
                outcome.Conflicts.append(name);
        }
        if (lineFound != raw.ValueLines.cend()) {
            replaced.insert(*lineFound, settled->Value ? rawKeyOf(raw.Lines[*lineFound]).toByteArray() + '=' +
                                                             *settled->Value
                                                       : QByteArray());
            return;
        }
        if (!settled->Value)
            return;
        const QByteArray entry = known.Key + '=' + *settled->Value;
        const QByteArray section = foldedName(known.Section);
        for (qsizetype s = raw.Sections.size() - 1; s >= 0; --s) {
            if (raw.Sections[s].Folded == section) {
                added[s].append(entry);
                return;
            }
        }
        auto &fresh = newSections[section];
        if (fresh.second.isEmpty()) {
            newSectionOrder.append(section);
            fresh.first = known.Section;
        }
        fresh.second.append(entry);
    };
    for (const QByteArray &key : ourValues.Order)
        settleKey(key, ourValues.Values[key]);
    for (const QByteArray &key : baseValues.Order) {
        if (!ourValues.Values.contains(key))
            settleKey(key, baseValues.Values[key]);
    }

    QByteArray &text = outcome.Text;
    text.reserve(theirsText.size() + ours.size() / 8);
    text.append(raw.Bom);
    const auto appendEntries = [&](const QList<QByteArray> &entries) {
        for (const QByteArray &entry : entries) {
            if (!endsWithBreak(text))
                text.append(raw.LineBreak);
            text.append(entry).append(raw.LineBreak);
        }
    };
    QHash<qsizetype, qsizetype> lastLineOf;
    for (auto it = added.cbegin(); it != added.cend(); ++it)
        lastLineOf.insert(raw.Sections[it.key()].LastLine, it.key());
    for (qsizetype i = 0; i < raw.Lines.size(); ++i) {
        const TRawLine &line = raw.Lines[i];
        const auto change = replaced.constFind(i);
        if (change == replaced.cend())
            text.append(line.Content).append(line.Break);
        else if (!change->isEmpty())
            text.append(*change).append(line.Break);
        const auto section = lastLineOf.constFind(i);
        if (section != lastLineOf.cend())
            appendEntries(added[*section]);
    }
    for (const QByteArray &section : newSectionOrder) {
        const auto &[name, entries] = newSections[section];
        startSection(text, raw.Bom, raw.LineBreak);
        text.append('[').append(name).append(']').append(raw.LineBreak);
        appendEntries(entries);
        text.append(raw.LineBreak);
    }
    return outcome;
}

} // namespace

QString OtherCopySeparator(const QString &theirsName)
{
    return QStringLiteral("\u2014\u2014 from the other copy, %1 \u2014\u2014").arg(theirsName);
}

TMergeOutcome MergeMonthText(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs,
                             const QString &theirsName)
{
    return mergeIni(base, ours, theirs, theirsName, MonthLayout);
}

TMergeOutcome MergeAnnualText(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs,
                              const QString &theirsName)
{
    return mergeIni(base, ours, theirs, theirsName, AnnualLayout);
}
