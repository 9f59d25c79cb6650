#include "calendar/holidaylist.h"

#include <QDir>
#include <QTest>

// The rule files shipped with the program, against the published dates.
class TestHolidayFiles : public QObject
{
    Q_OBJECT

private slots:
    void knownDates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("expected");

        const auto germany = [](const QString &goodFriday, const QString &easterMonday, const QString &ascension,
                                const QString &whitMonday) {
            return QStringList{u"01-01 Neujahr"_qs,
                               goodFriday + u" Karfreitag"_qs,
                               easterMonday + u" Ostermontag"_qs,
                               u"05-01 Tag der Arbeit"_qs,
                               ascension + u" Christi Himmelfahrt"_qs,
                               whitMonday + u" Pfingstmontag"_qs,
                               u"10-03 Tag der Deutschen Einheit"_qs,
                               u"12-25 1. Weihnachtstag"_qs,
                               u"12-26 2. Weihnachtstag"_qs};
        };
        QTest::newRow("Germany 2024") << u"germany.fjf"_qs << 2024
                                      << germany(u"03-29"_qs, u"04-01"_qs, u"05-09"_qs, u"05-20"_qs);
        QTest::newRow("Germany 2025") << u"germany.fjf"_qs << 2025
                                      << germany(u"04-18"_qs, u"04-21"_qs, u"05-29"_qs, u"06-09"_qs);
        QTest::newRow("Germany 2026") << u"germany.fjf"_qs << 2026
                                      << germany(u"04-03"_qs, u"04-06"_qs, u"05-14"_qs, u"05-25"_qs);
        QTest::newRow("Germany 2027") << u"germany.fjf"_qs << 2027
                                      << germany(u"03-26"_qs, u"03-29"_qs, u"05-06"_qs, u"05-17"_qs);

