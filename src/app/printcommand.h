#pragma once

#include "calendar/month/calendarsettings.h"
#include "calendar/month/monthlayout.h"
#include "calendar/grid/monthprint.h"

#include <QString>

#include <array>

class QWidget;
class TDiary;

// A month of the diary ready for paper, as the calendar shows it with its
// settings (with holiday names when holidays are shown); the mark captions
// are the user's names of the holiday mark and the fields.
class TMonthPrintJob
{
public:
    TMonthPrintJob(const TDiary &diary, const TMonthLayout &month, bool holidays, const TCalendarSettings &settings,
                   std::array<QString, 3> markCaptions);

    // The Print command: the print preview with the desktop's printers,
    // landscape by default.
    void Print(QWidget *parent) const;
    // The Save as PDF command: asks for a file name ("<yyyy-mm>.pdf" in the
    // folder of the last PDF saved, else in the documents folder) in a
    // dialog of that title and writes the month there. EFileError when the
    // file cannot be written.
    void SaveAsPdf(QWidget *parent, const QString &title) const;

    QString DefaultPdfName() const;

private:
    TMonthPrintout Printout() const;
    TMonthPrintLook PaperLook() const;

    const TDiary &m_diary;
    TMonthLayout m_month;
    bool m_holidays;
    TCalendarSettings m_settings;
    std::array<QString, 3> m_markCaptions;
};
