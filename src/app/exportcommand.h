#pragma once

class QWidget;
class TDiary;
class TMonthLayout;

// The Export command: shows the export dialog, with the parent's font, and
// on OK writes the month of the layout (its notes as the diary holds them,
// saved or not, with holiday names when holidays are shown) in the chosen
// format, then opens the file. EFileError when the file cannot be written,
// EToolsError when it cannot be opened.
void RunExportCommand(QWidget *parent, const TDiary &diary, const TMonthLayout &month, bool holidays);
