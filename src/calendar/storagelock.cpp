#include "calendar/storagelock.h"

#include "calendar/storagefiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

TStorageLock::TStorageLock(const QString &storageFolder)
    : m_fileName(QDir(storageFolder).filePath(StorageFile::Lock))
    , m_file(m_fileName)
{
    // By default a lock older than thirty seconds counts as stale, and the
    // program runs for hours: only a lock whose process is gone is stale.
    m_file.setStaleLockTime(0);
}

bool TStorageLock::TryLock()
{
    if (m_file.isLocked() || m_file.tryLock(0))
        return true;
    return m_file.error() != QLockFile::LockFailedError;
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
