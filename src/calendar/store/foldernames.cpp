#include "calendar/store/foldernames.h"

#include "platform/os/folderentries.h"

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
    const std::optional<QStringList> entries = FolderEntryNames(folder);
    if (!entries)
        return;
    QSet<QString> names;
    names.reserve(entries->size());
    for (const QString &name : *entries)
        names.insert(name.toLower());
    m_names = std::move(names);
}
