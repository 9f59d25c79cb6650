#include "calendar/holidays/easter.h"
#include "calendar/holidays/holidaylist.h"
#include "calendar/store/monthinifile.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gauss's Easter formula with Lichtenberg's corrections: a second,
// independent way to the same dates.
QDate gaussEaster(int year)
{
    const int k = year / 100;
    const int m = 15 + (3 * k + 3) / 4 - (8 * k + 13) / 25;
    const int s = 2 - (3 * k + 3) / 4;
    const int a = year % 19;
    const int d = (19 * a + m) % 30;
    const int r = (d + a / 11) / 29;
    const int og = 21 + d - r;
    const int sz = 7 - (year + year / 4 + s) % 7;
    const int oe = 7 - (og - sz) % 7;
    return QDate(year, 3, 1).addDays(og + oe - 1);
}

THolidayList builtIn(int year)
{
    THolidayList list;
    list.Build(year, true, QString());
    return list;
}

} // namespace

class TestHolidays : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    QTemporaryDir m_storage;

    TDateTime day(int year, int month, int dayOfMonth) { return FromQDate(QDate(year, month, dayOfMonth)); }

private slots:
    void easterKnownYears_data()
    {
        QTest::addColumn<QDate>("easter");
        for (const QDate date :
             {QDate(2024, 3, 31), QDate(2025, 4, 20), QDate(2026, 4, 5), QDate(2027, 3, 28), QDate(1818, 3, 22),
              QDate(2285, 3, 22), QDate(1943, 4, 25), QDate(2038, 4, 25), QDate(1583, 4, 10), QDate(9999, 3, 28)})
            QTest::newRow(qPrintable(date.toString(Qt::ISODate))) << date;
    }
    void easterKnownYears()
    {
        QFETCH(QDate, easter);
        QCOMPARE(ToQDate(EasterSunday(easter.year())), easter);
    }

    void easterAgreesWithGauss()
    {
        for (int year = 1583; year <= 4099; ++year) {
            const QDate easter = ToQDate(EasterSunday(year));
            if (easter != gaussEaster(year))
                QFAIL(qPrintable(QStringLiteral("%1: %2 against %3")
                                     .arg(year)
                                     .arg(easter.toString(Qt::ISODate), gaussEaster(year).toString(Qt::ISODate))));
            QCOMPARE(easter.dayOfWeek(), int(Qt::Sunday));
        }
    }

    void builtInListInOrder()
    {
        const QList<QPair<QString, QDate>> expected = {
            {u"Nouvel an"_qs, QDate(2026, 1, 1)},        {u"Epiphanie"_qs, QDate(2026, 1, 4)},
            {u"Mardi Gras"_qs, QDate(2026, 2, 17)},      {u"Printemps"_qs, QDate(2026, 3, 20)},
            {u"Fête Du Travail"_qs, QDate(2026, 5, 1)},  {u"Armistice 1945"_qs, QDate(2026, 5, 8)},
            {u"Pâques"_qs, QDate(2026, 4, 5)},           {u"Ascension"_qs, QDate(2026, 5, 14)},
            {u"Fête des mères"_qs, QDate(2026, 5, 31)},  {u"Pentecôte"_qs, QDate(2026, 5, 24)},
            {u"Fête des pères"_qs, QDate(2026, 6, 21)},  {u"Eté"_qs, QDate(2026, 6, 21)},
            {u"Fête nationale"_qs, QDate(2026, 7, 14)},  {u"Assomption"_qs, QDate(2026, 8, 15)},
            {u"Automne"_qs, QDate(2026, 9, 22)},         {u"Toussaint"_qs, QDate(2026, 11, 1)},
            {u"Armistice 1918"_qs, QDate(2026, 11, 11)}, {u"Hiver"_qs, QDate(2026, 12, 21)},
            {u"Noël"_qs, QDate(2026, 12, 25)},
        };
        const THolidayList list = builtIn(2026);
        QList<QPair<QString, QDate>> actual;
        for (const THolidayEntry &entry : list.Entries())
            actual.append({entry.Name, ToQDate(entry.Day)});
        QCOMPARE(actual, expected);
        QVERIFY(list.Errors().isEmpty());
    }

    // Where two entries share a day the earlier one is shown.
    void builtInNameOnDay_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        QTest::newRow("2026 father's day before summer") << QDate(2026, 6, 21) << u"Fête des pères"_qs;
        QTest::newRow("2008 Ascension on 1 May") << QDate(2008, 5, 1) << u"Fête Du Travail"_qs;
        QTest::newRow("2006 1 January a Sunday") << QDate(2006, 1, 1) << u"Nouvel an"_qs;
        QTest::newRow("2012 1 January a Sunday") << QDate(2012, 1, 1) << u"Nouvel an"_qs;
        QTest::newRow("2027 Epiphany") << QDate(2027, 1, 3) << u"Epiphanie"_qs;
        QTest::newRow("2026 ordinary day") << QDate(2026, 6, 22) << QString();
    }
    void builtInNameOnDay()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        const THolidayList list = builtIn(date.year());
        QCOMPARE(list.NameOf(FromQDate(date) + 0.75), name);
        QCOMPARE(list.NameOf(FromQDate(date.addYears(1))), QString());
    }

    void mothersDayGivesWayToPentecost_data()
    {
        QTest::addColumn<QDate>("mothersDay");
        for (const QDate date : {QDate(2004, 6, 6), QDate(2007, 6, 3), QDate(2009, 6, 7), QDate(2012, 6, 3),
                                 QDate(2020, 6, 7), QDate(2026, 5, 31), QDate(2027, 5, 30), QDate(2025, 5, 25)})
            QTest::newRow(qPrintable(date.toString(Qt::ISODate))) << date;
    }
    void mothersDayGivesWayToPentecost()
    {
        QFETCH(QDate, mothersDay);
        const THolidayList list = builtIn(mothersDay.year());
        QCOMPARE(list.NameOf(FromQDate(mothersDay)), u"Fête des mères"_qs);
    }

    // The store rebuilds the list for the year of every month it opens and
    // consults it only while holidays are wanted.
    void storeFollowsTheOpenMonth()
    {
        TMonthIniFile store(m_storage.path());
        store.JoursFeries = true;
        store.JoursFeriesDefaut = true;
        store.OpenMonth(day(2026, 12, 24));
        QCOMPARE(store.HolidayName(day(2026, 12, 25)), u"Noël"_qs);
        QCOMPARE(store.HolidayName(day(2027, 1, 1)), QString());

        store.OpenMonth(day(2027, 1, 10));
        QCOMPARE(store.HolidayName(day(2027, 1, 1)), u"Nouvel an"_qs);
        QCOMPARE(store.HolidayName(day(2026, 12, 25)), QString());

        store.JoursFeries = false;
        QCOMPARE(store.HolidayName(day(2027, 1, 1)), QString());
    }

    // A rule file with a broken line still gives the others and lets the
    // month open.
    void storeWithRuleFile()
    {
        const QString path = m_storage.filePath(u"rules.fjf"_qs);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Broken=date(2,30)\r\nNo\xEBl = date(12,25)\r\n");
        file.close();

        TMonthIniFile store(m_storage.path());
        store.JoursFeries = true;
        store.JoursFeriesDefaut = false;
        store.JoursFerieFile = path;
        store.OpenMonth(day(2026, 12, 1));
        QCOMPARE(store.HolidayName(day(2026, 12, 25)), u"Noël "_qs);
        QStringList lines{u"old"_qs};
        store.ListHolidays(lines);
        QCOMPARE(lines,
                 QStringList{u"Noël  : "_qs + QLocale::system().toString(QDate(2026, 12, 25), QLocale::ShortFormat)});
        QCOMPARE(store.Holidays()->Errors().size(), 1);
        QCOMPARE(store.Holidays()->Errors()[0].LineNumber, 1);
    }
};

QTEST_GUILESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
