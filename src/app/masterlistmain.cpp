// Writes the English master list of the language files at build time:
// masterlist <file>.

#include "app/application.h"
#include "app/masterlist.h"
#include "frame/windows/frameunit.h"
#include "frame/language/language.h"
#include "tools/errors.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: masterlist <file>\n");
        return 2;
    }
    // Settings and the diary of this run only, in English whatever the
    // builder's locale, and no window on screen.
    QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    TDiarixApplication application(argc, argv);
    TFrameUnit frame;
    // A master list of an earlier build must not lend its texts to this one.
    GlobalLanguage->Folders = TLanguageFolders(home.filePath(QStringLiteral("Languages")), home.filePath(QStringLiteral("Languages")));
    try {
        ExportMasterList(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    } catch (const EDiarixError &error) {
        std::fprintf(stderr, "masterlist: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
