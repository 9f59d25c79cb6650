#pragma once

#include <QSet>
#include <QString>

#include <optional>

// The names in a storage folder, read once: a search or a report crosses
// hundreds of months, most of them without a file, and one look at the
// folder costs less than asking for each. Names are kept in lower case so
// that a file system that ignores case finds its files too. When the folder
// cannot be listed nothing is known, and every file is asked for.
class TFolderNames
{
public:
    explicit TFolderNames(const QString &folder);

    // False only when the folder is known not to hold a file of that name,
    // given in lower case.
    bool MayHold(const QString &name) const { return !m_names || m_names->contains(name); }

    // How many names the folder holds; 0 when they are not known.
    qsizetype Count() const { return m_names ? m_names->size() : 0; }

private:
    std::optional<QSet<QString>> m_names;
};
