#include "tools/dates.h"
#include "tools/errors.h"
#include "tools/kvtools.h"

#include <QDir>
#include <QTest>

class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void dayCountOrigin()
    {
        QCOMPARE(EncodeDate(1899, 12, 30), 0.0);
        QCOMPARE(EncodeDate(1899, 12, 31), NoDate);
        QCOMPARE(EncodeDate(9999, 12, 31), double(LastDayNumber));
        QCOMPARE(FormatIsoDate(EncodeDate(24, 3, 5)), QStringLiteral("0024-03-05"));
        QCOMPARE(FormatIsoDate(45000.75), QStringLiteral("2023-03-15"));
    }

    void impossibleDatesRaise_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("30 February") << 2024 << 2 << 30;
        QTest::newRow("month 13") << 2024 << 13 << 1;
        QTest::newRow("day 0") << 2024 << 1 << 0;
        QTest::newRow("year 0") << 0 << 1 << 1;
        QTest::newRow("year 10000") << 10000 << 1 << 1;
    }
    void impossibleDatesRaise()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        try {
            EncodeDate(year, month, day);
            QFAIL("no error raised");
        } catch (const EConvertError &error) {
            QCOMPARE(error.message(), QStringLiteral("Invalid argument to date encode"));
        }
    }

    void incDate_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("31 Mar - 1 month") << QDate(2024, 3, 31) << 0 << -1 << 0 << QDate(2024, 2, 29);
        QTest::newRow("15 Jan - 13 months") << QDate(2024, 1, 15) << 0 << -13 << 0 << QDate(2022, 12, 15);
        QTest::newRow("31 Jan + 1 month") << QDate(2023, 1, 31) << 0 << 1 << 0 << QDate(2023, 2, 28);
        QTest::newRow("Dec + 1 month") << QDate(2026, 12, 24) << 0 << 1 << 0 << QDate(2027, 1, 24);
        QTest::newRow("29 Feb + 1 year") << QDate(2028, 2, 29) << 1 << 0 << 0 << QDate(2029, 2, 28);
        QTest::newRow("+25 months") << QDate(2020, 11, 30) << 0 << 25 << 0 << QDate(2022, 12, 30);
        QTest::newRow("days after clamp") << QDate(2024, 1, 31) << 0 << 1 << 1 << QDate(2024, 3, 1);
        QTest::newRow("days back") << QDate(2024, 3, 1) << 0 << 0 << -1 << QDate(2024, 2, 29);
    }
    void incDate()
    {
        QFETCH(QDate, start);
        QFETCH(int, years);
        QFETCH(int, months);
        QFETCH(int, days);
        QFETCH(QDate, expected);
        QCOMPARE(ToQDate(IncDate(FromQDate(start), years, months, days)), expected);
    }

    void weekdays()
    {
        const TDateTime sunday = EncodeDate(2026, 1, 4);
        QCOMPARE(IsoDayOfWeek(sunday), 7);
        QCOMPARE(DayOfWeek(sunday), 1);
        QCOMPARE(DayOfWeek(sunday + 6), 7);
        QCOMPARE(ToQDate(FirstSundayOfMonth(2026, 1)), QDate(2026, 1, 4));
        QCOMPARE(ToQDate(FirstSundayOfMonth(2012, 1)), QDate(2012, 1, 1));
        QCOMPARE(IsoWeekNumber(EncodeDate(2027, 1, 1)), 53);
    }

    void nthWeekdayOfMonth_data()
    {
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("n");
        QTest::addColumn<QDate>("expected");
        // March 2026 starts on a Sunday: five Sundays to Tuesdays, four of the rest.
        QTest::newRow("first Sunday") << 1 << 1 << QDate(2026, 3, 1);
        QTest::newRow("second Monday") << 2 << 2 << QDate(2026, 3, 9);
        QTest::newRow("n = 0 counts as 1") << 2 << 0 << QDate(2026, 3, 2);
        QTest::newRow("fifth Monday") << 2 << 5 << QDate(2026, 3, 30);
        QTest::newRow("fifth Wednesday is the fourth") << 4 << 5 << QDate(2026, 3, 25);
        QTest::newRow("n = 6 counts as 5") << 1 << 6 << QDate(2026, 3, 29);
        QTest::newRow("n = -1 counts as 5") << 3 << -1 << QDate(2026, 3, 31);
        QTest::newRow("last Saturday") << 7 << 5 << QDate(2026, 3, 28);
    }
    void nthWeekdayOfMonth()
    {
        QFETCH(int, weekday);
        QFETCH(int, n);
        QFETCH(QDate, expected);
        QCOMPARE(ToQDate(NthWeekdayOfMonth(2026, 3, weekday, n)), expected);
    }

    // The short date with a four-digit year, whatever the locale's own
    // format writes: a date of 2000 never reads as one of 1900.
    void shortDatesWithFourDigitYears_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en_US") << "en_US" << QDate(2000, 1, 1) << "1/1/2000";
        QTest::newRow("en_US, 1999") << "en_US" << QDate(1999, 11, 20) << "11/20/1999";
        QTest::newRow("de_DE") << "de_DE" << QDate(2000, 1, 1) << "01.01.2000";
        QTest::newRow("fr_FR, already four digits") << "fr_FR" << QDate(2000, 1, 1) << "01/01/2000";
        QTest::newRow("nl_NL") << "nl_NL" << QDate(2000, 1, 2) << "02-01-2000";
        QTest::newRow("ja_JP, year first") << "ja_JP" << QDate(2000, 1, 2) << "2000/01/02";
    }

    void shortDatesWithFourDigitYears()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        const QLocale chosen(locale);
        QCOMPARE(FormatShortDate(date, chosen), shown);
        QCOMPARE(chosen.toDate(shown, ShortDateFormatWithFullYear(chosen)), date);
    }

    void dayComparisonsAndNextDay()
    {
        QVERIFY(SameDay(45000.1, 45000.9));
        QVERIFY(DifferentDay(45000.9, 45001.0));
        QCOMPARE(NextDay(45000.0), 45001.0);
        QCOMPARE(NextDay(LastDayNumber), double(LastDayNumber));
    }

    void pathAndNumberHelpers()
    {
        const QString sep = QDir::separator();
        QCOMPARE(IncludeBackslash(QString()), sep);
        QCOMPARE(IncludeBackslash(QStringLiteral("a")), QStringLiteral("a") + sep);
        QCOMPARE(IncludeBackslash(QStringLiteral("a") + sep), QStringLiteral("a") + sep);
        QCOMPARE(ExcludeBackslash(QStringLiteral("a") + sep + sep), QStringLiteral("a") + sep);
        QCOMPARE(ExcludeBackslash(QStringLiteral("a")), QStringLiteral("a"));
        QVERIFY(GetAppFolder().endsWith(sep));
        QCOMPARE(UpCaseAscii(u'q'), QChar(u'Q'));
        QCOMPARE(UpCaseAscii(u'é'), QChar(u'é'));
        QCOMPARE(UpCaseAscii(u'1'), QChar(u'1'));
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
