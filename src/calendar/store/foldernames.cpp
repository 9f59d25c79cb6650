#include "calendar/store/foldernames.h"

#include <QDirIterator>
#include <QFileInfo>

TFolderNames::TFolderNames(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists()) {
        m_names.emplace();
        return;
    }
    if (!info.isDir() || !info.isReadable())
        return;
    QSet<QString> names;
    QDirIterator entries(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        names.insert(entries.nextFileInfo().fileName().toLower());
    m_names = std::move(names);
}
