#include "app/exportcommand.h"

#include "app/exportdialog.h"
#include "calendar/store/diary.h"
#include "calendar/readers/monthexport.h"
#include "calendar/month/monthlayout.h"
#include "calendar/store/storagefiles.h"
#include "frame/settings/contexte.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"
#include "tools/shell.h"

#include "frame/windows/messages.h"

#include <QDir>
#include <QFileInfo>

void RunExportCommand(QWidget *parent, const TDiary &diary, const TMonthLayout &month, bool holidays)
{
    TFrmExport dialog(parent);
    if (parent)
        dialog.setFont(parent->font());
    if (dialog.exec() != QDialog::Accepted)
        return;

    const TExportFormat format = dialog.Format();
    const QString path = ExportFileName(format, dialog.Output(), diary.Folder(), GlobalContexte->GetApplicationName());
    if (IsStorageDataFile(path, diary.Folder()))
        throw EFileError(QStringLiteral("The export cannot go to \"%1\": it is one of the diary's own files. "
                                        "Choose another file name.")
                             .arg(QDir::toNativeSeparators(path)));
    if (QFileInfo::exists(path) &&
        !Messages::Confirm(
            QStringLiteral("The file \"%1\" exists already. Replace it?").arg(QDir::toNativeSeparators(path)), parent,
            dialog.windowTitle()))
        return;
    const QStringList lines = BuildExportLines(format, month, diary.Store(), holidays, QLocale::system());
    WriteFileAtomically(path, ExportFileContent(format, lines));
    OpenDocument(path);
}
