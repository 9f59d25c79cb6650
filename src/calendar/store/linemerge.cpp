#include "calendar/store/linemerge.h"

#include "calendar/store/linetext.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

using TLines = QList<QByteArrayView>;

// Beyond this many cells the table of common lines costs more than the
// merge is worth; the changed middle is then taken as one change.
constexpr qsizetype MaxTableCells = 4'000'000;

// For each line of a, the line of b it stays as, or -1: a longest run of
// lines the two have in common, in order.
std::vector<qsizetype> commonLines(const TLines &a, const TLines &b)
{
    std::vector<qsizetype> match(a.size(), -1);
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        match[head] = head;
        ++head;
    }
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        match[a.size() - 1 - tail] = b.size() - 1 - tail;
        ++tail;
    }
    const qsizetype n = a.size() - head - tail;
    const qsizetype m = b.size() - head - tail;
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > MaxTableCells)
        return match;
    // length[i][j]: the longest common run of a[head + i ..] and b[head + j ..].
    std::vector<int> length((n + 1) * (m + 1), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> int & { return length[i * (m + 1) + j]; };
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
    for (qsizetype i = 0, j = 0; i < n && j < m;) {
        if (a[head + i] == b[head + j]) {
            match[head + i] = head + j;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

TLines slice(const TLines &lines, qsizetype from, qsizetype to)
{
    return lines.mid(from, to - from);
}

bool endsWithBreak(QByteArrayView text)
{
    return text.endsWith('\n') || text.endsWith('\r');
}

} // namespace

TMergeOutcome MergeTextLines(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs)
{
    const TLines baseLines = SplitLines(UpToNul(base));
    const TLines ourLines = SplitLines(UpToNul(ours));
    const TLines theirLines = SplitLines(UpToNul(theirs));
    const std::vector<qsizetype> toOurs = commonLines(baseLines, ourLines);
    const std::vector<qsizetype> toTheirs = commonLines(baseLines, theirLines);

    TMergeOutcome outcome;
    outcome.TheirsCut = HasTextAfterNul(theirs);
    TLines merged;
    // The stretches between lines of the base that both sides kept.
    qsizetype b = 0, o = 0, t = 0;
    const auto mergeStretch = [&](qsizetype bEnd, qsizetype oEnd, qsizetype tEnd) {
        const TLines fromBase = slice(baseLines, b, bEnd);
        const TLines fromOurs = slice(ourLines, o, oEnd);
        const TLines fromTheirs = slice(theirLines, t, tEnd);
        if (fromOurs == fromBase || fromOurs == fromTheirs) {
            merged.append(fromTheirs);
        } else if (fromTheirs == fromBase) {
            merged.append(fromOurs);
        } else {
            // Lines added on both sides in one place are no conflict; lines
            // that both sides changed are.
            merged.append(fromOurs);
            for (const QByteArrayView line : fromTheirs) {
                if (fromOurs.contains(line))
                    continue;
                merged.append(line);
                if (!fromBase.isEmpty())
                    outcome.Conflicts.append(QString::fromUtf8(TrimBlanks(line)));
            }
        }
    };
    for (qsizetype i = 0; i < baseLines.size(); ++i) {
        if (toOurs[i] < 0 || toTheirs[i] < 0)
            continue;
        mergeStretch(i, toOurs[i], toTheirs[i]);
        merged.append(baseLines[i]);
        b = i + 1;
        o = toOurs[i] + 1;
        t = toTheirs[i] + 1;
    }
    mergeStretch(baseLines.size(), ourLines.size(), theirLines.size());

    const bool finalBreak = UpToNul(ours).isEmpty() ? endsWithBreak(UpToNul(theirs)) : endsWithBreak(UpToNul(ours));
    for (qsizetype i = 0; i < merged.size(); ++i) {
        outcome.Text.append(merged[i]);
        // An empty last line is there only through the break after it.
        if (i + 1 < merged.size() || finalBreak || merged[i].isEmpty())
            outcome.Text.append("\r\n");
    }
    return outcome;
}
