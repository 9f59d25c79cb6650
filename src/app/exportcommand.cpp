#include "app/exportcommand.h"

#include "app/exportdialog.h"
#include "calendar/kvcalendar.h"
#include "calendar/monthexport.h"
#include "frame/contexte.h"
#include "tools/atomicfile.h"
#include "tools/shell.h"

void RunExportCommand(QWidget *parent, const TkvCalendar &calendar)
{
    TFrmExport dialog(parent);
    if (parent)
        dialog.setFont(parent->font());
    if (dialog.exec() != QDialog::Accepted)
        return;

    const TExportFormat format = dialog.Format();
    const QString path = ExportFileName(format, dialog.Output(), GlobalContexte->GetDocumentPath(),
                                        GlobalContexte->GetApplicationName());
    const TMonthLayout layout(calendar.Year(), calendar.Month(), calendar.StartOfWeek());
    const QStringList lines =
        BuildExportLines(format, layout, calendar.MonthData(), calendar.JoursFeries, QLocale::system());
    WriteFileAtomically(path, ExportFileContent(format, lines));
    OpenDocument(path);
}
