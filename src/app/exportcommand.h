#pragma once

class QWidget;
class TkvCalendar;

// The Export command: shows the export dialog, with the parent's font, and
// on OK writes the month the calendar shows (its notes as it holds them,
// saved or not) in the chosen format, then opens the file. EFileError when
// the file cannot be written, EToolsError when it cannot be opened.
void RunExportCommand(QWidget *parent, const TkvCalendar &calendar);
