#include "app/exportcommand.h"

#include "app/exportdialog.h"
#include "calendar/diary.h"
#include "calendar/monthexport.h"
#include "calendar/monthlayout.h"
#include "frame/contexte.h"
#include "tools/atomicfile.h"
#include "tools/shell.h"

void RunExportCommand(QWidget *parent, const TDiary &diary, const TMonthLayout &month, bool holidays)
{
    TFrmExport dialog(parent);
    if (parent)
        dialog.setFont(parent->font());
    if (dialog.exec() != QDialog::Accepted)
        return;

    const TExportFormat format = dialog.Format();
    const QString path = ExportFileName(format, dialog.Output(), diary.Folder(), GlobalContexte->GetApplicationName());
    const QStringList lines = BuildExportLines(format, month, diary.Store(), holidays, QLocale::system());
    WriteFileAtomically(path, ExportFileContent(format, lines));
    OpenDocument(path);
}
