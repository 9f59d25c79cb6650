// Feeds arbitrary bytes to the merges of the data files as three versions
// (base, ours, theirs, split at the first two 0xFF bytes): when only one
// side changed, the merge must give that side (or ours, where theirs is a
// damaged file), the month files and the annual notes byte for byte up to
// the NUL that ends every reading, the to-do and phone files line for line.

#include "calendar/store/inimerge.h"
#include "calendar/store/linemerge.h"
#include "calendar/store/linetext.h"

#include <cstdint>
#include <cstdlib>

namespace {

void requireSameLines(QByteArrayView merged, QByteArrayView expected)
{
    if (SplitLines(merged) != SplitLines(UpToNul(expected)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype first = bytes.indexOf('\xff');
    const qsizetype second = first < 0 ? -1 : bytes.indexOf('\xff', first + 1);
    if (second < 0)
        return 0;
    const QByteArrayView base = bytes.first(first);
    const QByteArrayView ours = bytes.sliced(first + 1, second - first - 1);
    const QByteArrayView theirs = bytes.sliced(second + 1);
    const QString name = QStringLiteral("2024-03-07 18:30");

    for (const auto merge : {MergeMonthText, MergeAnnualText}) {
        const TMergeOutcome onlyTheirs = merge(base, base, theirs, name);
        if (onlyTheirs.Text != (onlyTheirs.TheirsDamaged ? UpToNul(base) : UpToNul(theirs)))
            std::abort();
        if (merge(base, ours, ours, name).Text != UpToNul(ours))
            std::abort();
        const TMergeOutcome merged = merge(base, ours, theirs, name);
        if (merged.Text.contains('\0') || merged.TheirsCut != HasTextAfterNul(theirs))
            std::abort();
    }
    requireSameLines(MergeTextLines(base, base, theirs).Text, theirs);
    requireSameLines(MergeTextLines(base, ours, base).Text, ours);
    requireSameLines(MergeTextLines(base, ours, ours).Text, ours);
    return 0;
}
