#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

// The lines of a day's notes that a cell's note area shows: the notes' own
// lines, each wrapped at word boundaries (inside a word only when it alone
// is too wide), as many as fit the box. When some are left over, the last
// line shown ends with "…". A box lower than one line still shows the
// start of the first.
QStringList FittedNoteLines(const QString &notes, const QFont &font, QSize box);
