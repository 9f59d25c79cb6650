#include "tools/datafile.h"

#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// What the program last read from or wrote to each data file (the base of
// the next merge), or nothing when there was no file. The program holds a
// handful of files of a few kilobytes each.
using TKnownContents = QHash<QString, std::optional<QByteArray>>;

TKnownContents &knownContents()
{
    static TKnownContents known;
    return known;
}

QString keyOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isKnown(const QString &key, const QByteArray &content)
{
    const TKnownContents &known = knownContents();
    const auto found = known.constFind(key);
    return found != known.cend() && *found == content;
}

QByteArray baseOf(const QString &key)
{
    return knownContents().value(key).value_or(QByteArray());
}

QString fileTimeOf(const QString &path)
{
    return QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Two conflicts of one file within a second get a number after the time.
QString freeConflictName(const QString &path)
{
    const QString stem =
        path + QStringLiteral(".conflict-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + u'-' + QString::number(n);
    return name;
}

QString keepAside(const QString &path, const QByteArray &content)
{
    const QString copy = freeConflictName(path);
    try {
        WriteFileAtomically(copy, content);
    } catch (const EFileError &error) {
        throw EFileError(QStringLiteral("The file \"%1\" was changed by another program, and that version could not "
                                        "be kept, so the file was not written. %2")
                             .arg(QDir::toNativeSeparators(path), error.message()));
    }
    return copy;
}

} // namespace

QString TFileConflict::Message() const
{
    const QString file = QDir::toNativeSeparators(FileName);
    const QString copy = QDir::toNativeSeparators(KeptAs);
    if (!Merged) {
        return QStringLiteral("The file \"%1\" was changed by another program. That version is kept as \"%2\"; the "
                              "file now holds this program's version. Nothing was merged.")
            .arg(file, copy);
    }
    QString text = QStringLiteral("The file \"%1\" was changed by another program, and its changes were merged in.")
                       .arg(file);
    if (!Conflicts.isEmpty()) {
        // Days are short; lines of a list may not be, nor few.
        constexpr qsizetype MostNamed = 10;
        constexpr qsizetype LongestName = 60;
        QStringList named;
        for (const QString &conflict : Conflicts.first(std::min(Conflicts.size(), MostNamed)))
            named.append(conflict.size() > LongestName ? conflict.first(LongestName) + u'\u2026' : conflict);
        if (Conflicts.size() > MostNamed)
            named.append(QStringLiteral("%1 more").arg(Conflicts.size() - MostNamed));
        text += QStringLiteral(" Changed on both sides, both versions kept: %1.").arg(named.join(QStringLiteral(", ")));
    }
    return text + QStringLiteral(" The other version is also kept as \"%1\".").arg(copy);
}

void TFileConflicts::Add(TFileConflict conflict)
{
    m_pending.append(std::move(conflict));
    emit Raised();
}

QList<TFileConflict> TFileConflicts::Take()
{
    return std::exchange(m_pending, {});
}

TFileConflicts &DataFileConflicts()
{
    static TFileConflicts conflicts;
    return conflicts;
}

std::optional<QByteArray> ReadDataFile(const QString &path, qint64 limit)
{
    std::optional<QByteArray> content = ReadFileIfExists(path, limit);
    knownContents().insert(keyOf(path), content);
    return content;
}

QByteArray WriteDataFile(const QString &path, const QByteArray &data, const TDataMerge &merge)
{
    const QString key = keyOf(path);
    // A folder in the way is WriteFileAtomically's error to name.
    const std::optional<QByteArray> onDisk = QFileInfo(path).isDir() ? std::nullopt : ReadFileIfExists(path);
    QByteArray written = data;
    if (onDisk && *onDisk != data && !isKnown(key, *onDisk)) {
        TMergeOutcome merged;
        if (merge) {
            merged = merge(baseOf(key), data, *onDisk, fileTimeOf(path));
            written = merged.Text;
        }
        // Without a base (the program never read the file) a merge is a
        // guess, so that version is kept too.
        if (!merge || merged.NeedsCopy() || !knownContents().contains(key)) {
            const QString copy = keepAside(path, *onDisk);
            DataFileConflicts().Add({path, copy, bool(merge), merged.Conflicts});
        }
        // Once kept, that version is known: should the write below fail,
        // the next attempt does not keep it a second time. A merge must meet
        // it again instead, or the next attempt would write over it.
        if (!merge)
            knownContents().insert(key, *onDisk);
    }
    if (onDisk != written)
        WriteFileAtomically(path, written);
    knownContents().insert(key, written);
    return written;
}

bool DataFileChangedOnDisk(const QString &path)
{
    const QString key = keyOf(path);
    const TKnownContents &known = knownContents();
    const auto found = known.constFind(key);
    return found != known.cend() && *found != ReadFileIfExists(path);
}

bool RemoveDataFileIfUnchanged(const QString &path)
{
    const QString key = keyOf(path);
    const std::optional<QByteArray> onDisk = ReadFileIfExists(path);
    if (!onDisk)
        return true;
    if (!isKnown(key, *onDisk))
        return false;
    QFile file(path);
    if (!file.remove())
        throw EFileError(QStringLiteral("The empty file \"%1\" could not be removed: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    knownContents().insert(key, std::nullopt);
    return true;
}
