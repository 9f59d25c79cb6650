#include "calendar/store/diary.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/storagefiles.h"
#include "calendar/store/storagelock.h"
#include "support/files.h"
#include "filesizelimit.h"
#include "testsupport.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A channel that finds a copy running on the folder, or none.
class TFakeChannel final : public TInstanceChannel
{
public:
    explicit TFakeChannel(bool free)
        : m_free(free)
    {}
    void Listen() override {}
    bool TellRunningCopy(const QByteArray &) override { return !m_free; }
    void OnOtherInstanceStarted(std::function<void(const QByteArray &)>) override {}

private:
    bool m_free;
};

TDiary::TChannelFactory Channels(bool free)
{
    return [free](const QString &) {
        return std::make_unique<TFakeChannel>(free);
    };
}

} // namespace

class TestDiary : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder(const QString &name = u"diary"_s) const { return m_dir->filePath(name); }
    QString file(const QString &name, const QString &in = u"diary"_s) const { return folder(in) + u'/' + name; }

    // A diary that claimed a folder holding a to-do memo and a phone list.
    std::unique_ptr<TDiary> claimedDiary(const QString &name, TDiary::TChannelFactory channels = Channels(true))
    {
        QDir().mkpath(folder(name));
        WriteFileAtomically(file(u"ToDo.data"_s, name), name.toUtf8() + " memo");
        WriteFileAtomically(file(u"Phone.data"_s, name), "Anna|0612|\r\n");
        auto diary = std::make_unique<TDiary>(std::move(channels));
        if (diary->Claim(folder(name), QDateTime::currentDateTime()) != TStorageGuard::TClaim::Taken)
            qFatal("the folder was not taken");
        diary->LoadToDo();
        diary->LoadPhoneList();
        return diary;
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // A diary is private whatever the umask: the storage folder it makes,
    // its data files and the copies it keeps beside them.
    void filesAreForTheUserAlone()
    {
        const mode_t umaskBefore = ::umask(022);
        const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
        const QString storage = m_dir->filePath(u"made/diary"_s);
        TDiary diary;
        diary.Open(storage);
        diary.LoadToDo();
        diary.Store().OpenMonth(EncodeDate(2024, 3, 5));
        diary.SetDayText(EncodeDate(2024, 3, 5), u"note"_s);
        diary.SetToDoText(u"mine"_s);
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        // Another computer's version, written once it had ours, in the
        // umask's mode.
        WriteFileAtomically(diary.ToDoFileName(), "theirs");
        QFile theirs(diary.ToDoFileName());
        QVERIFY(theirs.open(QIODevice::ReadWrite) &&
                theirs.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        theirs.close();
        diary.SetToDoText(u"mine again"_s);
        const TDiaryWrite written = diary.SaveChanges();
        QCOMPARE(written.Conflicts.size(), 1);

        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(storage).permissions() & others, QFile::Permissions());
        QVERIFY(QFileInfo(m_dir->filePath(u"made"_s)).permissions() & QFile::ReadOther); // not the diary's
        const QString backup = KeepBackupCopy(diary.Store().MonthFileName(2024, 3), "before");
        for (const QString &file :
             {diary.Store().MonthFileName(2024, 3), diary.ToDoFileName(), written.Conflicts[0].KeptAs, backup}) {
            const QFile::Permissions mode = QFileInfo(file).permissions();
            QVERIFY2(mode & QFile::ReadOwner && mode & QFile::WriteOwner && !(mode & others), qPrintable(file));
        }
    }

    void savesWhatChangedOnly()
    {
        TDiary diary;
        diary.Open(folder());
        QVERIFY(diary.FolderReady());
        diary.LoadToDo();
        diary.LoadPhoneList();
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        QVERIFY(QDir(folder()).isEmpty());

        diary.SetToDoText(u"call Anna\r\nbuy bread"_s);
        diary.Store().OpenMonth(EncodeDate(2024, 3, 5));
        diary.SetDayText(EncodeDate(2024, 3, 5), u"dentist"_s);
        QVERIFY(diary.HasChanges(TDiary::ToDo));
        QVERIFY(!diary.HasChanges(TDiary::PhoneList));
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        QCOMPARE(fileBytes(file(u"ToDo.data"_s)), "call Anna\r\nbuy bread");
        QVERIFY(QFileInfo::exists(file(u"2024-03.data"_s)));
        QVERIFY(!QFileInfo::exists(file(u"Phone.data"_s)));
        QVERIFY(!diary.HasChanges());

        // Nothing changed since: nothing is written again, also when the
        // memo changes and the month does not.
        QVERIFY(QFile::remove(file(u"ToDo.data"_s)));
        QVERIFY(QFile::remove(file(u"2024-03.data"_s)));
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        QVERIFY(!QFileInfo::exists(file(u"ToDo.data"_s)));
        diary.SetToDoText(u"call Anna"_s);
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        QVERIFY(!QFileInfo::exists(file(u"2024-03.data"_s)));
        QCOMPARE(fileBytes(file(u"ToDo.data"_s)), "call Anna");
        QVERIFY(!QFileInfo::exists(file(u"Phone.data"_s)));
    }

    void failedSaveKeepsTheChangeForTheNextOne()
    {
        TDiary diary;
        diary.Open(folder());
        diary.LoadToDo();
        diary.SetToDoText(QString(200, u'x'));
        {
            FileSizeLimit limit(100);
            const QStringList problems = diary.SaveChanges().Problems;
            QCOMPARE(problems.size(), 1);
            QVERIFY2(problems[0].contains(QDir::toNativeSeparators(file(u"ToDo.data"_s))), qPrintable(problems[0]));
        }
        QVERIFY(diary.HasChanges(TDiary::ToDo));
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        QCOMPARE(fileBytes(file(u"ToDo.data"_s)).size(), 200);
    }

    void fileThatCouldNotBeReadIsNeverWrittenOver_data()
    {
        QTest::addColumn<QString>("unreadable");
        QTest::newRow("to-do") << u"ToDo.data"_s;
        QTest::newRow("phone") << u"Phone.data"_s;
    }

    void fileThatCouldNotBeReadIsNeverWrittenOver()
    {
        QFETCH(QString, unreadable);
        QVERIFY(QDir().mkpath(file(unreadable))); // a folder cannot be read as a file
        TDiary diary;
        diary.Open(folder());
        QStringList problems;
        Attempt(problems, [&] { diary.LoadToDo(); });
        Attempt(problems, [&] { diary.LoadPhoneList(); });
        QCOMPARE(problems.size(), 1);
        QVERIFY(!(unreadable == u"ToDo.data"_s ? diary.ToDoLoaded() : diary.PhoneListLoaded()));
        diary.SetToDoText(u"typed anyway"_s);
        diary.SetPhoneEntries({{u"Anna"_s, u"0612"_s, {}}});
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        QVERIFY(QFileInfo(file(unreadable)).isDir());
        QVERIFY(QFileInfo(file(unreadable == u"ToDo.data"_s ? u"Phone.data"_s : u"ToDo.data"_s)).isFile());
    }

    void switchReadsTheNewFolderAndFreesTheOldOne()
    {
        auto diary = claimedDiary(u"old"_s);
        diary->SetToDoText(u"edited"_s);
        QVERIFY(diary->SaveChanges().Problems.isEmpty());
        QVERIFY(QDir().mkpath(folder(u"new"_s)));
        WriteFileAtomically(file(u"ToDo.data"_s, u"new"_s), "new memo");
        WriteFileAtomically(file(u"ToDo.data.XYzabc"_s, u"new"_s), "left by a killed write");
        // Written before the switch, as a killed write's is: in the same
        // millisecond it would count as another copy's write under way.
        QFile leftover(file(u"ToDo.data.XYzabc"_s, u"new"_s));
        QVERIFY(leftover.open(QIODevice::ReadWrite));
        QVERIFY(leftover.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        leftover.close();

        diary->SwitchFolder(folder(u"new"_s));
        QCOMPARE(diary->Folder(), folder(u"new"_s));
        QCOMPARE(diary->ToDoText(), u"new memo"_s);
        QVERIFY(diary->PhoneEntries().isEmpty());
        QVERIFY(!diary->HasChanges());
        QVERIFY(!QFileInfo::exists(file(u"ToDo.data.XYzabc"_s, u"new"_s)));
        QCOMPARE(diary->ToDoFileName(), file(u"ToDo.data"_s, u"new"_s));
        QCOMPARE(diary->ReportFileName(), file(u"Report.txt"_s, u"new"_s));

        // The store follows at the next reload.
        diary->Reload();
        diary->Store().OpenMonth(EncodeDate(2024, 3, 5));
        diary->SetDayText(EncodeDate(2024, 3, 5), u"in the new folder"_s);
        QVERIFY(diary->SaveChanges().Problems.isEmpty());
        QVERIFY(QFileInfo::exists(file(u"2024-03.data"_s, u"new"_s)));
        QVERIFY(!QFileInfo::exists(file(u"2024-03.data"_s, u"old"_s)));
        QCOMPARE(fileBytes(file(u"ToDo.data"_s, u"old"_s)), "edited");

        TStorageLock oldFolder(folder(u"old"_s));
        QCOMPARE(oldFolder.TryLock(), TStorageLock::TResult::Locked);
        TStorageLock newFolder(folder(u"new"_s));
        QCOMPARE(newFolder.TryLock(), TStorageLock::TResult::HeldByCopy);
    }

    void refusedFolderKeepsTheDiaryWhereItWas_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("runningCopy");
        QTest::addColumn<bool>("lockHeld");
        QTest::newRow("cannot be made") << u"blocker/diary"_s << false << false;
        QTest::newRow("a copy runs on it") << u"other"_s << true << true;
        QTest::newRow("locked elsewhere") << u"other"_s << false << true;
    }

    void refusedFolderKeepsTheDiaryWhereItWas()
    {
        QFETCH(QString, target);
        QFETCH(bool, runningCopy);
        QFETCH(bool, lockHeld);
        WriteFileAtomically(folder(u"blocker"_s), "a file where a folder would go");
        QVERIFY(QDir().mkpath(folder(u"other"_s)));
        TStorageLock held(folder(u"other"_s));
        if (lockHeld)
            QCOMPARE(held.TryLock(), TStorageLock::TResult::Locked);
        bool claimingOld = true;
        auto diary = claimedDiary(u"old"_s, [&](const QString &) {
            // The old folder is free; the target is what the row says.
            const bool free = claimingOld || !runningCopy;
            claimingOld = false;
            return std::make_unique<TFakeChannel>(free);
        });

        try {
            diary->SwitchFolder(folder(target));
            QFAIL("the folder was taken");
        } catch (const EDiarixError &error) {
            const QString stays = u"The diary stays in \"%1\"."_s.arg(QDir::toNativeSeparators(folder(u"old"_s)));
            QVERIFY2(error.message().endsWith(stays), qPrintable(error.message()));
        }
        QCOMPARE(diary->Folder(), folder(u"old"_s));
        QCOMPARE(diary->ToDoText(), u"old memo"_s);
        QVERIFY(diary->ToDoLoaded());
        QCOMPARE(diary->PhoneEntries().size(), 1);
        // The old folder is still claimed.
        TStorageLock oldFolder(folder(u"old"_s));
        QCOMPARE(oldFolder.TryLock(), TStorageLock::TResult::HeldByCopy);
    }
};

QTEST_GUILESS_MAIN(TestDiary)
#include "tst_diary.moc"
