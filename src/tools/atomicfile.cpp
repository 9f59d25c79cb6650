#include "tools/atomicfile.h"

#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void fail(const QString &what, const QString &path, const QString &cause)
{
    throw EFileError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(path), cause));
}

} // namespace

void WriteFileAtomically(const QString &path, const QByteArray &data)
{
    const QString what = QStringLiteral("Cannot write the file");
    if (QFileInfo(path).isDir())
        fail(what, path, QStringLiteral("a folder of that name is in the way"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(what, path, file.errorString());
    // commit() does not report a failure of its own final flush (a full disk
    // would leave a cut file in place of the old one), so flush first.
    const qint64 written = file.write(data);
    if (written != data.size() || !file.flush()) {
        // A write cut short by a full disk sets no error of its own.
        const QString cause = file.error() != QFileDevice::NoError
                                  ? file.errorString()
                                  : QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)")
                                        .arg(written)
                                        .arg(data.size());
        file.cancelWriting();
        fail(what, path, cause);
    }
    if (!file.commit())
        fail(what, path, file.errorString());
}

std::optional<QByteArray> ReadFileIfExists(const QString &path)
{
    // Opening first spares a look-up of the path for every file that
    // exists: the search reads a whole century of month files.
    QFile file(path);
    const QString what = QStringLiteral("Cannot read the file");
    if (!file.open(QIODevice::ReadOnly)) {
        const QFileInfo info(path);
        if (!info.exists())
            return std::nullopt;
        if (info.isDir())
            fail(what, path, QStringLiteral("it is a folder"));
        fail(what, path, file.errorString());
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(what, path, file.errorString());
    return data;
}

void EnsureFolderExists(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    const QString what = QStringLiteral("Cannot create the storage folder");
    if (info.exists())
        fail(what, folder, QStringLiteral("a file of that name is in the way"));
    if (!QDir().mkpath(folder))
        fail(what, folder, QStringLiteral("the folder could not be created (check its parent's permissions)"));
}
