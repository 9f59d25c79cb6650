#include "frame/settings/programdata.h"

#include "frame/settings/contexte.h"
#include "tools/kvtools.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

QString folderName(TProgramData kind)
{
    switch (kind) {
    case TProgramData::Languages:
        return QStringLiteral("Languages");
    case TProgramData::Holidays:
        return QStringLiteral("holidays");
    case TProgramData::Help:
        return QStringLiteral("help");
    }
    return {};
}

QString pathIn(const QString &folder, const QString &relative)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).filePath(relative)));
}

} // namespace

TProgramDataFolders::TProgramDataFolders(QString programFolder)
    : m_programFolder(std::move(programFolder))
{}

TProgramDataFolders TProgramDataFolders::Default()
{
    return TProgramDataFolders(GlobalContexte ? GlobalContexte->GetApplicationFolder() : GetAppFolder());
}

QString TProgramDataFolders::BesideProgram(TProgramData kind) const
{
    return pathIn(m_programFolder, folderName(kind));
}

QString TProgramDataFolders::Installed(TProgramData kind) const
{
    // The build's install layout, from the binaries' folder to the data
    // folder ("../share/diarix" by default).
    return pathIn(m_programFolder, QString::fromUtf8(DIARIX_DATA_FROM_BINARY) + u'/' + folderName(kind));
}

QString TProgramDataFolders::SharedByTheSystem(TProgramData kind) const
{
    // The data folders of the desktop (XDG_DATA_HOME, then XDG_DATA_DIRS),
    // where a distribution or another prefix may have put them.
    return QDir::toNativeSeparators(QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                           u"diarix/"_s + folderName(kind),
                                                           QStandardPaths::LocateDirectory));
}

bool TProgramDataFolders::IsInstalled(TProgramData kind) const
{
    return Folder(kind) != BesideProgram(kind);
}

QString TProgramDataFolders::Folder(TProgramData kind) const
{
    const QString beside = BesideProgram(kind);
    if (QFileInfo(beside).isDir())
        return beside;
    if (const QString installed = Installed(kind); QFileInfo(installed).isDir())
        return installed;
    if (const QString shared = SharedByTheSystem(kind); !shared.isEmpty())
        return shared;
    return beside;
}

QString ProgramDataFolder(TProgramData kind)
{
    return TProgramDataFolders::Default().Folder(kind);
}
