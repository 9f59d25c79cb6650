#include "calendar/initext.h"
#include "calendar/monthinifile.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const TDateTime March5 = EncodeDate(2024, 3, 5);

QByteArray fileBytes(const QString &path)
{
    return ReadFileIfExists(path).value_or("(missing)");
}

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

    void openingCreatesTheMonthFile()
    {
        TMonthIniFile &store = openMarch();
        QCOMPARE(fileBytes(store.MonthFileName(2024, 3)), QByteArray("[Infos]\r\nVersion=2\r\n\r\n"));
        QVERIFY(!store.Modified);
        QVERIFY(!QFile::exists(store.AnnualFileName()));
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
        QCOMPARE(fileBytes(store.AnnualFileName()), QByteArray());
    }

    void sameMonthWritesButStaysModified()
    {
        TMonthIniFile &store = openMarch();
        store.SetField(1, true, March5);
        store.OpenMonth(EncodeDate(2024, 3, 20));
        QVERIFY(store.Modified);
        QVERIFY(fileBytes(store.MonthFileName(2024, 3)).contains("Field1=1"));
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
        QCOMPARE(fileBytes(store.AnnualFileName()), QByteArray("[Annual]\r\n03-05=y\r\n03-06=\r\n\r\n"));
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
};

QTEST_APPLESS_MAIN(TestMonthIniFile)
#include "tst_monthinifile.moc"
