#include "frame/language/languagefolders.h"

#include "frame/settings/contexte.h"
#include "frame/settings/programdata.h"
#include "tools/kvtools.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>

namespace {

bool CanWriteInto(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.exists())
        return info.isDir() && info.isWritable();
    return QFileInfo(info.absolutePath()).isWritable();
}

QString PathIn(const QString &folder, const QString &language, const QString &file)
{
    const QString relative = language.isEmpty() ? file : language + u'/' + file;
    return QDir::toNativeSeparators(QDir(folder).filePath(relative));
}

void AppendSubfolders(const QString &folder, QStringList &names)
{
    const QStringList found = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : found) {
        if (!names.contains(name))
            names.append(name);
    }
}

} // namespace

TLanguageFolders::TLanguageFolders(QString shipped, QString writable)
    : m_shipped(ExcludeBackslash(QDir::toNativeSeparators(shipped)))
    , m_writable(ExcludeBackslash(QDir::toNativeSeparators(writable)))
{}

TLanguageFolders TLanguageFolders::Default()
{
    const TProgramDataFolders programData = TProgramDataFolders::Default();
    const QString shipped = programData.Folder(TProgramData::Languages);
    if (!programData.IsInstalled(TProgramData::Languages) && CanWriteInto(shipped))
        return {shipped, shipped};
    // The same private folder as the settings and the default storage
    // folder of an installed program.
    const QString appKey = GlobalContexte
                               ? GlobalContexte->GetAppKey()
                               : AppKeyFromName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    return {shipped, UserDataFolderFor(appKey) + QStringLiteral("/Languages")};
}

QStringList TLanguageFolders::LanguageNames() const
{
    QStringList names;
    AppendSubfolders(m_writable, names);
    if (m_shipped != m_writable)
        AppendSubfolders(m_shipped, names);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString TLanguageFolders::WritablePath(const QString &language, const QString &file) const
{
    return PathIn(m_writable, language, file);
}

QString TLanguageFolders::Find(const QString &language, const QString &file) const
{
    const QString writable = WritablePath(language, file);
    if (QFileInfo::exists(writable))
        return writable;
    const QString shipped = PathIn(m_shipped, language, file);
    return QFileInfo::exists(shipped) ? shipped : writable;
}

bool TLanguageFolders::HasFolder(const QString &language) const
{
    return QFileInfo(PathIn(m_writable, language, QString())).isDir() ||
           QFileInfo(PathIn(m_shipped, language, QString())).isDir();
}
