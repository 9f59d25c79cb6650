#include "calendar/store/diary.h"
#include "calendar/store/monthinifile.h"
#include "calendar/store/storagelock.h"
#include "support/files.h"
#include "filesizelimit.h"
#include "testsupport.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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

    void savesWhatChangedOnly()
    {
        TDiary diary;
        diary.Open(folder());
        QVERIFY(diary.FolderReady());
        diary.LoadToDo();
        diary.LoadPhoneList();
        QVERIFY(diary.SaveChanges().isEmpty());
        QVERIFY(QDir(folder()).isEmpty());

        diary.SetToDoText(u"call Anna\r\nbuy bread"_s);
        diary.Store().OpenMonth(EncodeDate(2024, 3, 5));
        diary.Store().SetDayText(u"dentist"_s, EncodeDate(2024, 3, 5));
        diary.NoteMonthEdit();
        QVERIFY(diary.HasChanges(TDiary::ToDo));
        QVERIFY(!diary.HasChanges(TDiary::PhoneList));
        QVERIFY(diary.SaveChanges().isEmpty());
        QCOMPARE(fileBytes(file(u"ToDo.data"_s)), "call Anna\r\nbuy bread");
        QVERIFY(QFileInfo::exists(file(u"2024-03.data"_s)));
        QVERIFY(!QFileInfo::exists(file(u"Phone.data"_s)));
        QVERIFY(!diary.HasChanges());

        // Nothing changed since: nothing is written again, also when the
        // memo changes and the month does not.
        QVERIFY(QFile::remove(file(u"ToDo.data"_s)));
        QVERIFY(QFile::remove(file(u"2024-03.data"_s)));
        QVERIFY(diary.SaveChanges().isEmpty());
        QVERIFY(!QFileInfo::exists(file(u"ToDo.data"_s)));
        diary.SetToDoText(u"call Anna"_s);
        QVERIFY(diary.SaveChanges().isEmpty());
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
            const QStringList problems = diary.SaveChanges();
            QCOMPARE(problems.size(), 1);
            QVERIFY2(problems[0].contains(QDir::toNativeSeparators(file(u"ToDo.data"_s))), qPrintable(problems[0]));
        }
        QVERIFY(diary.HasChanges(TDiary::ToDo));
        QVERIFY(diary.SaveChanges().isEmpty());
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
        QVERIFY(diary.SaveChanges().isEmpty());
        QVERIFY(QFileInfo(file(unreadable)).isDir());
        QVERIFY(QFileInfo(file(unreadable == u"ToDo.data"_s ? u"Phone.data"_s : u"ToDo.data"_s)).isFile());
    }

    void switchReadsTheNewFolderAndFreesTheOldOne()
    {
        auto diary = claimedDiary(u"old"_s);
        diary->SetToDoText(u"edited"_s);
        QVERIFY(diary->SaveChanges().isEmpty());
        QVERIFY(QDir().mkpath(folder(u"new"_s)));
        WriteFileAtomically(file(u"ToDo.data"_s, u"new"_s), "new memo");
        WriteFileAtomically(file(u"ToDo.data.XYzabc"_s, u"new"_s), "left by a killed write");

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
        diary->Store().SetDayText(u"in the new folder"_s, EncodeDate(2024, 3, 5));
        diary->NoteMonthEdit();
        QVERIFY(diary->SaveChanges().isEmpty());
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
