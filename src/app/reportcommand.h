#pragma once

#include <QString>

// The Report command: counts the two field marks in the month files of the
// storage folder up to today, writes "Report.txt" there and opens it. The
// captions are the user's names of the fields. EFileError names a month
// file that cannot be read (no report is written then) or the report that
// cannot be written; EToolsError when the report cannot be opened.
void RunReportCommand(const QString &field1Caption, const QString &field2Caption);
