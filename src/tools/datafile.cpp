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

// Versions kept of each file: those of the last few sync delays and one
// before them, enough for a sync tool to bring another computer's version,
// and at most this many or this much of a large month.
constexpr int DelaysKept = 4;
constexpr qsizetype MostVersions = 256;
constexpr qsizetype MostVersionBytes = qsizetype(32) << 20;

QString keyOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

qint64 fileTimeOf(const QString &path)
{
    return QFileInfo(path).lastModified().toMSecsSinceEpoch();
}

QString shownFileTimeOf(const QString &path)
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
        WriteFileAtomically(copy, content, TFileAccess::OwnerOnly);
    } catch (const EFileError &error) {
        throw EFileError(QStringLiteral("The file \"%1\" was changed by another program, and that version could not "
                                        "be kept, so the file was not written. %2")
                             .arg(QDir::toNativeSeparators(path), error.message()));
    }
    return copy;
}

// A data file lies in the storage folder; a link that leads out of it
// would have the program write, or copy into the folder, a file that is
// not the diary's.
void refuseLinkOutOfFolder(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isSymLink())
        return;
    const QString target = file.canonicalFilePath();
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (!target.isEmpty() && QFileInfo(target).absolutePath() == folder)
        return;
    throw EFileError(QStringLiteral("The file \"%1\" is a link to \"%2\", outside the storage folder: the diary "
                                    "neither reads nor writes it. Put the file itself in the folder.")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(file.symLinkTarget())));
}

QString namedConflicts(const QStringList &conflicts)
{
    // Days are short; lines of a list may not be, nor few.
    constexpr qsizetype MostNamed = 10;
    constexpr qsizetype LongestName = 60;
    QStringList named;
    for (const QString &conflict : conflicts.first(std::min(conflicts.size(), MostNamed)))
        named.append(conflict.size() > LongestName ? conflict.first(LongestName) + u'\u2026' : conflict);
    if (conflicts.size() > MostNamed)
        named.append(QStringLiteral("%1 more").arg(conflicts.size() - MostNamed));
    return named.join(QStringLiteral(", "));
}

} // namespace

QString TFileConflict::Message() const
{
    const QString file = QDir::toNativeSeparators(FileName);
    const QString copy = QDir::toNativeSeparators(KeptAs);
    if (Damaged) {
        return QStringLiteral("The file \"%1\" was emptied or cut short by another program. It holds this program's "
                              "version again; what was found is kept as \"%2\".")
            .arg(file, copy);
    }
    if (!Merged) {
        return QStringLiteral("The file \"%1\" was changed by another program. That version is kept as \"%2\"; the "
                              "file now holds this program's version. Nothing was merged.")
            .arg(file, copy);
    }
    QString text = QStringLiteral("The file \"%1\" was changed by another program, and its changes were merged in.")
                       .arg(file);
    if (!Conflicts.isEmpty())
        text += QStringLiteral(" Changed on both sides, both versions kept: %1.").arg(namedConflicts(Conflicts));
    return text + QStringLiteral(" The other version is also kept as \"%1\".").arg(copy);
}

QString TFileConflict::Summary() const
{
    const QString file = QFileInfo(FileName).fileName();
    const QString copy = QFileInfo(KeptAs).fileName();
    if (Damaged)
        return QStringLiteral("%1 was found emptied or cut: written again, what was found kept as %2").arg(file, copy);
    if (!Conflicts.isEmpty())
        return QStringLiteral("%1: both versions kept of %2; the other copy is %3")
            .arg(file, namedConflicts(Conflicts), copy);
    return QStringLiteral("%1 was changed by another program; its version is kept as %2").arg(file, copy);
}

std::optional<QByteArray> TDataFiles::Read(const QString &path, qint64 limit)
{
    refuseLinkOutOfFolder(path);
    std::optional<QByteArray> content = ReadFileIfExists(path, limit);
    Remember(keyOf(path), content, content ? fileTimeOf(path) : 0);
    return content;
}

