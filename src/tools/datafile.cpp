#include "tools/datafile.h"

#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// A file's content in short: its size and a 64-bit hash. Only this program
// compares them, with nobody choosing contents to collide, so the fast hash
// of QHash serves; a cryptographic one cost as much as the write itself.
struct TFingerprint
{
    qsizetype Size = 0;
    size_t Hash = 0;

    bool operator==(const TFingerprint &) const = default;
};

TFingerprint fingerprintOf(QByteArrayView content)
{
    return {content.size(), qHash(content, 0)};
}

// What the program last read from or wrote to each data file, or nothing
// when there was no file.
using TKnownContents = QHash<QString, std::optional<TFingerprint>>;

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
    return found != known.cend() && *found == fingerprintOf(content);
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
    return QStringLiteral("The file \"%1\" was changed by another program. That version is kept as \"%2\"; the file "
                          "now holds this program's version. Nothing was merged.")
        .arg(QDir::toNativeSeparators(FileName), QDir::toNativeSeparators(KeptAs));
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
    knownContents().insert(keyOf(path), content ? std::optional(fingerprintOf(*content)) : std::nullopt);
    return content;
}

void WriteDataFile(const QString &path, const QByteArray &data)
{
    const QString key = keyOf(path);
    // A folder in the way is WriteFileAtomically's error to name.
    const std::optional<QByteArray> onDisk = QFileInfo(path).isDir() ? std::nullopt : ReadFileIfExists(path);
    if (onDisk && *onDisk != data && !isKnown(key, *onDisk)) {
        const QString copy = keepAside(path, *onDisk);
        // Once kept, that version is known: should the write below fail, the
        // next attempt does not keep it a second time.
        knownContents().insert(key, fingerprintOf(*onDisk));
        DataFileConflicts().Add({path, copy});
    }
    WriteFileAtomically(path, data);
    knownContents().insert(key, fingerprintOf(data));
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
