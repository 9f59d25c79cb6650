#include "calendar/store/storagewatcher.h"
#include "tools/atomicfile.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

class TestStorageWatcher : public QObject
{
    Q_OBJECT

private slots:
    // A sync tool writes a temporary file and renames it over the watched
    // one, and later changes it again in place: each is told once, after
    // it settled.
    void changesAreToldOnceSettled()
    {
        QTemporaryDir dir;
        const QString month = dir.filePath(u"2024-03.data"_s);
        WriteFileAtomically(month, "old");
        TStorageWatcher watcher;
        watcher.Watch(dir.path(), {month, dir.filePath(u"ToDo.data"_s)});
        QVERIFY(!watcher.Polling());
        QSignalSpy changed(&watcher, &TStorageWatcher::Changed);

        const QString temporary = dir.filePath(u".syncthing.2024-03.data.tmp"_s);
        WriteFileAtomically(temporary, "new");
        QCOMPARE(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(month).constData()), 0);
        QTRY_COMPARE(changed.count(), 1);
        QTest::qWait(TStorageWatcher::SettleMs * 2);
        QCOMPARE(changed.count(), 1);

        // The file renamed over is watched again, for a write in place.
        QFile inPlace(month);
        QVERIFY(inPlace.open(QIODevice::Append));
        inPlace.write("er");
        inPlace.close();
        QTRY_COMPARE(changed.count(), 2);
    }

    // Where nothing can be watched, the files are looked at on a timer.
    void unwatchableFolderIsPolled()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"not yet there"_s);
        TStorageWatcher watcher;
        watcher.Watch(folder, {folder + u"/ToDo.data"_s});
        QVERIFY(watcher.Polling());
        QSignalSpy changed(&watcher, &TStorageWatcher::Changed);
        QVERIFY(QDir().mkpath(folder));
        WriteFileAtomically(folder + u"/ToDo.data"_s, "typed elsewhere");
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, TStorageWatcher::PollMs * 3);
    }
};

QTEST_GUILESS_MAIN(TestStorageWatcher)
#include "tst_storagewatcher.moc"
