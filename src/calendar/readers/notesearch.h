#pragma once

#include "calendar/readers/notesmatcher.h"
#include "tools/dates.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

enum class TSearchDirection
{
    Forward,
    Backward
};

// Finds the next day after selectedDate (or, backward, the last day before
// it) whose own notes contain text, compared in the locale's upper case, so
// that case and accented letters do not matter. The month files of
// storageFolder are read one month at a time as the store reads them
// ("DayData" of the day's section; annual notes, marks and holiday names do
// not count); a missing file is a month without notes. A forward search
// never moves into January 2100, a backward one never into January 1900,
// though the month it starts in is always searched. An empty text is never
// found. With accents ignored, "cafe" finds "café" (and "café" finds
// "cafe").
//
// betweenMonths runs before each month after the first, so that the caller
// can let pending window events run during a long search.
//
// The files are what is searched: a caller holding notes not yet written
// flushes them first. Raises EFileError naming the file when a month file
// exists but cannot be read.
std::optional<TDateTime> SearchNotes(const QString &storageFolder, const QString &text, TDateTime selectedDate,
                                     TSearchDirection direction, const std::function<void()> &betweenMonths = {},
                                     const QLocale &locale = QLocale::system(),
                                     TAccents accents = TAccents::Matter);

// A day whose notes hold the text, with the first line that holds it.
struct TFoundDay
{
    TDateTime Date = 0;
    TMatchedLine Match;
};

// Called between two months of a long search with how many of its months
// were read; returns false to stop the search there.
using TSearchProgress = std::function<bool(int monthsRead, int monthsInAll)>;

// Every day whose own notes hold text, newest first, compared and read as
// SearchNotes compares and reads them, over the months a search reaches:
// February 1900 to December 2099. Stopped by progress, it returns what it
// found until then. Raises EFileError naming the file when a month file
// exists but cannot be read.
std::vector<TFoundDay> FindAllNotes(const QString &storageFolder, const QString &text, TAccents accents,
                                    const TSearchProgress &progress = {}, const QLocale &locale = QLocale::system());
