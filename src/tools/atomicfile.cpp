#include "tools/atomicfile.h"

#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &what, const QString &path, const QString &cause)
{
    throw EFileError(QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(path), cause));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int realDiskSync(int fd, bool isFolder)
{
    return isFolder ? ::fsync(fd) : ::fdatasync(fd);
}

TDiskSyncCall g_diskSync = realDiskSync;

QString randomPart()
{
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (qsizetype i = 0; i < TemporaryWriteRandomLength; ++i)
        part.append(QLatin1Char(Alphabet[QRandomGenerator::global()->bounded(int(sizeof(Alphabet) - 1))]));
    return part;
}

// The file a link names is the one to replace, so that the link stays.
QString writeTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *next = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// A temporary file of ours beside the target, created exclusively.
int createTemporary(const QString &target, QString &temporary)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = info.dir().filePath(u'.' + info.fileName() + TemporaryWriteMarker + randomPart());
        const int fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A folder whose file system cannot flush its entries (some network and
// FUSE file systems) says EINVAL: nothing more can be done there.
bool syncFolder(const QString &folder, int &error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool synced = g_diskSync(fd, true) == 0 || errno == EINVAL || errno == ENOTSUP;
    error = errno;
    ::close(fd);
    return synced;
}

QString sizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

void SetDiskSyncForTesting(TDiskSyncCall call)
{
    g_diskSync = call ? call : realDiskSync;
}

void WriteFileAtomically(const QString &path, const QByteArray &data)
{
    const QString what = QStringLiteral("Cannot write the file");
    const QString target = writeTarget(path);
    struct stat existing
    {
    };
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        fail(what, path, QStringLiteral("a folder of that name is in the way"));
    if (exists && !S_ISREG(existing.st_mode))
        fail(what, path, QStringLiteral("it is not a regular file (a pipe, a device or a socket)"));

    QString temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        fail(what, path, systemError(errno));
    const auto abandon = [&](const QString &cause) {
        ::unlink(QFile::encodeName(temporary).constData());
        fail(what, path, cause);
    };
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777);
    if (!writeAll(fd, data)) {
        const int error = errno;
        ::close(fd);
        abandon(error == ENOSPC || error == EFBIG ? QStringLiteral("the disk is full (%1)").arg(systemError(error))
                                                  : systemError(error));
    }
    // Without it a power cut after the rename can leave an empty file in
    // place of both versions.
    if (g_diskSync(fd, false) != 0) {
        const int error = errno;
        ::close(fd);
        abandon(QStringLiteral("the data could not be flushed to the disk (%1)").arg(systemError(error)));
    }
    if (::close(fd) != 0)
        abandon(systemError(errno));
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        abandon(systemError(errno));
    int error = 0;
    if (!syncFolder(QFileInfo(target).absolutePath(), error))
        fail(what, path,
             QStringLiteral("the file was replaced, but its folder could not be flushed to the disk (%1)")
                 .arg(systemError(error)));
}

std::optional<QByteArray> ReadFileIfExists(const QString &path, qint64 limit)
{
    const QString what = QStringLiteral("Cannot read the file");
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    if (info.isDir())
        fail(what, path, QStringLiteral("it is a folder"));
    // Opening a pipe waits for a writer, and a device may never end.
    if (!info.isFile())
        fail(what, path, QStringLiteral("it is not a regular file (a pipe, a device or a socket), so it is not read"));
    const auto tooLarge = [&](qint64 size) {
        fail(what, path,
             QStringLiteral("it holds %1 (%2 bytes), more than the %3 a diary file may hold, so it is not read")
                 .arg(sizeText(size))
                 .arg(size)
                 .arg(sizeText(limit)));
    };
    if (info.size() > limit)
        tooLarge(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(what, path, file.errorString());
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(what, path, file.errorString());
    // The file may have grown since it was looked at.
    if (data.size() > limit)
        tooLarge(data.size());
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
