#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QWidget;

// Paints the pages of a document onto a printer's device.
using TPrintPages = std::function<void(QPagedPaintDevice &)>;

// The print preview with the desktop's printers, landscape by default, of a
// document of that name. Qt's print support is loaded only here, from a
// module built beside the program (installed in the program's library
// folder), so that a start loads none of it. EDiarixError naming the module
// when it cannot be loaded.
void RunPrintPreview(QWidget *parent, const QString &documentName, const TPrintPages &paint);

// The folders where the module is looked for, in this order.
QStringList PrintModuleFolders();
// The file name of the module in a folder.
QString PrintModulePath(const QString &folder);

using TPrintPreviewFunction = void (*)(QWidget *, const QString &, const TPrintPages &);
// The preview function of the first module found in the folders, loaded
// once; EDiarixError naming each file tried and why it failed.
TPrintPreviewFunction LoadPrintPreview(const QStringList &folders);
