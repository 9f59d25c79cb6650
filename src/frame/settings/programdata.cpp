#include "frame/settings/programdata.h"

#include "frame/settings/contexte.h"
#include "tools/kvtools.h"

#include <QDir>
#include <QFileInfo>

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

bool TProgramDataFolders::IsInstalled(TProgramData kind) const
{
    return !QFileInfo(BesideProgram(kind)).isDir() && QFileInfo(Installed(kind)).isDir();
}

QString TProgramDataFolders::Folder(TProgramData kind) const
{
    return IsInstalled(kind) ? Installed(kind) : BesideProgram(kind);
}

QString ProgramDataFolder(TProgramData kind)
{
    return TProgramDataFolders::Default().Folder(kind);
}
