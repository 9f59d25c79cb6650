#pragma once

#include <QFont>
#include <QSizeF>
#include <QStringList>
#include <QStringView>

class QPaintDevice;

// The lines of a day's notes as they wrap at a width: the notes' own lines,
// each broken at word boundaries (inside a word only when it alone is too
// wide), without the blank lines at the end. The font is measured on the
// device (a printer's page), or on the screen without one.
QStringList WrappedNoteLines(QStringView notes, const QFont &font, qreal width, QPaintDevice *device = nullptr);

// The wrapped lines that a box shows, as many as fit. When some are left
// over, the last line shown ends with "…", and complete (when given) is
// set to false. A box lower than one line still shows the start of the
// first.
//
// Only what the box can show is laid out: the lines that fit, and after
// them just enough of the rest to know whether an ellipsis is needed and
// where it goes, so that a long note costs no more than a short one.
QStringList FittedNoteLines(QStringView notes, const QFont &font, QSizeF box, QPaintDevice *device = nullptr,
                            bool *complete = nullptr);
