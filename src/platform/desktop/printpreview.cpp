#include "platform/desktop/printpreview.h"

#include "tools/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The name the module exports its preview under (printmodule.cpp).
constexpr const char *PreviewSymbol = "DiarixRunPrintPreview";

} // namespace

QStringList PrintModuleFolders()
{
    // Beside the program (the build folder, a portable copy), then where
    // the package installs it.
    return {QCoreApplication::applicationDirPath(), QStringLiteral(DIARIX_MODULE_FOLDER)};
}

QString PrintModulePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral(DIARIX_PRINT_MODULE_NAME));
}

TPrintPreviewFunction LoadPrintPreview(const QStringList &folders)
{
    QStringList failures;
    for (const QString &folder : folders) {
        const QString path = PrintModulePath(folder);
        if (!QFileInfo::exists(path)) {
            failures.append(QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(path)));
            continue;
        }
        // Loaded by its full path only, and kept loaded for the next print.
        QLibrary module(path);
        if (auto preview = reinterpret_cast<TPrintPreviewFunction>(module.resolve(PreviewSymbol)))
            return preview;
        failures.append(module.errorString());
    }
    throw EDiarixError(QStringLiteral("Printing needs the print module of Diarix, which could not be loaded.\n%1")
                           .arg(failures.join(u'\n')));
}

void RunPrintPreview(QWidget *parent, const QString &documentName, const TPrintPages &paint)
{
    static const TPrintPreviewFunction preview = LoadPrintPreview(PrintModuleFolders());
    preview(parent, documentName, paint);
}
