#pragma once

#include "tools/datafile.h"

#include <QByteArrayView>
#include <QString>

// Three-way merges of the ini texts of the month files and "Annual.data",
// value by value: base is what the program last read or wrote, ours what it
// writes now, theirs what another program (a sync tool bringing another
// machine's version) left on disk.
//
// A value changed on one side only takes that side; changed on both sides
// to the same text, it takes that text. A day's notes ("DayData") or
// annual lines changed on both sides to different texts keep both: our
// text, a separator line naming the other version, then theirs; the day
// goes to Conflicts. A mark reads only as set or not, so the side that
// changed it wins; should both have, the mark stays set. The result is
// theirs with our changes written into it: sections, keys, comments and
// lines that the program does not know stay from the disk side byte for
// byte, and so do its line breaks and byte order mark.

// A month file; Conflicts names the days ("yyyy-mm-dd").
TMergeOutcome MergeMonthText(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs,
                             const QString &theirsName);
// "Annual.data"; Conflicts names the days of the year ("mm-dd").
TMergeOutcome MergeAnnualText(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs,
                              const QString &theirsName);

// The line that stands between our text and theirs in a note that both
// sides changed.
QString OtherCopySeparator(const QString &theirsName);
