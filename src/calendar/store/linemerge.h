#pragma once

#include "tools/datafile.h"

#include <QByteArrayView>

// A three-way merge of a text line by line, for "ToDo.data" and
// "Phone.data": base is what the program last read or wrote, ours what it
// writes now, theirs what another program left on disk. Lines added on
// either side are kept; a line removed on one side and left as it was on
// the other goes; lines added in one place on both sides come ours first,
// then those of theirs that ours lacks; where both sides changed the same
// lines, each its own way, the same, and the lines of theirs go to
// Conflicts. Lines end with CR LF; the text ends with
// a line break when ours does (or, ours being empty, theirs does).
TMergeOutcome MergeTextLines(QByteArrayView base, QByteArrayView ours, QByteArrayView theirs);
