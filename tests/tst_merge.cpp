#include "calendar/store/inimerge.h"
#include "calendar/store/initext.h"
#include "calendar/store/linemerge.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString OtherTime = u"2024-03-07 18:30"_s;

// Fixtures are written with "\n"; most files break lines with CR LF.
QByteArray crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

QByteArray separator()
{
    return OtherCopySeparator(OtherTime).toUtf8();
}

QByteArray month(const QByteArray &days)
{
    return crlf("[Infos]\nVersion=2\n\n" + days);
}

QByteArray notesOf(const QByteArray &day5, const QByteArray &day6 = {})
{
    QByteArray days = "[2024-03-05]\nDayData=" + day5 + "\n\n";
    if (!day6.isEmpty())
        days += "[2024-03-06]\nDayData=" + day6 + "\n\n";
    return month(days);
}

void setFileTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestMerge : public QObject
{
    Q_OBJECT

private:
    static void addColumns()
    {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("ours");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QByteArray>("merged");
        QTest::addColumn<QStringList>("conflicts");
    }

    static void check(const TMergeOutcome &outcome)
    {
        QFETCH(QByteArray, merged);
        QFETCH(QStringList, conflicts);
        QCOMPARE(outcome.Text, merged);
        QCOMPARE(outcome.Conflicts, conflicts);
        QVERIFY(!outcome.TheirsCut);
    }

private slots:
    void monthFiles_data()
    {
        addColumns();
        const QByteArray day5 = "[2024-03-05]\nDayData=base\n\n";
        const QByteArray base = month(day5);
        QTest::newRow("one side each, different days")
            << base << month("[2024-03-05]\nDayData=ours\n\n")
            << month(day5 + "[2024-03-06]\nDayData=theirs\n\n")
            << month("[2024-03-05]\nDayData=ours\n\n[2024-03-06]\nDayData=theirs\n\n") << QStringList();
        QTest::newRow("only theirs changed")
            << base << base << month("[2024-03-05]\nDayData=theirs\n\n") << month("[2024-03-05]\nDayData=theirs\n\n")
            << QStringList();
        QTest::newRow("both to the same text")
            << base << month("[2024-03-05]\nDayData=same\n\n") << month("[2024-03-05]\nDayData=same\n\n")
            << month("[2024-03-05]\nDayData=same\n\n") << QStringList();
        QTest::newRow("both to different texts")
            << base << month("[2024-03-05]\nDayData=ours\\\\line 2\n\n") << month("[2024-03-05]\nDayData=theirs\n\n")
            << month("[2024-03-05]\nDayData=ours\\\\line 2\\\\" + separator() + "\\\\theirs\n\n")
            << QStringList{u"2024-03-05"_s};
        QTest::newRow("both added the same new day differently")
            << month("") << month("[2024-03-09]\nDayData=ours\n\n") << month("[2024-03-09]\nDayData=theirs\n\n")
            << month("[2024-03-09]\nDayData=ours\\\\" + separator() + "\\\\theirs\n\n")
            << QStringList{u"2024-03-09"_s};
        QTest::newRow("one side holds every word of the other: it is kept")
            << month("") << month("[2024-03-09]\nDayData=a b c\n\n") << month("[2024-03-09]\nDayData=a c\n\n")
            << month("[2024-03-09]\nDayData=a b c\n\n") << QStringList();
        QTest::newRow("an earlier conflict's part that ours holds is not kept again")
            << month("") << month("[2024-03-09]\nDayData=a1 a2 a3\n\n")
            << month("[2024-03-09]\nDayData=b1\\\\" + separator() + "\\\\a1 a2\n\n")
            << month("[2024-03-09]\nDayData=a1 a2 a3\\\\" + separator() + "\\\\b1\n\n") << QStringList{u"2024-03-09"_s};
        QTest::newRow("a note emptied here, changed there: theirs is kept")
            << base << month("[2024-03-05]\nDayData=\n\n") << month("[2024-03-05]\nDayData=theirs\n\n")
            << month("[2024-03-05]\nDayData=theirs\n\n") << QStringList{u"2024-03-05"_s};
        QTest::newRow("a note emptied here, unchanged there")
            << base << month("[2024-03-05]\nDayData=\n\n") << base << month("[2024-03-05]\nDayData=\n\n")
            << QStringList();
        QTest::newRow("a day removed there stays removed")
            << base << base << month("") << month("") << QStringList();
        QTest::newRow("a day removed there but changed here comes back")
            << base << month("[2024-03-05]\nDayData=ours\n\n") << month("")
            << month("[2024-03-05]\nDayData=ours\n\n") << QStringList{u"2024-03-05"_s};
        QTest::newRow("marks per key")
            << month("[2024-03-05]\nHoliday=1\nField1=0\n\n") << month("[2024-03-05]\nHoliday=0\nField1=0\n\n")
            << month("[2024-03-05]\nHoliday=1\nField1=1\nField2=1\n\n")
            << month("[2024-03-05]\nHoliday=0\nField1=1\nField2=1\n\n") << QStringList();
        QTest::newRow("a mark set on both sides stays set")
            << month("") << month("[2024-03-05]\nHoliday=0\n\n") << month("[2024-03-05]\nHoliday=1\n\n")
            << month("[2024-03-05]\nHoliday=1\n\n") << QStringList();
        QTest::newRow("unknown sections, keys and comments kept as they stand on disk")
            << month("[2024-03-05]\nDayData=base\nMood=calm\n\n")
            << month("[2024-03-05]\nDayData=ours\nMood=calm\n\n")
            << crlf("; written by hand\n[Infos]\nVersion=2\nEditor =  vi \n\n[2024-03-05]\n  DayData = base\n"
                    "Mood=happy\nno equals sign here\n\n[Elsewhere]\nDayData=not a day\n")
            << crlf("; written by hand\n[Infos]\nVersion=2\nEditor =  vi \n\n[2024-03-05]\nDayData=ours\n"
                    "Mood=happy\nno equals sign here\n\n[Elsewhere]\nDayData=not a day\n")
            << QStringList();
        QTest::newRow("a new key goes to the last section of its name, before its empty lines")
            << month("") << month("[2024-03-05]\nDayData=base\nField2=1\n\n")
            << month("[2024-03-05]\nDayData=old\n\n[2024-03-05]\nDayData=base\n\n\n[2024-03-06]\n")
            << month("[2024-03-05]\nDayData=old\n\n[2024-03-05]\nDayData=base\nField2=1\n\n\n[2024-03-06]\n")
            << QStringList();
        QTest::newRow("line feeds, a byte order mark and no final break on disk")
            << month("") << month("[2024-03-05]\nDayData=ours\n\n[2024-03-06]\nHoliday=1\n\n")
            << QByteArray("\xef\xbb\xbf[Infos]\nVersion=2\n\n[2024-03-05]\nField1=1")
            << QByteArray("\xef\xbb\xbf[Infos]\nVersion=2\n\n[2024-03-05]\nField1=1\nDayData=ours\n\n"
                          "[2024-03-06]\nHoliday=1\n\n")
            << QStringList();
    }

    void monthFiles()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        check(MergeMonthText(base, ours, theirs, OtherTime));
    }

    void annualNotes_data()
    {
        addColumns();
        const QByteArray base = crlf("[Annual]\n03-05=birthday\n12-25=\n");
        QTest::newRow("one side each")
            << base << crlf("[Annual]\n03-05=birthday\n12-25=presents\n")
            << crlf("[Annual]\n03-05=birthday of A\n12-25=\n")
            << crlf("[Annual]\n03-05=birthday of A\n12-25=presents\n") << QStringList();
        QTest::newRow("both to different texts")
            << base << crlf("[Annual]\n03-05=party\n12-25=\n") << crlf("[Annual]\n03-05=cake\n12-25=\n")
            << crlf("[Annual]\n03-05=party\\\\" + separator() + "\\\\cake\n12-25=\n") << QStringList{u"03-05"_s};
        QTest::newRow("a file that was not there")
            << QByteArray() << crlf("[Annual]\n01-01=new year\n") << QByteArray()
            << crlf("[Annual]\n01-01=new year\n\n") << QStringList();
    }

    void annualNotes()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        check(MergeAnnualText(base, ours, theirs, OtherTime));
    }

    void lines_data()
    {
        addColumns();
        const QByteArray base = crlf("buy bread\ncall Ann\nfix bike");
        QTest::newRow("to-do: added on both sides, in their places")
            << base << crlf("write card\nbuy bread\ncall Ann\nfix bike")
            << crlf("buy bread\ncall Ann\nfix bike\npay rent")
            << crlf("write card\nbuy bread\ncall Ann\nfix bike\npay rent") << QStringList();
        QTest::newRow("to-do: removed here, unchanged there")
            << base << crlf("buy bread\nfix bike") << base << crlf("buy bread\nfix bike") << QStringList();
        QTest::newRow("to-do: removed there, changed next to it here: both kept")
            << base << crlf("buy bread\ncall Ann\nfix both bikes") << crlf("buy bread\nfix bike")
            << crlf("buy bread\ncall Ann\nfix both bikes\nfix bike") << QStringList{u"fix bike"_s};
        QTest::newRow("to-do: one line changed both ways keeps both")
            << base << crlf("buy bread\ncall Ann at 6\nfix bike") << crlf("buy bread\ncall Ann at 8\nfix bike")
            << crlf("buy bread\ncall Ann at 6\ncall Ann at 8\nfix bike") << QStringList{u"call Ann at 8"_s};
        QTest::newRow("to-do: line feeds on disk")
            << base << base << QByteArray("buy bread\ncall Ann\nfix bike\nmore") << crlf("buy bread\ncall Ann\nfix bike\nmore")
            << QStringList();
        QTest::newRow("to-do: an empty last line from there stays")
            << base << base << crlf("buy bread\ncall Ann\nfix bike\n\n") << crlf("buy bread\ncall Ann\nfix bike\n\n")
            << QStringList();
        QTest::newRow("phone: a file never read, both sides new")
            << QByteArray() << crlf("Ann|123|\n") << crlf("Ann|123|\nBob|456|\n") << crlf("Ann|123|\nBob|456|\n")
            << QStringList();
        QTest::newRow("phone: entries added and a number changed")
            << crlf("Ann|123|\nBob|456|\n") << crlf("Ann|999|\nBob|456|\nCy|7|\n")
            << crlf("Ann|123|\nBob|456|\nDee|8|\n") << crlf("Ann|999|\nBob|456|\nCy|7|\nDee|8|\n") << QStringList();
    }

    void lines()
    {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        check(MergeTextLines(base, ours, theirs));
    }

    // How a version found on disk is merged with what this copy wrote. The
    // copy read day 5 as "one" an hour ago, then saved "one two" and "one
    // two three", and typed nothing since; another version is then found,
    // stamped (as a sync tool keeps the time it was written at) a second
    // after the last save (written before that save could reach the other
    // computer) or a minute after it (written once it had).
    void mergeRules_data()
    {
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<qint64>("writtenAfterLastSaveMs");
        QTest::addColumn<QByteArray>("day5");
        QTest::addColumn<QByteArray>("day6");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<bool>("damaged");
        const QByteArray cut = notesOf("one two three").chopped(8);
        // The separator names the other version's file time.
        const QByteArray both = "one two three\\\\<separator>\\\\one two there";
        QTest::newRow("stale echo of this copy's earlier save: ours stays")
            << notesOf("one two") << qint64(-1) << QByteArray("one two three") << QByteArray() << false << false;
        QTest::newRow("concurrent version of another day: both days kept")
            << notesOf("one two", "theirs") << qint64(1000) << QByteArray("one two three") << QByteArray("theirs")
            << false << false;
        QTest::newRow("concurrent version with words of its own: both versions kept")
            << notesOf("one two there") << qint64(1000) << both << QByteArray() << true << false;
        QTest::newRow("real deletion on the other side, after it had our save: taken")
            << notesOf("one three") << qint64(60000) << QByteArray("one three") << QByteArray() << false << false;
        QTest::newRow("deletion on the other side before our save reached it: ours stays")
            << notesOf("one three") << qint64(1000) << QByteArray("one two three") << QByteArray() << false << false;
        QTest::newRow("emptied file: ours written again")
            << QByteArray() << qint64(60000) << QByteArray("one two three") << QByteArray() << false << true;
        QTest::newRow("cut file: ours written again")
            << cut << qint64(60000) << QByteArray("one two three") << QByteArray() << false << true;
    }

    void mergeRules()
    {
        QFETCH(QByteArray, theirs);
        QFETCH(qint64, writtenAfterLastSaveMs);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"2024-03.data"_s);
        WriteFileAtomically(path, notesOf("one"));
        setFileTime(path, QDateTime::currentDateTime().addSecs(-3600));
        TDataFiles files(SyncDelayMs);
        files.Read(path);
        files.Write(path, notesOf("one two"), MergeMonthText);
        const QDateTime lastSave = QFileInfo(path).lastModified();
        files.Write(path, notesOf("one two three"), MergeMonthText);

        WriteFileAtomically(path, theirs);
        if (writtenAfterLastSaveMs >= 0)
            setFileTime(path, QFileInfo(path).lastModified().addMSecs(writtenAfterLastSaveMs));
        else
            setFileTime(path, lastSave);
        const QString theirTime = QFileInfo(path).lastModified().toString(u"yyyy-MM-dd HH:mm"_s);
        const TIniText merged = TIniText::FromBytes(files.Write(path, notesOf("one two three"), MergeMonthText));
        QFETCH(QByteArray, day5);
        QCOMPARE(merged.ReadValue("2024-03-05", "DayData"),
                 day5.replace("<separator>", OtherCopySeparator(theirTime).toUtf8()));
        QTEST(merged.ReadValue("2024-03-06", "DayData"), "day6");
        QCOMPARE(TIniText::FromFile(path).ReadValue("2024-03-05", "DayData"),
                 merged.ReadValue("2024-03-05", "DayData"));
        const QList<TFileConflict> conflicts = files.TakeConflicts();
        QFETCH(bool, conflict);
        QFETCH(bool, damaged);
        // A version that could not be merged cleanly is kept beside the file.
        QCOMPARE(conflicts.size(), conflict || damaged ? 1 : 0);
        if (!conflicts.isEmpty()) {
            QCOMPARE(conflicts[0].Conflicts, conflict ? QStringList{u"2024-03-05"_s} : QStringList());
            QCOMPARE(conflicts[0].Damaged, damaged);
            QCOMPARE(ReadFileIfExists(conflicts[0].KeptAs).value_or("(missing)"), theirs);
        }
    }

    // Readers stop at a NUL: what follows it cannot be merged, so the merge
    // says so and the caller keeps the whole file aside.
    void textCutByNul()
    {
        const QByteArray base = month("[2024-03-05]\nDayData=base\n\n");
        const QByteArray theirs = month("[2024-03-05]\nDayData=theirs\n") + QByteArray("\0[2024-03-06]\r\n", 16);
        const TMergeOutcome merged = MergeMonthText(base, base, theirs, OtherTime);
        QVERIFY(merged.TheirsCut);
        QVERIFY(merged.NeedsCopy());
        QCOMPARE(merged.Text, month("[2024-03-05]\nDayData=theirs\n"));

        const TMergeOutcome lines = MergeTextLines("a", "a", QByteArray("a\r\nb\0c", 6));
        QVERIFY(lines.TheirsCut);
        QCOMPARE(lines.Text, QByteArray("a\r\nb"));
    }
};

QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
