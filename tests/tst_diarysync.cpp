#include "app/diarysync.h"
#include "calendarfixture.h"
#include "messageboxes.h"
#include "tools/atomicfile.h"

#include <QElapsedTimer>

namespace {

// A sync object over the fixture's diary, its to-do memo read, with a
// window whose editing the test decides and the parts it was asked to show
// again.
struct TSyncFixture
{
    TSyncFixture()
    {
        Calendar.Diary().LoadToDo();
        Sync = new TDiarySync(Calendar.Diary(), Window, &Window,
                              {.Editing = [this] { return Editing; },
                               .ShowMerged = [this](int parts) { Shown.append(parts); },
                               .Terminating = [] { return false; }});
    }

    QString ToDoFile() { return Calendar.Diary().ToDoFileName(); }

    TCalendarFixture Calendar;
    QWidget Window;
    TDiarySync *Sync;
    bool Editing = false;
    QList<int> Shown;
};

} // namespace

class TestDiarySync : public QObject
{
    Q_OBJECT

private slots:
    void editsAreWrittenAtThePause()
    {
        TSyncFixture fixture;
        fixture.Calendar.Diary().SetToDoText(QStringLiteral("buy milk"));
        QElapsedTimer waited;
        waited.start();
        fixture.Sync->NoteEdit();
        QTest::qWait(500);
        QVERIFY(!ReadFileIfExists(fixture.ToDoFile()));
        QTRY_COMPARE_WITH_TIMEOUT(ReadFileIfExists(fixture.ToDoFile()).value_or(""), QByteArray("buy milk"), 5000);
        QVERIFY(waited.elapsed() >= 1500);
    }

    // What a sync tool brings in waits while the user edits, and is merged
    // and shown again at the pause.
    void diskChangesWaitForThePause()
    {
        TSyncFixture fixture;
        TMessageBoxAnswerer answerer;
        fixture.Calendar.Diary().SetToDoText(QStringLiteral("buy milk"));
        fixture.Calendar.Diary().SaveChanges();
        WriteFileAtomically(fixture.ToDoFile(), "buy milk\r\nand bread");
        fixture.Editing = true;
        emit fixture.Calendar.Diary().ChangedOnDisk();
        QVERIFY(fixture.Shown.isEmpty());

        fixture.Editing = false;
        fixture.Sync->NoteEdit();
        QTRY_COMPARE_WITH_TIMEOUT(fixture.Shown, QList<int>({TDiary::ToDo}), 5000);
        QVERIFY(fixture.Calendar.Diary().ToDoText().endsWith(QStringLiteral("and bread")));
        QVERIFY(answerer.Shown.isEmpty());
    }

private:
    TestHome m_home;
};

QTEST_MAIN(TestDiarySync)
#include "tst_diarysync.moc"
