#include "calendar/store/foldernames.h"
#include "calendar/store/storagefiles.h"
#include "platform/os/folderentries.h"
#include "tools/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestStorageFiles : public QObject
{
    Q_OBJECT

private slots:
    void monthFilesAreNamedWithFourDigitsOfYearAndTwoOfMonth()
    {
        QCOMPARE(StorageFile::Month(2024, 3), u"2024-03.data"_s);
        QCOMPARE(StorageFile::Month(1900, 12), u"1900-12.data"_s);
        QCOMPARE(StorageFile::Month(987, 1), u"0987-01.data"_s);
        QCOMPARE(StorageFile::Month(12345, 1), u"12345-01.data"_s);
    }

    void onlyLeftoversOfTheProgramsFilesAreRemoved()
    {
        QTemporaryDir dir;
        const QStringList leftovers{
            u"2024-03.data.YYKAkG"_s, u"Annual.data.aBcDeF"_s,   u"Phone.data.xYzzYX"_s,
            u"Report.txt.xYzQwE"_s,   u"12345-12.data.abCDef"_s,
        };
        const QStringList usersFiles{
            u"2024-03.data"_s,         u"notes.txt"_s,           u"notes.txt.AbCdEf"_s,
            u"Other.data.AbCdEf"_s,    u"annual.data.AbCdEf"_s,  u"2024-13.data.AbCdEf"_s,
            u"2024-3.data.AbCdEf"_s,   u"2024-03.data.AbCdE"_s,  u"2024-03.data.AbCdEfG"_s,
            u"2024-03.data.AbC1Ef"_s,  u"2024-03.data.backup"_s, u"2024-03.data.BACKUP"_s,
            u"2024-03.data.Backup"_s,  u"2024-03.data.bak"_s,    u"2024-03.data.conflict-20240305-101010"_s,
            u".2024-03.data.AbCdEf"_s, u"Phone.data.BackUp"_s,   u"ToDo.data.MyCopy"_s,
            u"2026-12.data.OldOne"_s,  u"Report.txt.SaveMe"_s,   u"ToDo.data.myCopy"_s,
            // Sync tools' files: their temporary names, lock files, partial
            // downloads and conflict copies.
            u".syncthing.2024-03.data.tmp"_s,
            u".syncthing.ToDo.data.AbCdEf.tmp"_s,
            u".syncthing..ToDo.data.diarix-write-a1B2c3.tmp"_s,
            u".~lock.2024-03.data#"_s,
            u"2024-03.data.part"_s,
            u"Phone.data.AbCdEf.part"_s,
            u".2024-03.data.diarix-write-a1B2c3.part"_s,
            u"2024-03 (conflicted copy 2024-03-05).data"_s,
            u"Annual.data (Bob's conflicted copy 2024-03-05)"_s,
            u"2024-03.sync-conflict-20240305-101010-ABCDEFG.data"_s,
        };
        for (const QString &name : leftovers + usersFiles)
            WriteFileAtomically(dir.filePath(name), "x");
        EnsureFolderExists(dir.filePath(u"ToDo.data.AbCdEf"_s));
        EnsureFolderExists(dir.filePath(u"sub"_s));
        WriteFileAtomically(dir.filePath(u"sub/2024-03.data.AbCdEf"_s), "x");
        WriteFileAtomically(dir.filePath(u"sub/target"_s), "x");
        QVERIFY(QFile::link(dir.filePath(u"sub/target"_s), dir.filePath(u"Phone.data.AbCdEf"_s)));
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(u"Phone.data.pIpEzZ"_s)).constData(), 0600), 0);
        const QDateTime started = QDateTime::currentDateTime().addMSecs(10);
        QTest::qSleep(20);
        // Written since this copy started: another copy's write in progress.
        const QString inProgress = u"Phone.data.qWeRtY"_s;
        WriteFileAtomically(dir.filePath(inProgress), "x");

        QStringList removed = RemoveWriteLeftovers(dir.path(), started);
        removed.sort();
        QStringList expected = leftovers;
        expected.sort();
        QCOMPARE(removed, expected);

        QStringList remaining =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QStringList kept = usersFiles + QStringList{u"ToDo.data.AbCdEf"_s, u"sub"_s, u"Phone.data.AbCdEf"_s, inProgress,
                                                    u"Phone.data.pIpEzZ"_s};
        remaining.sort();
        kept.sort();
        QCOMPARE(remaining, kept);
        QCOMPARE(QDir(dir.filePath(u"sub"_s)).entryList(QDir::Files).size(), 2);
        QVERIFY(RemoveWriteLeftovers(dir.filePath(u"missing"_s), started).isEmpty());
    }

    // The report and the search ask the listing before they open a month.
    void folderNamesKnowEveryEntry()
    {
        QTemporaryDir dir;
        const QStringList names{u"2024-03.data"_s, u".hidden"_s, u"\u00c9t\u00e9.data"_s, u"sub"_s};
        for (const QString &name : names.first(3)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkpath(u"sub/inside"_s));

        std::optional<QStringList> listed = FolderEntryNames(dir.path());
        QVERIFY(listed);
        listed->sort();
        QStringList expected = names;
        expected.sort();
        QCOMPARE(*listed, expected);
        QVERIFY(!FolderEntryNames(dir.filePath(u"missing"_s)));

        const TFolderNames folder(dir.path());
        QVERIFY(folder.MayHold(u"2024-03.data"_s));
        QVERIFY(folder.MayHold(u"\u00e9t\u00e9.data"_s));
        QVERIFY(!folder.MayHold(u"2024-04.data"_s));
        QVERIFY(!folder.MayHold(u"inside"_s));
        // A missing folder holds nothing; of one that cannot be listed
        // nothing is known.
        QVERIFY(!TFolderNames(dir.filePath(u"missing"_s)).MayHold(u"2024-03.data"_s));
        QVERIFY(TFolderNames(dir.filePath(u"2024-03.data"_s)).MayHold(u"2024-04.data"_s));
    }
};

QTEST_GUILESS_MAIN(TestStorageFiles)
#include "tst_storagefiles.moc"
