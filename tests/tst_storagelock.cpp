#include "app/storageclaim.h"
#include "calendar/store/storageguard.h"
#include "calendar/store/storagelock.h"
#include "filesizelimit.h"
#include "testsupport.h"
#include "tools/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A channel whose later starts the test plays itself.
class TFakeChannel final : public TInstanceChannel
{
public:
    std::function<void(const QByteArray &message)> Deliver;

    void Listen() override {}
    bool TellRunningCopy(const QByteArray &) override { return false; }
    void OnOtherInstanceStarted(std::function<void(const QByteArray &message)> handler) override
    {
        Deliver = std::move(handler);
    }
};

} // namespace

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
        QCOMPARE(first.TryLock(), TStorageLock::TResult::Locked);
        QVERIFY(first.IsLocked());
        // Hours later the copy still runs, and still holds the folder.
        QFile lockFile(first.FileName());
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(
            lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
        lockFile.close();

        TStorageLock second(folder());
        QCOMPARE(second.TryLock(), TStorageLock::TResult::HeldByCopy);
        QVERIFY(!second.IsLocked());
        QVERIFY2(second.Holder().contains(QString::number(QCoreApplication::applicationPid())),
                 qPrintable(second.Holder()));

        first.Unlock();
        QCOMPARE(second.TryLock(), TStorageLock::TResult::Locked);
        TStorageLock elsewhere(m_dir->path());
        QCOMPARE(elsewhere.TryLock(), TStorageLock::TResult::Locked);
    }

    void lockOfAKilledCopyIsTakenOver()
    {
        const QString lockName = TStorageLock(folder()).FileName();
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Ends without releasing the lock, as a killed copy does.
            TStorageLock held(folder());
            _exit(held.TryLock() == TStorageLock::TResult::Locked ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(lockName));

        TStorageLock next(folder());
        QCOMPARE(next.TryLock(), TStorageLock::TResult::Locked);
        QVERIFY(next.IsLocked());
        next.Unlock();

        // Killed while writing its lock: a lock that names no process.
        QFile empty(lockName);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        QVERIFY(empty.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        empty.close();
        TStorageLock afterAnUnnamedLock(folder());
        QCOMPARE(afterAnUnnamedLock.TryLock(), TStorageLock::TResult::Locked);
        afterAnUnnamedLock.Unlock();

        // A killed copy whose process number the system gave to this one
        // (Wine counts from the same number in each session).
        QFile ours(lockName);
        QVERIFY(ours.open(QIODevice::WriteOnly));
        ours.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                   QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
        ours.close();
        TStorageLock afterOurOwnNumber(folder());
        QCOMPARE(afterOurOwnNumber.TryLock(), TStorageLock::TResult::Locked);
    }

    // Without a lock two copies could open the folder at once: a folder that
    // takes no lock file is refused, with the reason.
    void folderWithoutLockFileIsRefused()
    {
        TStorageLock missing(m_dir->filePath(u"missing"_s));
        QCOMPARE(missing.TryLock(), TStorageLock::TResult::NoLockFile);
        QVERIFY(!missing.IsLocked());

        // Tests run as root, which any permission lets through: a full disk
        // stops the lock file all the same.
        FileSizeLimit full(0);
        TStorageGuard guard(folder());
        QCOMPARE(guard.Claim(), TStorageGuard::TClaim::NoLock);
        QVERIFY2(guard.HeldMessage().contains(QDir::toNativeSeparators(folder())), qPrintable(guard.HeldMessage()));
        QVERIFY2(guard.HeldMessage().contains(u"disk"_s), qPrintable(guard.HeldMessage()));
    }

    // After a crash, two copies started at the same moment: one takes the
    // folder and the other raises it, also when the crashed copy left its
    // lock and its server's name behind; later starts find the survivor.
    void startsAfterACrashFindOneCopy()
    {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            TStorageGuard crashed(folder(), LocalServerChannel(folder()));
            _exit(crashed.Claim() == TStorageGuard::TClaim::Taken ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        TStorageGuard first(folder(), LocalServerChannel(folder()));
        TStorageGuard second(folder(), LocalServerChannel(folder()));
        QCOMPARE(first.Claim(), TStorageGuard::TClaim::Taken);
        QSignalSpy told(&first, &TStorageGuard::OtherCopyStarted);
        QCOMPARE(second.Claim(), TStorageGuard::TClaim::ToldRunningCopy);
        TStorageGuard later(folder(), LocalServerChannel(folder()));
        QCOMPARE(later.Claim(), TStorageGuard::TClaim::ToldRunningCopy);
        QTRY_COMPARE(told.size(), 2);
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

        // The day the later start asks for reaches the running copy; a
        // start that asks for none passes an invalid day.
        QVERIFY(QFile::link(folder(), m_dir->filePath(u"link"_s)));
        TStorageGuard second(m_dir->filePath(u"link"_s), LocalServerChannel(m_dir->filePath(u"link"_s)));
        QCOMPARE(second.Claim(QDate(2031, 2, 28)), TStorageGuard::TClaim::ToldRunningCopy);
        QVERIFY(told.wait(5000));
        QCOMPARE(told.takeFirst().at(0).toDate(), QDate(2031, 2, 28));
        TStorageGuard third(folder(), LocalServerChannel(folder()));
        QCOMPARE(third.Claim(), TStorageGuard::TClaim::ToldRunningCopy);
        QVERIFY(told.wait(5000));
        QVERIFY(!told.takeFirst().at(0).toDate().isValid());

        TStorageGuard otherFolder(m_dir->path(), LocalServerChannel(m_dir->path()));
        QCOMPARE(otherFolder.Claim(), TStorageGuard::TClaim::Taken);
    }

    // Any program of the user may write to the channel: what it sends is
    // read as the command line reads --date.
    void dayFromTheChannel_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QDate>("day");
        QTest::newRow("a day") << "2031-02-28"_ba << QDate(2031, 2, 28);
        QTest::newRow("none") << QByteArray() << QDate();
        QTest::newRow("year before Christ") << "-4713-01-01"_ba << QDate();
        QTest::newRow("signed year") << "+2031-02-28"_ba << QDate();
        QTest::newRow("five-digit year") << "12031-02-28"_ba << QDate();
        QTest::newRow("short month") << "2031-2-28"_ba << QDate();
        QTest::newRow("no such day") << "2031-02-29"_ba << QDate();
    }

    void dayFromTheChannel()
    {
        QFETCH(QByteArray, message);
        QFETCH(QDate, day);
        auto channel = std::make_unique<TFakeChannel>();
        TFakeChannel &later = *channel;
        TStorageGuard running(folder(), std::move(channel));
        QSignalSpy told(&running, &TStorageGuard::OtherCopyStarted);
        later.Deliver(message);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toDate(), day);
    }

    // A copy that holds the lock but cannot be reached here (another user,
    // another machine) keeps the folder.
    void lockHeldByAnUnreachableCopy()
    {
        TStorageLock held(folder());
        QCOMPARE(held.TryLock(), TStorageLock::TResult::Locked);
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
