#pragma once

#include <QString>

class TDiary;

// The Report command: counts the two field marks in the month files of the
// diary's storage folder up to today, writes "Report.txt" there and opens
// it. The captions are the user's names of the fields. EFileError names a
// month file that cannot be read (no report is written then) or the report
// that cannot be written; EToolsError when the report cannot be opened.
void RunReportCommand(const TDiary &diary, const QString &field1Caption, const QString &field2Caption);
