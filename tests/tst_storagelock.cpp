#include "app/storageclaim.h"
#include "calendar/storagelock.h"
#include "tools/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestStorageLock : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->filePath(u"diary"_s); }

private slots:
    void initTestCase()
    {
        // The instance servers go to a runtime folder of the test's own.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        EnsureFolderExists(folder());
    }

    void runningCopyHoldsTheFolder()
    {
        TStorageLock first(folder());
        QVERIFY(first.TryLock());
        QVERIFY(first.IsLocked());
        // Hours later the copy still runs, and still holds the folder.
        QFile lockFile(first.FileName());
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(
            lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
        lockFile.close();

        TStorageLock second(folder());
        QVERIFY(!second.TryLock());
        QVERIFY(!second.IsLocked());
        QVERIFY2(second.Holder().contains(QString::number(QCoreApplication::applicationPid())),
                 qPrintable(second.Holder()));

        first.Unlock();
        QVERIFY(second.TryLock());
        TStorageLock elsewhere(m_dir->path());
        QVERIFY(elsewhere.TryLock());
    }

    void lockOfAKilledCopyIsTakenOver()
    {
        const QString lockName = TStorageLock(folder()).FileName();
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Ends without releasing the lock, as a killed copy does.
            TStorageLock held(folder());
            _exit(held.TryLock() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(lockName));

        TStorageLock next(folder());
        QVERIFY(next.TryLock());
        QVERIFY(next.IsLocked());
    }

    // A folder that takes no lock file takes no data either, and the store
    // says so: the program starts all the same.
    void folderWithoutLockFileDoesNotStopTheProgram()
    {
        TStorageLock missing(m_dir->filePath(u"missing"_s));
        QVERIFY(missing.TryLock());
        QVERIFY(!missing.IsLocked());
    }

    void instanceIdFollowsTheFolderNotItsSpelling()
    {
        const QString id = StorageInstanceId(folder());
        QVERIFY(QFile::link(folder(), m_dir->filePath(u"link"_s)));
        QCOMPARE(StorageInstanceId(folder() + u'/'), id);
        QCOMPARE(StorageInstanceId(m_dir->filePath(u"link"_s)), id);
        QCOMPARE(StorageInstanceId(m_dir->filePath(u"diary/../diary"_s)), id);
        QVERIFY(StorageInstanceId(m_dir->path()) != id);
        QVERIFY(id.size() < 64);
    }

    void secondStartOnTheFolderTellsTheRunningCopy()
    {
        TStorageGuard running(folder(), LocalServerChannel(folder()));
        QCOMPARE(running.Claim(), TStorageGuard::TClaim::Taken);
        QSignalSpy told(&running, &TStorageGuard::OtherCopyStarted);

        QVERIFY(QFile::link(folder(), m_dir->filePath(u"link"_s)));
        TStorageGuard second(m_dir->filePath(u"link"_s), LocalServerChannel(m_dir->filePath(u"link"_s)));
        QCOMPARE(second.Claim(), TStorageGuard::TClaim::ToldRunningCopy);
        QVERIFY(told.wait(5000));

        TStorageGuard otherFolder(m_dir->path(), LocalServerChannel(m_dir->path()));
        QCOMPARE(otherFolder.Claim(), TStorageGuard::TClaim::Taken);
    }

    // A copy that holds the lock but cannot be reached here (another user,
    // another machine) keeps the folder.
    void lockHeldByAnUnreachableCopy()
    {
        TStorageLock held(folder());
        QVERIFY(held.TryLock());
        {
            TStorageGuard guard(folder(), LocalServerChannel(folder()));
            QCOMPARE(guard.Claim(), TStorageGuard::TClaim::HeldElsewhere);
            QVERIFY2(guard.HeldMessage().contains(QDir::toNativeSeparators(folder())), qPrintable(guard.HeldMessage()));
        }
        held.Unlock();
        TStorageGuard guard(folder(), LocalServerChannel(folder()));
        QCOMPARE(guard.Claim(), TStorageGuard::TClaim::Taken);
    }
};

QTEST_GUILESS_MAIN(TestStorageLock)
#include "tst_storagelock.moc"
