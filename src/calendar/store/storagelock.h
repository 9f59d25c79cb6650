#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second running copy of the program off a storage folder, where
// the two would overwrite each other's months: a lock file in the folder,
// held while this copy uses it. A lock left by a copy that ended without
// releasing it (a crash, a kill) is taken over; a lock that a copy on
// another machine holds (a shared or synced folder) is never taken, since
// nothing here can tell whether that copy still runs.
class TStorageLock
{
public:
    explicit TStorageLock(const QString &storageFolder);

    enum class TResult
    {
        Locked,     // this copy holds the lock
        HeldByCopy, // another running copy holds it
        NoLockFile, // the folder takes no lock file (read-only, full, missing)
    };

    // Takes the lock, or takes over one whose process is gone.
    TResult TryLock();
    bool IsLocked() const { return m_file.isLocked(); }
    void Unlock() { m_file.unlock(); }

    // The copy that holds the lock, for a message after TryLock failed.
    QString Holder() const;
    // After NoLockFile: why the lock file could not be made.
    QString LockFileProblem() const;
    QString FileName() const { return m_fileName; }

private:
    QString m_fileName;
    QLockFile m_file;
};

// A name for the storage folder that stays the same however the folder is
// spelled (relative, through a link, with a trailing separator), so that two
// starts on one folder find each other; short enough for a socket name.
QString StorageInstanceId(const QString &storageFolder);
