#include "app/masterlist.h"

#include "app/exportdialog.h"
#include "app/mainwindow.h"
#include "app/parameters.h"
#include "frame/windows/aboutbox.h"
#include "frame/language/language.h"

void ExportMasterList(const QString &fileName)
{
    // The dialogs have no parent: a window lists the objects it holds, and
    // the dialogs, as the main window's children, would show twice.
    TfrmMainDiarix window;
    window.show();
    TFrmParameters parameters;
    parameters.show();
    TFrmExport exportDialog;
    exportDialog.show();
    TfrmBaseAboutBox about;
    about.show();
    GlobalLanguage->ExportCaptions(fileName);
}