        // 2021: Christmas on a Saturday; 2023: New Year's Day on a Sunday;
        // 2026: Boxing Day on a Saturday; 2028: New Year's Day on a Saturday.
        QTest::newRow("England 2021") << u"uk-england-wales.fjf"_qs << 2021
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"04-02 Good Friday"_qs,
                                                     u"04-05 Easter Monday"_qs,
                                                     u"05-03 Early May bank holiday"_qs,
                                                     u"05-31 Spring bank holiday"_qs,
                                                     u"08-30 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs,
                                                     u"12-27 Christmas Day (substitute day)"_qs,
                                                     u"12-28 Boxing Day (substitute day)"_qs};
        QTest::newRow("England 2023") << u"uk-england-wales.fjf"_qs << 2023
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"01-02 New Year's Day (substitute day)"_qs,
                                                     u"04-07 Good Friday"_qs,
                                                     u"04-10 Easter Monday"_qs,
                                                     u"05-01 Early May bank holiday"_qs,
                                                     u"05-29 Spring bank holiday"_qs,
                                                     u"08-28 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs};
        QTest::newRow("England 2026") << u"uk-england-wales.fjf"_qs << 2026
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"04-03 Good Friday"_qs,
                                                     u"04-06 Easter Monday"_qs,
                                                     u"05-04 Early May bank holiday"_qs,
                                                     u"05-25 Spring bank holiday"_qs,
                                                     u"08-31 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs,
                                                     u"12-28 Boxing Day (substitute day)"_qs};
        QTest::newRow("England 2028") << u"uk-england-wales.fjf"_qs << 2028
                                      << QStringList{u"01-01 New Year's Day"_qs,
                                                     u"01-03 New Year's Day (substitute day)"_qs,
                                                     u"04-14 Good Friday"_qs,
                                                     u"04-17 Easter Monday"_qs,
                                                     u"05-01 Early May bank holiday"_qs,
                                                     u"05-29 Spring bank holiday"_qs,
                                                     u"08-28 Summer bank holiday"_qs,
                                                     u"12-25 Christmas Day"_qs,
                                                     u"12-26 Boxing Day"_qs};

        // 2021 and 2027: Juneteenth and Christmas on a Saturday, 4 July on a
        // Sunday, the next New Year's Day observed on 31 December; 2023: New
        // Year's Day on a Sunday, Veterans Day on a Saturday; 2026: 4 July on
        // a Saturday.
        const auto unitedStates2021Calendar = [](const QString &mlk, const QString &washington, const QString &memorial,
                                                 const QString &labor, const QString &columbus,
                                                 const QString &thanksgiving) {
            return QStringList{u"01-01 New Year's Day"_qs,
                               mlk + u" Birthday of Martin Luther King, Jr."_qs,
                               washington + u" Washington's Birthday"_qs,
                               memorial + u" Memorial Day"_qs,
                               u"06-18 Juneteenth National Independence Day (observed)"_qs,
                               u"06-19 Juneteenth National Independence Day"_qs,
                               u"07-04 Independence Day"_qs,
                               u"07-05 Independence Day (observed)"_qs,
                               labor + u" Labor Day"_qs,
                               columbus + u" Columbus Day"_qs,
                               u"11-11 Veterans Day"_qs,
                               thanksgiving + u" Thanksgiving Day"_qs,
                               u"12-24 Christmas Day (observed)"_qs,
                               u"12-25 Christmas Day"_qs,
                               u"12-31 New Year's Day (observed)"_qs};
        };
        QTest::newRow("United States 2021")
            << u"us-federal.fjf"_qs << 2021
            << unitedStates2021Calendar(u"01-18"_qs, u"02-15"_qs, u"05-31"_qs, u"09-06"_qs, u"10-11"_qs, u"11-25"_qs);
        QTest::newRow("United States 2027")
            << u"us-federal.fjf"_qs << 2027
            << unitedStates2021Calendar(u"01-18"_qs, u"02-15"_qs, u"05-31"_qs, u"09-06"_qs, u"10-11"_qs, u"11-25"_qs);
        QTest::newRow("United States 2023") << u"us-federal.fjf"_qs << 2023
                                            << QStringList{u"01-01 New Year's Day"_qs,
                                                           u"01-02 New Year's Day (observed)"_qs,
                                                           u"01-16 Birthday of Martin Luther King, Jr."_qs,
                                                           u"02-20 Washington's Birthday"_qs,
                                                           u"05-29 Memorial Day"_qs,
                                                           u"06-19 Juneteenth National Independence Day"_qs,
                                                           u"07-04 Independence Day"_qs,
                                                           u"09-04 Labor Day"_qs,
                                                           u"10-09 Columbus Day"_qs,
                                                           u"11-10 Veterans Day (observed)"_qs,
                                                           u"11-11 Veterans Day"_qs,
                                                           u"11-23 Thanksgiving Day"_qs,
                                                           u"12-25 Christmas Day"_qs};
        QTest::newRow("United States 2026") << u"us-federal.fjf"_qs << 2026
                                            << QStringList{u"01-01 New Year's Day"_qs,
                                                           u"01-19 Birthday of Martin Luther King, Jr."_qs,
                                                           u"02-16 Washington's Birthday"_qs,
                                                           u"05-25 Memorial Day"_qs,
                                                           u"06-19 Juneteenth National Independence Day"_qs,
                                                           u"07-03 Independence Day (observed)"_qs,
                                                           u"07-04 Independence Day"_qs,
                                                           u"09-07 Labor Day"_qs,
                                                           u"10-12 Columbus Day"_qs,
                                                           u"11-11 Veterans Day"_qs,
                                                           u"11-26 Thanksgiving Day"_qs,
                                                           u"12-25 Christmas Day"_qs};

        const auto belgium = [](const QString &easter, const QString &easterMonday, const QString &ascension,
                                const QString &whitSunday, const QString &whitMonday) {
            return QStringList{u"01-01 Nouvel an"_qs,
                               easter + u" Pâques"_qs,
                               easterMonday + u" Lundi de Pâques"_qs,
                               u"05-01 Fête du Travail"_qs,
                               ascension + u" Ascension"_qs,
                               whitSunday + u" Pentecôte"_qs,
                               whitMonday + u" Lundi de Pentecôte"_qs,
                               u"07-21 Fête nationale"_qs,
                               u"08-15 Assomption"_qs,
                               u"11-01 Toussaint"_qs,
                               u"11-11 Armistice"_qs,
                               u"12-25 Noël"_qs};
        };
        QTest::newRow("Belgium 2024") << u"belgium.fjf"_qs << 2024
                                      << belgium(u"03-31"_qs, u"04-01"_qs, u"05-09"_qs, u"05-19"_qs, u"05-20"_qs);
        QTest::newRow("Belgium 2025") << u"belgium.fjf"_qs << 2025
                                      << belgium(u"04-20"_qs, u"04-21"_qs, u"05-29"_qs, u"06-08"_qs, u"06-09"_qs);
        QTest::newRow("Belgium 2026") << u"belgium.fjf"_qs << 2026
                                      << belgium(u"04-05"_qs, u"04-06"_qs, u"05-14"_qs, u"05-24"_qs, u"05-25"_qs);
    }
    void knownDates()
    {
        QFETCH(QString, file);
        QFETCH(int, year);
        QFETCH(QStringList, expected);
        THolidayList list;
        list.Build(year, false, QDir(QStringLiteral(DIARIX_HOLIDAY_FILES)).filePath(file));
        QVERIFY(list.Errors().isEmpty());
        QStringList actual;
        for (const THolidayEntry &entry : list.Entries()) {
            const QDate date = ToQDate(entry.Day);
            QCOMPARE(date.year(), year);
            actual.append(date.toString(u"MM-dd"_qs) + u' ' + entry.Name);
        }
        actual.sort();
        expected.sort();
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestHolidayFiles)
#include "tst_holidayfiles.moc"
