// The module that holds what printing needs of Qt's print support, loaded
// by RunPrintPreview (printpreview.h) on the first print only.
#include "platform/desktop/printpreview.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT void DiarixRunPrintPreview(QWidget *parent, const QString &documentName,
                                                    const TPrintPages &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(documentName);
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter *target) { paint(*target); });
    preview.exec();
}
