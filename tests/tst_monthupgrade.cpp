#include "calendar/store/monthinifile.h"
#include "calendar/store/monthupgrade.h"
#include "tools/atomicfile.h"
#include "tools/clock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QLocale French(QLocale::French, QLocale::France);

} // namespace

class TestMonthUpgrade : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Copies a fixture in place of the month file of March 2004, opens it and
    // returns what the store left in the file.
    QByteArray openFixture(const QString &fixture, TMonthIniFile &store)
    {
        const QString path = store.MonthFileName(2004, 3);
        QFile::remove(path);
        if (!QFile::copy(QStringLiteral(DIARIX_TEST_DATA "/") + fixture, path))
            qFatal("cannot copy the fixture %s", qPrintable(fixture));
        store.OpenMonth(EncodeDate(2004, 3, 1));
        return ReadFileIfExists(path).value();
    }

private slots:
    void initTestCase() { Clock::SetFixedToday(QDate(2026, 12, 24)); }

    void parseShortDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");

        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale china(QLocale::Chinese, QLocale::China);
        QTest::newRow("day/month/year") << French << u"15/03/2004"_s << QDate(2004, 3, 15);
        QTest::newRow("other separators, short parts") << French << u"5.3.2004"_s << QDate(2004, 3, 5);
        QTest::newRow("two-digit year, recent") << French << u"15/03/04"_s << QDate(2004, 3, 15);
        QTest::newRow("two-digit year, last century") << French << u"15/03/80"_s << QDate(1980, 3, 15);
        QTest::newRow("month/day/year") << us << u"3/15/2004"_s << QDate(2004, 3, 15);
        QTest::newRow("year/month/day") << china << u"2004/3/15"_s << QDate(2004, 3, 15);
        QTest::newRow("impossible day") << French << u"31/02/2004"_s << QDate();
        QTest::newRow("wrong order") << us << u"15/03/2004"_s << QDate();
        QTest::newRow("already converted") << French << u"2004-03-15"_s << QDate();
        QTest::newRow("two parts") << French << u"15/03"_s << QDate();
        QTest::newRow("words") << French << u"Infos"_s << QDate();
        QTest::newRow("letters among numbers") << French << u"15 mars 2004"_s << QDate();
    }

    void parseShortDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseShortDate(text, locale).value_or(QDate()), date);
    }

    // The conversion happens in memory: the file stays as it was until the
    // user changes that month, and then its original is kept as ".bak".
    void earlierLayoutsAreConvertedInMemoryUntilAChange_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("notesOf15March");
        QTest::addColumn<QByteArray>("written");

        QTest::newRow("version 1")
            << u"month-v1-1252.data"_s << u"Fête\r\nNoël €"_s
            << QByteArray(
                   "[Infos]\r\nVersion=2\r\n\r\n"
                   "[2004-03-15]\r\nDayData=F\xc3\xaate\\\\No\xc3\xabl \xe2\x82\xac\r\nHoliday=1\r\nField2=1\r\n\r\n");
        QTest::newRow("no version: short dates, Infos at the end, comment kept")
            << u"month-noversion-dmy.data"_s << u"été"_s
            << QByteArray("; written before versions\r\n"
                          "[2004-03-15]\r\nDayData=\xc3\xa9t\xc3\xa9\r\nField1=1\r\nField2=1\r\n\r\n"
                          "[Notes]\r\n\r\n"
                          "[2004-03-16]\r\nHoliday=1\r\n\r\n"
                          "[2004-03-17]\r\nField2=1\r\n\r\n"
                          "[Infos]\r\nVersion=2\r\n\r\n");
    }

    void earlierLayoutsAreConvertedInMemoryUntilAChange()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, notesOf15March);
        QFETCH(QByteArray, written);
        QFile original(QStringLiteral(DIARIX_TEST_DATA "/") + fixture);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray originalBytes = original.readAll();

        auto store = std::make_unique<TMonthIniFile>(m_dir.path(), French);
        const QString path = store->MonthFileName(2004, 3);
        QFile::remove(path + u".bak"_s);
        QCOMPARE(openFixture(fixture, *store), originalBytes);
        QCOMPARE(store->ReadDayData(EncodeDate(2004, 3, 15)), notesOf15March);
        store->OpenMonth(EncodeDate(2004, 4, 1));
        QCOMPARE(ReadFileIfExists(path).value(), originalBytes);
        QVERIFY(!QFile::exists(path + u".bak"_s));

        store->OpenMonth(EncodeDate(2004, 3, 1));
        store->SetField(2, true, EncodeDate(2004, 3, 15));
        store.reset();
        QCOMPARE(ReadFileIfExists(path + u".bak"_s).value(), originalBytes);
        QCOMPARE(ReadFileIfExists(path).value(), written);
    }

    // Only bytes that are no UTF-8 are taken as Windows-1252; a file of
    // other bytes is not written back larger either.
    void textThatIsUtf8StaysUtf8_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("notesOf15March");

        QTest::newRow("UTF-8 without version")
            << QByteArray("[15/03/2004]\r\nDayData=\xc3\xa9t\xc3\xa9 \xe2\x82\xac\r\n") << u"été €"_s;
        QTest::newRow("UTF-8 with a byte order mark")
            << QByteArray("\xef\xbb\xbf[15/03/2004]\r\nDayData=\xc3\xa9t\xc3\xa9 \xe2\x82\xac\r\n") << u"été €"_s;
        QTest::newRow("a UTF-8 line in a Windows-1252 file")
            << QByteArray("[Infos]\r\nVersion=1\r\n[2004-03-14]\r\nDayData=F\xeate\r\n"
                          "[2004-03-15]\r\nDayData=\xc3\xa9t\xc3\xa9\r\n")
            << u"été"_s;
        QTest::newRow("no text at all") << QByteArray("\x01\xff\xfe\x80\x9f[x]\r\n\xc3") << QString();
    }

    void textThatIsUtf8StaysUtf8()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, notesOf15March);
        {
            TMonthIniFile store(m_dir.path(), French);
            WriteFileAtomically(store.MonthFileName(2004, 3), content);
            store.OpenMonth(EncodeDate(2004, 3, 1));
            QCOMPARE(store.ReadDayData(EncodeDate(2004, 3, 15)), notesOf15March);
        }
        QCOMPARE(ReadFileIfExists(m_dir.filePath(u"2004-03.data"_s)).value(), content);
    }

    void otherVersionsAreLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("notesOf15March");

        QTest::newRow("version 3: no date conversion")
            << QByteArray("[Infos]\r\nVersion=3\r\n[15/03/2004]\r\nDayData=x\r\n") << QString();
        QTest::newRow("version 2: bytes that are no UTF-8 read as Windows-1252")
            << QByteArray("[Infos]\nVersion=2\n[2004-03-15]\nDayData=F\xeate\n") << u"Fête"_s;
        // As a text editor may save it: the mark must not hide the version
        // and have the UTF-8 text converted a second time.
        QTest::newRow("version 2 behind a UTF-8 byte order mark")
            << QByteArray("\xef\xbb\xbf[Infos]\r\nVersion=2\r\n[2004-03-15]\r\nDayData=F\xc3\xaate\r\n") << u"Fête"_s;
    }

    void otherVersionsAreLeftAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, notesOf15March);
        TMonthIniFile store(m_dir.path(), French);
        const QString path = store.MonthFileName(2004, 3);
        WriteFileAtomically(path, content);
        store.OpenMonth(EncodeDate(2004, 3, 1));
        QCOMPARE(ReadFileIfExists(path).value(), content);
        QCOMPARE(store.ReadDayData(EncodeDate(2004, 3, 15)), notesOf15March);
    }
};

QTEST_APPLESS_MAIN(TestMonthUpgrade)
#include "tst_monthupgrade.moc"
