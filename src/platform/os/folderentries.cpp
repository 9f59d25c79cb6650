#include "platform/os/folderentries.h"

#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#elif defined(Q_OS_WIN)
#include <QDir>
#include <windows.h>
#else
#include <QDirIterator>
#endif

#ifdef Q_OS_UNIX

std::optional<QStringList> FolderEntryNames(const QString &folder)
{
    DIR *const listing = opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return std::nullopt;
    QStringList names;
    for (;;) {
        // The end and a failure both give no entry; only a failure sets errno.
        errno = 0;
        const dirent *entry = readdir(listing);
        if (!entry)
            break;
        const QByteArrayView name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // Plain ASCII, as the month files are, reads the same in every
        // encoding of file names, and much sooner.
        const bool ascii = std::all_of(name.begin(), name.end(), [](char ch) { return (ch & 0x80) == 0; });
        names.append(ascii ? QString::fromLatin1(name) : QFile::decodeName(entry->d_name));
    }
    const bool complete = errno == 0;
    closedir(listing);
    if (!complete)
        return std::nullopt;
    return names;
}

#elif defined(Q_OS_WIN)

std::optional<QStringList> FolderEntryNames(const QString &folder)
{
    // The basic listing, fetched in large blocks: no short (8.3) names.
    const std::wstring pattern = (QDir::toNativeSeparators(folder) + QStringLiteral("\\*")).toStdWString();
    WIN32_FIND_DATAW entry{};
    const HANDLE listing =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::optional<QStringList>(QStringList()) : std::nullopt;
    QStringList names;
    do {
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name != u"." && name != u"..")
            names.append(name);
    } while (FindNextFileW(listing, &entry));
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(listing);
    if (!complete)
        return std::nullopt;
    return names;
}

#else

std::optional<QStringList> FolderEntryNames(const QString &folder)
{
    QStringList names;
    QDirIterator entries(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        names.append(entries.nextFileInfo().fileName());
    return names;
}

#endif
