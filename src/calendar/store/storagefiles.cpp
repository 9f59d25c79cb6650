#include "calendar/store/storagefiles.h"

#include "calendar/store/linetext.h"
#include "platform/os/folderentries.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"
#include "tools/kvtools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// Where the system offers no unnamed temporary files, QSaveFile's
// temporary file is the target's name, a dot and six random ASCII letters.
constexpr qsizetype TemporarySuffixLength = 6;

bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

bool isAsciiLower(QChar character)
{
    return character >= u'a' && character <= u'z';
}

bool isAsciiUpper(QChar character)
{
    return character >= u'A' && character <= u'Z';
}

// A year of four digits or more, "-", a month from 01 to 12 and ".data".
bool isMonthFileName(QStringView name)
{
    constexpr QStringView Extension = u".data";
    if (!name.endsWith(Extension))
        return false;
    const QStringView stem = name.chopped(Extension.size());
    if (stem.size() < 7 || stem[stem.size() - 3] != u'-')
        return false;
    const QStringView year = stem.first(stem.size() - 3);
    const QStringView month = stem.last(2);
    return std::all_of(year.begin(), year.end(), isAsciiDigit) && isAsciiDigit(month[0]) && isAsciiDigit(month[1]) &&
           (month[0] == u'0' ? month[1] != u'0' : month[0] == u'1' && month[1] <= u'2');
}

bool isDiaryFileName(QStringView name)
{
    return name == StorageFile::Annual || name == StorageFile::Todo || name == StorageFile::Phone ||
           isMonthFileName(name);
}

bool isDataFileName(QStringView name)
{
    return isDiaryFileName(name) || name == StorageFile::Report;
}

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// Random letters mix the cases at random; a suffix in one case, or made of
// capitalised words ("BackUp", "myCopy"), is far more likely a name the user
// chose, so it is left alone at the price of keeping a leftover now and then.
bool isInOneCaseOrWords(QStringView letters)
{
    if (std::all_of(letters.begin(), letters.end(), isAsciiLower) ||
        std::all_of(letters.begin(), letters.end(), isAsciiUpper))
        return true;
    // Lower-case letters, then words of a capital and lower-case letters.
    qsizetype at = 0;
    while (at < letters.size() && isAsciiLower(letters[at]))
        ++at;
    if (at == letters.size())
        return false;
    while (at < letters.size()) {
        if (!isAsciiUpper(letters[at++]) || at == letters.size() || !isAsciiLower(letters[at]))
            return false;
        while (at < letters.size() && isAsciiLower(letters[at]))
            ++at;
    }
    return true;
}

bool isTemporaryName(QStringView name)
{
    if (name.size() < TemporarySuffixLength + 2 || name[name.size() - TemporarySuffixLength - 1] != u'.')
        return false;
    const QStringView suffix = name.last(TemporarySuffixLength);
    const auto isAsciiLetter = [](QChar character) {
        return isAsciiLower(character) || isAsciiUpper(character);
    };
    return std::all_of(suffix.begin(), suffix.end(), isAsciiLetter) &&
           isDataFileName(name.chopped(TemporarySuffixLength + 1)) && !isInOneCaseOrWords(suffix);
}

} // namespace

QString StorageFile::Month(int year, int month)
{
    // "%.4d-%.2d.data"
    constexpr QStringView Extension = u".data";
    std::array<char16_t, 32> name;
    char16_t *end = WriteZeroPadded(name.data(), year, 4);
    *end++ = u'-';
    end = WriteZeroPadded(end, month, 2);
    end = std::copy(Extension.utf16(), Extension.utf16() + Extension.size(), end);
    return QStringView(name.data(), end).toString();
}

bool IsStorageDataFile(const QString &path, const QString &storageFolder)
{
    const QString storage = canonicalFolder(storageFolder);
    const auto isDiaryFile = [&](const QFileInfo &file) {
        return isDiaryFileName(file.fileName()) && canonicalFolder(file.absolutePath()) == storage;
    };
    const QFileInfo file(path);
    const QString target = file.canonicalFilePath();
    return isDiaryFile(file) || (!target.isEmpty() && isDiaryFile(QFileInfo(target)));
}

QString KeepBackupCopy(const QString &path, const QByteArray &data)
{
    QString copy = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(copy) && ReadFileIfExists(copy) != data; ++n)
        copy = path + QStringLiteral(".bak%1").arg(n);
    if (!QFileInfo::exists(copy))
        WriteFileAtomically(copy, data, TFileAccess::OwnerOnly);
    return copy;
}

std::optional<QByteArray> ReadStorageFile(TDataFiles &files, const QString &path, QStringList *problems, qint64 limit)
{
    std::optional<QByteArray> data = files.Read(path, limit);
    if (!data || !HasTextAfterNul(*data))
        return data;
    const QString copy = KeepBackupCopy(path, *data);
    const QString problem =
        QStringLiteral("The file \"%1\" holds a NUL byte: the text after it is not shown. The whole file is kept "
                       "in \"%2\". The file itself keeps that text until you change what it holds here; from then "
                       "on it is only in \"%2\".")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy));
    if (problems)
        problems->append(problem);
    else
        qWarning("%s", qPrintable(problem));
    return data;
}

QStringList RemoveWriteLeftovers(const QString &storageFolder, const QDateTime &startedAt)
{
    QStringList removed;
    // Names first: nothing else in the folder is looked at, let alone
    // opened.
    const QDir folder(storageFolder);
    const QStringList names = FolderEntryNames(storageFolder).value_or(QStringList());
    for (const QString &name : names) {
        if (!isTemporaryName(name))
            continue;
        const QFileInfo file(folder.filePath(name));
        if (file.isSymLink() || !file.isFile() || file.lastModified() >= startedAt)
            continue;
        if (QFile::remove(file.filePath()))
            removed.append(name);
        else
            qWarning("Cannot remove the leftover \"%s\" of an interrupted write", qPrintable(file.filePath()));
    }
    return removed;
}
