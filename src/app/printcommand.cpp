#include "app/printcommand.h"

#include "calendar/store/diary.h"
#include "calendar/month/monthcells.h"
#include "calendar/store/monthinifile.h"
#include "controls/colors.h"
#include "frame/settings/contexte.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/printpreview.h"
#include "tools/atomicfile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyle>

namespace {

// The folder of the last PDF saved, in "Initial".
const QString PdfFolderKey = QStringLiteral("PdfFolder");

// Where the PDF dialog starts: the folder of the last PDF saved, else the
// documents folder, else the home folder. A dialog given a folder that does
// not exist opens in the folder the program was started from.
QString PdfFolder()
{
    const QString folders[] = {GlobalContexte->ReadInitialString(PdfFolderKey),
                               QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
    for (const QString &folder : folders) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace

TMonthPrintJob::TMonthPrintJob(const TDiary &diary, const TMonthLayout &month, bool holidays,
                               const TCalendarSettings &settings, std::array<QString, 3> markCaptions)
    : m_diary(diary)
    , m_month(month)
    , m_holidays(holidays)
    , m_settings(settings)
    , m_markCaptions(std::move(markCaptions))
{}

TMonthPrintout TMonthPrintJob::Printout() const
{
    const TMonthCells cells(m_month, m_diary.Store(), m_holidays);
    return BuildMonthPrintout(cells, m_diary.Store(), m_settings.ColorChange);
}

TMonthPrintLook TMonthPrintJob::PaperLook() const
{
    // Paper is white whatever the desktop's theme: system colours resolve
    // against the style's light standard palette.
    const QPalette paper = QApplication::style()->standardPalette();
    return {ToQColor(m_settings.Color1, paper),
            ToQColor(m_settings.Color2, paper),
            {ToQColor(m_settings.ColorHoliday, paper), ToQColor(m_settings.ColorField1, paper),
             ToQColor(m_settings.ColorField2, paper)},
            m_markCaptions};
}

void TMonthPrintJob::Print(QWidget *parent) const
{
    const TMonthPrintout printout = Printout();
    const TMonthPrintLook look = PaperLook();
    RunPrintPreview(parent, printout.Title,
                    [&](QPagedPaintDevice &printer) { TMonthPrintPainter(printout, look).Paint(printer); });
}

QString TMonthPrintJob::DefaultPdfName() const
{
    return QDir(PdfFolder()).filePath(QStringLiteral("%1-%2.pdf")
                                     .arg(m_month.Year(), 4, 10, QLatin1Char('0'))
                                     .arg(m_month.Month(), 2, 10, QLatin1Char('0')));
}

void TMonthPrintJob::SaveAsPdf(QWidget *parent, const QString &title) const
{
    const std::optional<QString> path =
        Dialogs::ChooseSaveFile(parent, title, DefaultPdfName(), QStringLiteral("PDF (*.pdf)"));
    if (!path)
        return;
    WriteFileAtomically(*path, MonthPdf(Printout(), PaperLook()));
    GlobalContexte->WriteInitialString(PdfFolderKey, QDir::toNativeSeparators(QFileInfo(*path).absolutePath()));
}
