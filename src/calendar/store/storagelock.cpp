#include "calendar/store/storagelock.h"

#include "calendar/store/storagefiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace {

constexpr qint64 UnnamedLockAgeSeconds = 5;

} // namespace

TStorageLock::TStorageLock(const QString &storageFolder)
    : m_fileName(QDir(storageFolder).filePath(StorageFile::Lock))
    , m_file(m_fileName)
{
    // By default a lock older than thirty seconds counts as stale, and the
    // program runs for hours: only a lock whose process is gone is stale.
    m_file.setStaleLockTime(0);
}

TStorageLock::TResult TStorageLock::TryLock()
{
    if (m_file.isLocked() || m_file.tryLock(0))
        return TResult::Locked;
    if (m_file.error() != QLockFile::LockFailedError)
        return TResult::NoLockFile;
    // A copy killed while it wrote its lock leaves one that names no
    // process, which QLockFile never counts as stale. One that has stayed
    // so for a while is no lock in the making. A lock that names this very
    // process was left by a killed copy whose number the system has given
    // to this one (Wine counts from the same number in each session), which
    // QLockFile takes for a running copy.
    qint64 pid = 0;
    QString host;
    QString application;
    const QDateTime written = QFileInfo(m_fileName).lastModified();
    const bool named = m_file.getLockInfo(&pid, &host, &application);
    const bool unnamedForAWhile =
        !named && written.isValid() && written.secsTo(QDateTime::currentDateTime()) > UnnamedLockAgeSeconds;
    const bool ours = named && pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName();
    if ((unnamedForAWhile || ours) && m_file.removeStaleLockFile() && m_file.tryLock(0))
        return TResult::Locked;
    return TResult::HeldByCopy;
}

QString TStorageLock::LockFileProblem() const
{
    if (!QFileInfo(QFileInfo(m_fileName).path()).isDir())
        return QStringLiteral("the folder does not exist and cannot be created");
    return m_file.error() == QLockFile::PermissionError
               ? QStringLiteral("the folder cannot be written (a read-only disk or missing permissions)")
               : QStringLiteral("the lock file cannot be written (is the disk full?)");
}

QString TStorageLock::Holder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!m_file.getLockInfo(&pid, &host, &application))
        return QStringLiteral("another copy of the program");
    return QStringLiteral("%1 (process %2 on %3)")
        .arg(application.isEmpty() ? QStringLiteral("a program") : application)
        .arg(pid)
        .arg(host);
}

QString StorageInstanceId(const QString &storageFolder)
{
    const QFileInfo folder(storageFolder);
    const QString canonical = folder.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("Diarix-") + QString::fromLatin1(hash.left(16).toHex());
}
