#include "calendar/month/monthlayout.h"

#include <QTest>

class TestMonthLayout : public QObject
{
    Q_OBJECT

private slots:
    void firstOfMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<int>("monthOffset");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("lastRow");

        // 1 February 2026 is a Sunday, 1 March 2026 a Sunday, 1 August 2026 a Saturday.
        QTest::newRow("Sunday first, first on Sunday") << 2026 << 2 << 0 << 1 << 1 << 4;
        QTest::newRow("Monday first, first on Sunday") << 2026 << 3 << 1 << -5 << 7 << 6;
        QTest::newRow("Sunday first, first on Saturday") << 2026 << 8 << 0 << -5 << 7 << 6;
        QTest::newRow("Saturday first, first on Saturday") << 2026 << 8 << 6 << 1 << 1 << 5;
        QTest::newRow("Wednesday first, first on Sunday") << 2026 << 3 << 3 << -3 << 5 << 5;
        QTest::newRow("Monday first, leap February") << 2024 << 2 << 1 << -2 << 4 << 5;
        QTest::newRow("out-of-range start taken modulo 7") << 2026 << 3 << 8 << -5 << 7 << 6;
    }

    void firstOfMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, startOfWeek);
        QFETCH(int, monthOffset);
        QFETCH(int, firstColumn);
        QFETCH(int, lastRow);

        const TMonthLayout layout(year, month, startOfWeek);
        QCOMPARE(layout.MonthOffset(), monthOffset);
        QCOMPARE(layout.CellOfDay(1), (TGridCell{firstColumn, 1}));
        QCOMPARE(layout.CellOfDay(layout.DaysInMonth()).Row, lastRow);
        for (int col = 1; col < firstColumn; ++col)
            QVERIFY(!layout.IsDayCell(col, 1));
        for (int row = lastRow + 1; row <= TMonthLayout::WeekRows; ++row) {
            for (int col = 1; col <= 7; ++col)
                QVERIFY(!layout.IsDayCell(col, row));
            QCOMPARE(layout.ShownWeekNumber(row), 0);
        }
    }

    // Every start of the week over a decade: each day of the month sits in
    // the column of its weekday, and cells map back to the same day.
    void everyDayInItsWeekdayColumn()
    {
        for (int start = 0; start < 7; ++start) {
            for (int year = 2020; year <= 2030; ++year) {
                for (int month = 1; month <= 12; ++month) {
                    const TMonthLayout layout(year, month, start);
                    QVERIFY(layout.MonthOffset() >= -5 && layout.MonthOffset() <= 1);
                    for (int day = 1; day <= layout.DaysInMonth(); ++day) {
                        const TGridCell cell = layout.CellOfDay(day);
                        const TDateTime date = EncodeDate(year, month, day);
                        QVERIFY(layout.IsDayCell(cell.Col, cell.Row));
                        QCOMPARE(layout.DayAt(cell.Col, cell.Row), day);
                        QCOMPARE(layout.DateAt(cell.Col, cell.Row), date);
                        QCOMPARE(layout.WeekdayOfColumn(cell.Col), DayOfWeek(date) - 1);
                    }
                }
            }
        }
    }

    void blankCellsStandForNeighbouringDays()
    {
        const TMonthLayout march(2026, 3, 1); // first in column 7
        QCOMPARE(march.DateAt(6, 1), EncodeDate(2026, 2, 28));
        QCOMPARE(march.DateAt(1, 1), EncodeDate(2026, 2, 23));
        QCOMPARE(march.DateAt(3, 6), EncodeDate(2026, 4, 1));
    }

    void shownWeekNumbers_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<QList<int>>("weeks");

        QTest::newRow("December 2026, Sunday first") << 2026 << 12 << 0 << QList<int>{49, 50, 51, 52, 53, 0};
        QTest::newRow("December 2026, Monday first") << 2026 << 12 << 1 << QList<int>{49, 50, 51, 52, 53, 0};
        QTest::newRow("January 2027, Monday first") << 2027 << 1 << 1 << QList<int>{53, 1, 2, 3, 4, 0};
        QTest::newRow("January 2027, Sunday first") << 2027 << 1 << 0 << QList<int>{53, 1, 2, 3, 4, 5};
        QTest::newRow("February 2026, Sunday first") << 2026 << 2 << 0 << QList<int>{6, 7, 8, 9, 0, 0};
        QTest::newRow("March 2026, Saturday first") << 2026 << 3 << 6 << QList<int>{10, 11, 12, 13, 14, 0};
    }

    void shownWeekNumbers()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, startOfWeek);
        QFETCH(QList<int>, weeks);

        const TMonthLayout layout(year, month, startOfWeek);
        for (int row = 1; row <= TMonthLayout::WeekRows; ++row)
            QCOMPARE(layout.ShownWeekNumber(row), weeks[row - 1]);
    }

    // With Monday first a row is one ISO week, so the shown number is that
    // of any of its days; with any start, no two rows repeat a number.
    void weekNumbersNeverRepeat()
    {
        for (int start = 0; start < 7; ++start) {
            for (int year = 2020; year <= 2030; ++year) {
                for (int month = 1; month <= 12; ++month) {
                    const TMonthLayout layout(year, month, start);
                    for (int row = 2; row <= TMonthLayout::WeekRows; ++row) {
                        const int week = layout.ShownWeekNumber(row);
                        if (week == 0)
                            continue;
                        QVERIFY2(week != layout.ShownWeekNumber(row - 1),
                                 qPrintable(
                                     QStringLiteral("%1-%2 start %3 row %4").arg(year).arg(month).arg(start).arg(row)));
                        if (start == 1)
                            QCOMPARE(week, IsoWeekNumber(EncodeDate(year, month, layout.DayAt(1, row))));
                    }
                }
            }
        }
    }

    void rowWeekNumberCountsFromTheFirst()
    {
        const TMonthLayout december(2026, 12, 0);
        QCOMPARE(december.RowWeekNumber(1), 49);
        QCOMPARE(december.RowWeekNumber(6), 54);
        const TMonthLayout january(2027, 1, 1);
        QCOMPARE(january.RowWeekNumber(1), 53);
        QCOMPARE(january.RowWeekNumber(2), 54);
    }
};

QTEST_APPLESS_MAIN(TestMonthLayout)
#include "tst_monthlayout.moc"
