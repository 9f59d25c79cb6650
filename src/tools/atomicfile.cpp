#include "tools/atomicfile.h"

#include "tools/errors.h"
#include "tools/systemfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void fail(const QString &what, const QString &path, const QString &cause)
{
    throw EFileError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(path), cause));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

TDiskSyncCall g_diskSync = SystemFile::FlushToDisk;

// A folder whose file system cannot flush its entries has nothing more to
// be done there.
bool syncFolder(const QString &folder, int &error)
{
    const int fd = SystemFile::OpenFolder(folder);
    if (fd < 0)
        return true;
    const bool synced = g_diskSync(fd, true) == 0 || SystemFile::FolderFlushUnsupported(errno);
    error = errno;
    SystemFile::Close(fd);
    return synced;
}

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

void SetDiskSyncForTesting(TDiskSyncCall call)
{
    g_diskSync = call ? call : SystemFile::FlushToDisk;
}

namespace {

constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions OwnerOnlyFolder = OwnerOnlyFile | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OthersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;

bool madeOwnerOnly(const QFileInfo &file, TFileAccess access)
{
    if (access == TFileAccess::OwnerOnly)
        return true;
    if (file.exists())
        return false;
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && !(folder.permissions() & OthersAccess);
}

} // namespace

void WriteFileAtomically(const QString &path, const QByteArray &data, TFileAccess access)
{
    const QString what = QStringLiteral("Cannot write the file");
    const QFileInfo existing(path);
    if (existing.isDir())
        fail(what, path, QStringLiteral("a folder of that name is in the way"));
    if (existing.exists() && !existing.isFile())
        fail(what, path, QStringLiteral("it is not a regular file (a pipe, a device or a socket)"));

    // QSaveFile replaces the file a link names, so that the link stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(what, path, file.errorString());
    // Set on the temporary file, so that the file is never readable by
    // others, not even for a moment.
    if (madeOwnerOnly(existing, access) && !file.setPermissions(OwnerOnlyFile)) {
        file.cancelWriting();
        fail(what, path, QStringLiteral("its access could not be limited to its owner"));
    }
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
    // commit() flushes the data to the disk too, but does not tell when that
    // fails; without it a power cut after the rename can leave an empty file
    // in place of both versions.
    if (g_diskSync(file.handle(), false) != 0) {
        const int error = errno;
        file.cancelWriting();
        fail(what, path, QStringLiteral("the data could not be flushed to the disk (%1)").arg(systemError(error)));
    }
    if (!file.commit())
        fail(what, path, file.errorString());
    int error = 0;
    if (!syncFolder(QFileInfo(existing.isSymLink() ? existing.canonicalFilePath() : path).absolutePath(), error))
        fail(what, path,
             QStringLiteral("the file was replaced, but its folder could not be flushed to the disk (%1)")
                 .arg(systemError(error)));
}

std::optional<QByteArray> ReadFileIfExists(const QString &path, qint64 limit)
{
    // One look at the file, one open, the reads: a search reads a century
    // of month files, and each further question to the system costs as
    // much as reading a month.
    const QString what = QStringLiteral("Cannot read the file");
    SystemFile::TReader file(path);
    switch (file.State()) {
    case SystemFile::TReader::TState::Missing:
        return std::nullopt;
    case SystemFile::TReader::TState::Folder:
        fail(what, path, QStringLiteral("it is a folder"));
    case SystemFile::TReader::TState::NotRegular:
        // Opening a pipe waits for a writer, and a device may never end.
        fail(what, path, QStringLiteral("it is not a regular file (a pipe, a device or a socket), so it is not read"));
    case SystemFile::TReader::TState::Failed:
        fail(what, path, file.Cause());
    case SystemFile::TReader::TState::Open:
        break;
    }
    const auto tooLarge = [&](qint64 size) {
        fail(what, path,
             QStringLiteral("it holds %1 (%2 bytes), more than the %3 a file of its kind may hold, so it is not read")
                 .arg(sizeText(size))
                 .arg(size)
                 .arg(sizeText(limit)));
    };
    if (file.Size() > limit)
        tooLarge(file.Size());
    // One byte more than the file held, to see its end in the first read
    // when it has not grown.
    QByteArray data(qsizetype(file.Size()) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == data.size()) {
            // The file grew since it was looked at.
            if (size > limit)
                tooLarge(size);
            data.resize(std::min<qint64>(2 * size, limit + 1));
        }
        const qint64 got = file.Read(data.data() + size, data.size() - size);
        if (got == 0)
            break;
        if (got < 0)
            fail(what, path, file.Cause());
        size += qsizetype(got);
    }
    data.truncate(size);
    return data;
}

void EnsureFolderExists(const QString &folder, TFileAccess access)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return;
    const QString what = QStringLiteral("Cannot create the storage folder");
    if (info.exists())
        fail(what, folder, QStringLiteral("a file of that name is in the way"));
    if (!QDir().mkpath(folder))
        fail(what, folder, QStringLiteral("the folder could not be created (check its parent's permissions)"));
    if (access == TFileAccess::OwnerOnly && !QFile::setPermissions(folder, OwnerOnlyFolder))
        fail(what, folder, QStringLiteral("its access could not be limited to its owner"));
}
