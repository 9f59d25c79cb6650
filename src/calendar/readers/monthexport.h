#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

class TMonthIniFile;
class TMonthLayout;

// The export's formats, numbered as in the export dialog's list and the
// setting "ExportFormat".
enum class TExportFormat
{
    Html = 0,
    Csv = 1,
};

// A stored format number: 1 is CSV, anything else HTML, so that a value
// from elsewhere never leaves the export without a format.
TExportFormat ExportFormatFromIndex(int index);

// The file an export writes: output, taken from the storage folder when it
// is relative, or the program's name in the storage folder when output is
// empty; ".html" or ".csv" is added when the file name has no extension
// (any other extension stays).
QString ExportFileName(TExportFormat format, const QString &output, const QString &storageFolder,
                       const QString &applicationName);

// The lines of the export of one month as the calendar shows it.
// HTML: a page that repeats the grid, always 115 lines (head, heading row,
// six week rows, tail), in which every text is escaped so that a note
// shows as written and never as markup. A note's line breaks stay inside
// its line. CSV: one line per day, the short date and the day's notes,
// each in double quotes with inner quotes doubled.
// The locale names the month, the weekdays and writes the dates;
// showHolidays adds the holiday names to the day numbers.
QStringList BuildExportLines(TExportFormat format, const TMonthLayout &layout, const TMonthIniFile &store,
                             bool showHolidays, const QLocale &locale);

// The file's content: lines ended by CR LF, the last one too. The HTML page
// is UTF-8, which its head declares; the CSV list is in the locale's
// encoding, as spreadsheet programs on the same system expect.
QByteArray ExportFileContent(TExportFormat format, const QStringList &lines);
