#include "calendar/store/initext.h"
#include "calendar/store/monthinifile.h"
#include "support/files.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"

#include "filesizelimit.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const TDateTime March5 = EncodeDate(2024, 3, 5);

} // namespace

class TestMonthIniFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMonthIniFile> m_store;

    QString folder() const { return m_dir->path(); }
    TMonthIniFile &openMarch()
    {
        m_store = std::make_unique<TMonthIniFile>(folder());
        m_store->OpenMonth(March5);
        return *m_store;
    }
    // A new store reads the files again, as the grid's ReloadData does.
    TMonthIniFile &reopen()
    {
        m_store->Flush();
        return openMarch();
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        m_store.reset();
        m_dir.reset();
    }

    void monthFileName()
    {
        const TMonthIniFile store(QStringLiteral("/data"));
        QCOMPARE(store.MonthFileName(2024, 3), QStringLiteral("/data/2024-03.data"));
        QCOMPARE(store.MonthFileName(987, 11), QStringLiteral("/data/0987-11.data"));
        QCOMPARE(TMonthIniFile(QStringLiteral("/data/")).AnnualFileName(), QStringLiteral("/data/Annual.data"));
    }

    // A month gets a file only once it holds something: browsing leaves no
    // empty files. A file the store created and that holds nothing any
    // more goes again; one that was there before stays.
    void daySectionNames_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("padded month and day") << QDate(2024, 3, 5) << QByteArray("2024-03-05");
        QTest::newRow("end of a year") << QDate(2099, 12, 31) << QByteArray("2099-12-31");
        QTest::newRow("year below 1000") << QDate(987, 11, 30) << QByteArray("0987-11-30");
    }

    void daySectionNames()
    {
        QFETCH(QDate, day);
        QFETCH(QByteArray, section);
        QCOMPARE(DaySectionName(EncodeDate(day.year(), day.month(), day.day())), section);
    }

    void monthFileOnlyWhenItHoldsSomething()
    {
        TMonthIniFile &store = openMarch();
        const QString march = store.MonthFileName(2024, 3);
        QVERIFY(!QFile::exists(march));
        QVERIFY(!store.Modified);
        QVERIFY(!QFile::exists(store.AnnualFileName()));

        // Marks cleared and notes emptied count as nothing.
        store.SetHoliday(false, March5);
        store.SetDayText(QString(), March5);
        store.Flush();
        QVERIFY(!QFile::exists(march));

        store.SetDayText(u"dentist"_s, March5);
        store.Flush();
        QVERIFY(fileBytes(march).contains("DayData=dentist"));
        store.SetDayText(QString(), March5);
        store.Flush();
        QVERIFY(!QFile::exists(march));

        // A file found at the opening stays, emptied.
        WriteFileAtomically(march, "[Infos]\r\nVersion=2\r\n\r\n[2024-03-05]\r\nField1=1\r\n\r\n");
        store.OpenMonth(EncodeDate(2024, 4, 1));
        store.OpenMonth(March5);
        store.SetField(1, false, March5);
        store.Flush();
        QVERIFY(fileBytes(march).contains("Field1=0"));
    }

    // A file the store created but another program changed since is not
    // the store's to remove.
    void changedFileIsNotRemoved()
    {
        TMonthIniFile &store = openMarch();
        const QString march = store.MonthFileName(2024, 3);
        store.SetField(2, true, March5);
        store.Flush();
        WriteFileAtomically(march, fileBytes(march) + "[2024-03-09]\r\nDayData=from the laptop\r\n\r\n");
        store.SetField(2, false, March5);
        store.Flush();
        QVERIFY(QFile::exists(march));
    }

    void marksAreWrittenAtTheNextChangeOfMonth()
    {
        TMonthIniFile &store = openMarch();
        const TDateTime march6 = EncodeDate(2024, 3, 6);
        store.SetHoliday(true, March5);
        store.SetField(2, true, March5);
        store.SetHoliday(false, march6);
        QVERIFY(store.Modified);
        QVERIFY(store.GetHoliday(March5));
        QVERIFY(!store.GetField(1, March5));
        QVERIFY(store.GetField(2, March5));
        QVERIFY(!store.GetHoliday(march6));

        store.OpenMonth(EncodeDate(2024, 4, 1));
        QVERIFY(!store.Modified);
        QCOMPARE(fileBytes(store.MonthFileName(2024, 3)), QByteArray("[Infos]\r\nVersion=2\r\n\r\n"
                                                                     "[2024-03-05]\r\nHoliday=1\r\nField2=1\r\n\r\n"
                                                                     "[2024-03-06]\r\nHoliday=0\r\n\r\n"));
        // Marks now belong to another month: nothing found, nothing written.
        QVERIFY(!store.GetHoliday(March5));
        QVERIFY_THROWS_EXCEPTION(EFileError, store.SetHoliday(true, March5));
        // No annual line changed.
        QVERIFY(!QFile::exists(store.AnnualFileName()));
    }

    // A sync tool brings newer versions of both files after a save: with
    // nothing typed since, the store takes them in, and no later save or
    // close may put the older copy back, not even when the text shown is
    // saved again.
    void savedFilesAreNotWrittenAgainWithoutAChange()
    {
        TMonthIniFile &store = openMarch();
        store.SetDayText(u">> yearly\r\nnotes"_s, March5);
        store.SetField(1, true, March5);
        store.OpenMonth(EncodeDate(2024, 3, 20));
        QVERIFY(!store.Modified);
        QVERIFY(fileBytes(store.MonthFileName(2024, 3)).contains("Field1=1"));

        const QByteArray newerMonth = "[Infos]\r\nVersion=2\r\n\r\n[2024-03-05]\r\nDayData=from the laptop\r\n";
        const QByteArray newerAnnual = "[Annual]\r\n03-05=laptop\r\n";
        WriteFileAtomically(store.MonthFileName(2024, 3), newerMonth);
        WriteFileAtomically(store.AnnualFileName(), newerAnnual);
        store.OpenMonth(EncodeDate(2024, 3, 21));
        QCOMPARE(store.GetDayText(March5), u">> laptop\r\nfrom the laptop"_s);
        QVERIFY(!store.GetField(1, March5));
        store.SetDayText(u">> laptop\r\nfrom the laptop"_s, March5);
        QVERIFY(!store.Modified);
        store.Flush();
        m_store.reset();
        QCOMPARE(fileBytes(MonthFileNameIn(folder(), 2024, 3)), newerMonth);
        QCOMPARE(fileBytes(folder() + u"/Annual.data"_s), newerAnnual);
        QVERIFY(QDir(folder()).entryList({u"*.conflict-*"_s}).isEmpty());
    }

    // Comments and any text before the first section are the user's.
    void unknownLinesSurviveASave()
    {
        TMonthIniFile probe(folder());
        const QByteArray preamble = QByteArray("Notes kept by hand, not by the program.\r\n").repeated(70);
        WriteFileAtomically(probe.AnnualFileName(), preamble + "[Annual]\r\n; birthdays below\r\n03-04=x\r\n");
        TMonthIniFile &store = openMarch();
        store.SetDayText(u">> y"_s, March5);
        store.Flush();
        QCOMPARE(fileBytes(store.AnnualFileName()),
                 preamble + "[Annual]\r\n; birthdays below\r\n03-04=x\r\n03-05=y\r\n\r\n");
    }

    void dayTextRoundTrip_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("shownAfterReading");

        QTest::newRow("annual line between own lines")
            << u"x\r\n>>y\r\nz"_s << u">> y\r\nx\r\nz"_s << u">> y\r\nx\r\nz"_s;
        QTest::newRow("shown text saved again is stable")
            << u">> y\r\n>> w\r\nx"_s << u">> y\r\n>> w\r\nx"_s << u">> y\r\n>> w\r\nx"_s;
        QTest::newRow("blanks after the marker beyond the first are kept")
            << u">>   y\r\n>>  w"_s << u">>   y\r\n>>  w\r\n"_s << u">> y\r\n>>  w\r\n"_s;
        QTest::newRow("empty text") << QString() << QString() << QString();
        QTest::newRow("empty first line") << u"\r\nx"_s << u" \r\nx"_s << u"\r\nx"_s;
        QTest::newRow("two backslashes split a line") << u"a\\\\b"_s << u"a\r\nb"_s << u"a\r\nb"_s;
        QTest::newRow("lone line breaks") << u"a\rb\nc\n"_s << u"a\r\nb\r\nc"_s << u"a\r\nb\r\nc"_s;
        QTest::newRow("marker must open the stripped line")
            << u"x >> y\r\n\t>>z"_s << u">> z\r\nx >> y"_s << u">> z\r\nx >> y"_s;
        QTest::newRow("UTF-8 text") << u"Fête\r\n>>Noël"_s << u">> Noël\r\nFête"_s << u">> Noël\r\nFête"_s;
    }

    void dayTextRoundTrip()
    {
        QFETCH(QString, saved);
        QFETCH(QString, shown);
        QFETCH(QString, shownAfterReading);
        TMonthIniFile &store = openMarch();
        store.SetDayText(saved, March5);
        QCOMPARE(store.GetDayText(March5), shown);
        QCOMPARE(reopen().GetDayText(March5), shownAfterReading);
    }

    void dayTextFileLayout()
    {
        TMonthIniFile &store = openMarch();
        store.SetDayText(u"x\r\n>>y\r\nz"_s, March5);
        store.SetDayText(QString(), EncodeDate(2024, 3, 6));
        store.Flush();
        QCOMPARE(fileBytes(store.MonthFileName(2024, 3)), QByteArray("[Infos]\r\nVersion=2\r\n\r\n"
                                                                     "[2024-03-05]\r\nDayData=x\\\\z\r\n\r\n"
                                                                     "[2024-03-06]\r\nDayData=\r\n\r\n"));
        QCOMPARE(fileBytes(store.AnnualFileName()), QByteArray("[Annual]\r\n03-05=y\r\n\r\n"));
    }

    // Notes without annual lines leave the annual notes alone, until a day
    // that had annual lines loses them.
    void annualNotesWrittenOnlyWhenTheirLinesChange()
    {
        TMonthIniFile &store = openMarch();
        store.SetDayText(u"dentist"_s, March5);
        store.Flush();
        QVERIFY(QFile::exists(store.MonthFileName(2024, 3)));
        QVERIFY(!QFile::exists(store.AnnualFileName()));
        store.SetDayText(u">>birthday"_s, March5);
        store.Flush();
        store.SetDayText(u"dentist"_s, March5);
        store.Flush();
        QCOMPARE(fileBytes(store.AnnualFileName()), QByteArray("[Annual]\r\n03-05=\r\n\r\n"));
    }

    void annualLinesShowInEveryYear()
    {
        TMonthIniFile &store = openMarch();
        store.SetDayText(u">>y\r\nx"_s, March5);
        const TDateTime otherYear = EncodeDate(2031, 3, 5);
        store.OpenMonth(otherYear);
        QCOMPARE(store.GetDayText(otherYear), u">> y\r\n"_s);
        // Saving without the line removes it from every year.
        store.SetDayText(u"own"_s, otherYear);
        store.OpenMonth(March5);
        QCOMPARE(store.GetDayText(March5), u"x"_s);
    }

    void withoutAnnualModeTheTextIsStoredWhole()
    {
        m_store = std::make_unique<TMonthIniFile>(folder());
        m_store->AnnualMode = false;
        m_store->OpenMonth(March5);
        m_store->SetDayText(u">>y\r\nx\n"_s, March5);
        QCOMPARE(m_store->GetDayText(March5), u">>y\r\nx\r\n"_s);
        m_store->Flush();
        QVERIFY(fileBytes(m_store->MonthFileName(2024, 3)).contains("DayData=>>y\\\\x\\\\\r\n"));
        QVERIFY(!QFile::exists(m_store->AnnualFileName()));
    }

    // The grid switches AnnualMode before it opens a month; until then the
    // annual lines stay out of view and a saved text must not erase them.
    void annualModeSwitchedOnTakesEffectAtOpenMonth()
    {
        const TMonthIniFile probe(folder());
        WriteFileAtomically(probe.AnnualFileName(), "[Annual]\r\n03-05=y\r\n");
        m_store = std::make_unique<TMonthIniFile>(folder());
        m_store->AnnualMode = false;
        m_store->OpenMonth(March5);
        m_store->AnnualMode = true;
        QCOMPARE(m_store->GetDayText(March5), QString());
        QVERIFY_THROWS_EXCEPTION(EFileError, m_store->SetDayText(u"x"_s, March5));
        m_store->OpenMonth(March5);
        QCOMPARE(m_store->GetDayText(March5), u">> y\r\n"_s);
    }

    // Annual lines typed before the switch is turned off still reach
    // "Annual.data", although the store no longer shows them.
    void annualModeSwitchedOffKeepsPendingAnnualLines()
    {
        TMonthIniFile &store = openMarch();
        store.SetDayText(u">>y\r\nx"_s, March5);
        store.AnnualMode = false;
        store.OpenMonth(EncodeDate(2024, 4, 1));
        QCOMPARE(fileBytes(store.AnnualFileName()), QByteArray("[Annual]\r\n03-05=y\r\n\r\n"));
        QVERIFY(fileBytes(store.MonthFileName(2024, 3)).contains("DayData=x\r\n"));
    }

    void failedWriteKeepsTheOldFileAndTriesAgain()
    {
        TMonthIniFile &store = openMarch();
        const QString path = store.MonthFileName(2024, 3);
        const QByteArray before = fileBytes(path);
        store.SetDayText(QString(200, u'x'), March5);
        {
            const FileSizeLimit limit(100);
            const QString message = errorOf([&] { store.OpenMonth(EncodeDate(2024, 4, 1)); });
            QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        }
        QCOMPARE(fileBytes(path), before);
        QVERIFY(store.Modified);
        QCOMPARE(store.CurMonth, 3);
        QCOMPARE(store.GetDayText(March5), QString(200, u'x'));

        store.OpenMonth(EncodeDate(2024, 4, 1));
        QCOMPARE(store.CurMonth, 4);
        QVERIFY(!store.Modified);
        QVERIFY(fileBytes(path).contains(QByteArray(200, 'x')));
    }

    void storageFolderThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("fileInTheWay");
        QTest::newRow("missing folder") << false;
        QTest::newRow("a file in place of the folder") << true;
    }

    // The month opens in memory, so what the user writes is kept and saved
    // as soon as the folder can take it; until then the store stays in
    // that month. Months that hold nothing need no file and open freely.
    void storageFolderThatCannotBeWritten()
    {
        QFETCH(bool, fileInTheWay);
        const QString storage = m_dir->filePath(QStringLiteral("storage"));
        if (fileInTheWay)
            WriteFileAtomically(storage, "not a folder");
        TMonthIniFile store(storage);
        store.OpenMonth(March5);
        const TDateTime april1 = EncodeDate(2024, 4, 1);
        store.OpenMonth(april1);
        QCOMPARE(store.CurMonth, 4);

        store.SetDayText(u"kept"_s, april1);
        const QString message = errorOf([&] { store.OpenMonth(March5); });
        QVERIFY2(message.contains(QDir::toNativeSeparators(store.MonthFileName(2024, 4))), qPrintable(message));
        QCOMPARE(store.CurMonth, 4);

        QFile::remove(storage);
        EnsureFolderExists(storage);
        store.OpenMonth(March5);
        QVERIFY(fileBytes(store.MonthFileName(2024, 4)).contains("DayData=kept"));
        QVERIFY(!QFile::exists(store.MonthFileName(2024, 3)));
    }

    void destructionReportsAFailedWriteAsAWarning()
    {
        auto store = std::make_unique<TMonthIniFile>(m_dir->filePath(QStringLiteral("missing")));
        store->OpenMonth(March5);
        store->SetHoliday(true, March5);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("2024-03\\.data")));
        store.reset();
    }

    void unreadableFileLeavesTheOpenMonth()
    {
        TMonthIniFile &store = openMarch();
        store.SetHoliday(true, March5);
        const TDateTime april1 = EncodeDate(2024, 4, 1);
        EnsureFolderExists(store.MonthFileName(2024, 4));
        QVERIFY_THROWS_EXCEPTION(EFileError, store.OpenMonth(april1));
        QCOMPARE(store.CurMonth, 3);
        QVERIFY(store.GetHoliday(March5));
        // A write for the month that did not open must not land in March.
        QVERIFY_THROWS_EXCEPTION(EFileError, store.SetDayText(u"x"_s, april1));
        QVERIFY_THROWS_EXCEPTION(EFileError, store.SetHoliday(true, april1));

        TMonthIniFile blocked(m_dir->filePath(QStringLiteral("other")));
        EnsureFolderExists(blocked.AnnualFileName());
        QVERIFY_THROWS_EXCEPTION(EFileError, blocked.OpenMonth(March5));
        QCOMPARE(blocked.CurMonth, 0);
        QVERIFY_THROWS_EXCEPTION(EFileError, blocked.SetHoliday(true, March5));
    }

    void damagedFilesReadByTheLayoutRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("notes");

        QTest::newRow("garbage bytes")
            << QByteArray("\xff\xfe\x01junk\r\n[\x80\x81]\r\n\x9d=\x8d\r\n[2024-03-05]\r\nDayData=ok\r\n") << u"ok"_s;
        QTest::newRow("lone CRs") << QByteArray("[Infos]\rVersion=2\r[2024-03-05]\rDayData=a\\\\b\r") << u"a\r\nb"_s;
        QTest::newRow("section without name")
            << QByteArray("[]\r\nDayData=no\r\n[2024-03-05]\r\nDayData=yes\r\n") << u"yes"_s;
        QTest::newRow("day section twice")
            << QByteArray("[2024-03-05]\r\nDayData=old\r\n[2024-03-05]\r\nDayData=new\r\n") << u"new"_s;
    }

    // Whatever the file holds besides what the store changed is written back.
    void damagedFilesReadByTheLayoutRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, notes);
        const TMonthIniFile probe(folder());
        WriteFileAtomically(probe.MonthFileName(2024, 3), "[Infos]\r\nVersion=2\r\n" + content);
        TMonthIniFile &store = openMarch();
        QCOMPARE(store.ReadDayData(March5), notes);
        const QByteArray layout = TIniText::FromBytes(fileBytes(store.MonthFileName(2024, 3))).ToBytes();
        store.SetField(1, true, EncodeDate(2024, 3, 6));
        QCOMPARE(reopen().ReadDayData(March5), notes);
        QVERIFY(fileBytes(probe.MonthFileName(2024, 3)).startsWith(layout));
    }

    // The text after a NUL is not read: a copy of the whole file is kept,
    // the message names both, and the file itself keeps that text until the
    // month is changed.
    void textAfterNulIsKeptInACopy_data()
    {
        QTest::addColumn<QByteArray>("content");

        QTest::newRow("version 2") << QByteArray("[Infos]\r\nVersion=2\r\n\0[2024-03-05]\r\nDayData=after\r\n", 50);
        QTest::newRow("no version") << QByteArray("[2024-03-04]\r\nDayData=x\r\n\0[2024-03-05]\r\nDayData=after\r\n",
                                                  55);
    }

    void textAfterNulIsKeptInACopy()
    {
        QFETCH(QByteArray, content);
        const TMonthIniFile probe(folder());
        const QString path = probe.MonthFileName(2024, 3);
        WriteFileAtomically(path, content);
        for (int pass = 0; pass < 2; ++pass) {
            TMonthIniFile store(folder());
            const QString message = errorOf([&] { store.OpenMonth(March5); });
            QVERIFY2(message.contains(QStringLiteral("NUL")) && message.contains(QDir::toNativeSeparators(path)) &&
                         message.contains(QDir::toNativeSeparators(path + QStringLiteral(".bak"))),
                     qPrintable(message));
            QCOMPARE(store.CurMonth, 3);
            QCOMPARE(store.ReadDayData(March5), QString());
        }
        QCOMPARE(fileBytes(path), content);
        QCOMPARE(fileBytes(path + QStringLiteral(".bak")), content);
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak2")));
        {
            TMonthIniFile store(folder());
            errorOf([&] { store.OpenMonth(March5); });
            store.SetField(1, true, March5);
        }
        QVERIFY(!fileBytes(path).contains("after"));
        QCOMPARE(fileBytes(path + QStringLiteral(".bak")), content);

        // Blanks and NUL bytes at the end, as a crash can leave them, hide nothing.
        WriteFileAtomically(path, QByteArray("[Infos]\r\nVersion=2\r\n\0\0\0 \r\n", 27));
        TMonthIniFile store(folder());
        store.OpenMonth(March5);
    }

    void nulTypedInANoteDoesNotCutTheFile()
    {
        TMonthIniFile &store = openMarch();
        store.SetDayText(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), March5);
        store.SetHoliday(true, EncodeDate(2024, 3, 31));
        TMonthIniFile &again = reopen();
        QCOMPARE(again.ReadDayData(March5), u"ab"_s);
        QVERIFY(again.GetHoliday(EncodeDate(2024, 3, 31)));
    }

    void annualNotesThatAreNoUtf8ReadAsWindows1252()
    {
        const TMonthIniFile probe(folder());
        WriteFileAtomically(probe.AnnualFileName(), "[Annual]\r\n03-05=No\xebl\r\n");
        QCOMPARE(openMarch().GetDayText(March5), u">> Noël\r\n"_s);
    }

    void largeFile()
    {
        const TMonthIniFile probe(folder());
        QByteArray content("[Infos]\r\nVersion=2\r\n[2024-03-04]\r\n");
        const QByteArray line = "k" + QByteArray(1000, 'v') + "\r\n";
        while (content.size() < 20 * 1024 * 1024)
            content += line;
        content += "[2024-03-05]\r\nDayData=end\r\n";
        WriteFileAtomically(probe.MonthFileName(2024, 3), content);
        TMonthIniFile &store = openMarch();
        QCOMPARE(store.ReadDayData(March5), u"end"_s);
        store.SetHoliday(true, March5);
        store.Flush();
        // Written back whole: an empty line after each of the three sections,
        // and the new mark.
        QCOMPARE(fileBytes(store.MonthFileName(2024, 3)).size(),
                 content.size() + 3 * 2 + qsizetype(strlen("Holiday=1\r\n")));
    }

    void holidayListFollowsTheSettings()
    {
        TMonthIniFile store(folder());
        store.JoursFeries = false;
        store.OpenMonth(March5);
        QVERIFY(!store.Holidays());
        QStringList lines{u"untouched"_s};
        store.ListHolidays(lines);
        QCOMPARE(lines, QStringList{u"untouched"_s});

        store.JoursFeries = true;
        store.OpenMonth(EncodeDate(2025, 1, 1));
        QVERIFY(store.Holidays());
        store.ListHolidays(lines);
        QCOMPARE(lines, store.Holidays()->Lines());
        store.JoursFeries = false;
        QCOMPARE(store.HolidayName(EncodeDate(2025, 1, 1)), QString());
    }
};

QTEST_APPLESS_MAIN(TestMonthIniFile)
#include "tst_monthinifile.moc"
