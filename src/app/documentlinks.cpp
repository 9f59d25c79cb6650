#include "app/mainwindow.h"

#include "tools/shell.h"

#include <QFileInfo>

void TfrmMainDiarix::OpenDocumentLink(int index)
{
    const QString &path = index == 1 ? Doc1Path : Doc2Path;
    // A document not chosen yet, or gone, is chosen in the parameters.
    if (!path.trimmed().isEmpty() && QFileInfo(path).isFile())
        OpenDocument(path);
    else
        cmParametersClick();
}