QByteArray TDataFiles::Write(const QString &path, const QByteArray &data, const TDataMerge &merge)
{
    refuseLinkOutOfFolder(path);
    const QString key = keyOf(path);
    // A folder in the way is WriteFileAtomically's error to name.
    const std::optional<QByteArray> onDisk = QFileInfo(path).isDir() ? std::nullopt : ReadFileIfExists(path);
    const TVersion *known = Known(key);
    QByteArray written = data;
    if (onDisk && *onDisk != data && !(known && known->Content == onDisk)) {
        const qint64 theirTime = fileTimeOf(path);
        TMergeOutcome merged;
        const std::optional<QByteArray> base = BaseOf(key, *onDisk, theirTime);
        if (merge) {
            merged = merge(base.value_or(QByteArray()), data, *onDisk, shownFileTimeOf(path));
            written = merged.Text;
        }
        // Without a base (the program never read the file, or read it too
        // shortly before that version was written) a merge is a guess, so
        // that version is kept too.
        if (!merge || merged.NeedsCopy() || !base) {
            const QString copy = keepAside(path, *onDisk);
            m_conflicts.append(
                {path, copy, bool(merge) && !merged.TheirsDamaged, merged.Conflicts, merged.TheirsDamaged});
        }
        // Once kept, that version is known: should the write below fail,
        // the next attempt does not keep it a second time. A merge must meet
        // it again instead, or the next attempt would write over it; once
        // written, it is a version the other side had, for later merges.
        if (!merge)
            Remember(key, onDisk, theirTime);
        if (onDisk != written)
            WriteFileAtomically(path, written, TFileAccess::OwnerOnly);
        if (merge)
            Remember(key, onDisk, theirTime);
    } else if (onDisk != written) {
        WriteFileAtomically(path, written, TFileAccess::OwnerOnly);
    }
    Remember(key, written, fileTimeOf(path));
    return written;
}

bool TDataFiles::ChangedOnDisk(const QString &path) const
{
    const TVersion *known = Known(keyOf(path));
    return known && known->Content != ReadFileIfExists(path);
}

bool TDataFiles::RemoveIfUnchanged(const QString &path)
{
    const QString key = keyOf(path);
    const std::optional<QByteArray> onDisk = ReadFileIfExists(path);
    if (!onDisk)
        return true;
    if (!IsKnown(key, *onDisk))
        return false;
    QFile file(path);
    if (!file.remove())
        throw EFileError(QStringLiteral("The empty file \"%1\" could not be removed: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    Remember(key, std::nullopt, 0);
    return true;
}

QList<TFileConflict> TDataFiles::TakeConflicts()
{
    return std::exchange(m_conflicts, {});
}

void TDataFiles::Remember(const QString &key, std::optional<QByteArray> content, qint64 time)
{
    THistory &history = m_files[key];
    if (!history.isEmpty() && history.last().Content == content) {
        history.last().Time = time;
        return;
    }
    history.append({std::move(content), time});
    qsizetype bytes = 0;
    for (const TVersion &version : history)
        bytes += version.Content ? version.Content->size() : 0;
    // Forgetting the oldest leaves no base for a version older than those
    // kept: that version is then kept beside the file too.
    const qint64 forgotten = QDateTime::currentMSecsSinceEpoch() - DelaysKept * m_syncDelayMs;
    while (history.size() > 1 && (history.size() > MostVersions || bytes > MostVersionBytes ||
                                  (history[1].Content && history[1].Time <= forgotten))) {
        bytes -= history.first().Content ? history.first().Content->size() : 0;
        history.removeFirst();
    }
}

const TDataFiles::TVersion *TDataFiles::Known(const QString &key) const
{
    const auto found = m_files.constFind(key);
    return found == m_files.cend() || found->isEmpty() ? nullptr : &found->last();
}

bool TDataFiles::IsKnown(const QString &key, const QByteArray &content) const
{
    const TVersion *known = Known(key);
    return known && known->Content == content;
}

std::optional<QByteArray> TDataFiles::BaseOf(const QString &key, const QByteArray &theirs, qint64 theirTime) const
{
    const THistory history = m_files.value(key);
    // An echo of a version the program held: the other side changed
    // nothing of it.
    for (const TVersion &version : history) {
        if (version.Content == theirs)
            return theirs;
    }
    for (qsizetype i = history.size() - 1; i >= 0; --i) {
        if (!history[i].Content || history[i].Time <= theirTime - m_syncDelayMs)
            return history[i].Content.value_or(QByteArray());
    }
    return std::nullopt;
}
