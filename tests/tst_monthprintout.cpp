#include "calendar/month/monthcells.h"
#include "calendar/store/monthinifile.h"
#include "calendar/month/monthprintout.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QLocale French(QLocale::French, QLocale::France);

} // namespace

class TestMonthPrintout : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TMonthIniFile> m_store;

    TMonthPrintout printout(int year, int month, int startOfWeek, int colorChange = 0)
    {
        m_store = std::make_unique<TMonthIniFile>(m_dir->path());
        m_store->JoursFeries = true;
        m_store->OpenMonth(EncodeDate(year, month, 1));
        m_store->SetDayText(QStringLiteral("Dentiste 9h\r\n>>Anniversaire"), EncodeDate(year, month, 10));
        m_store->SetHoliday(true, EncodeDate(year, month, 3));
        m_store->SetField(2, true, EncodeDate(year, month, 4));
        const TMonthLayout layout(year, month, startOfWeek);
        return BuildMonthPrintout(TMonthCells(layout, *m_store, true, French), *m_store, colorChange, French);
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_store.reset(); }

    // The grid's layout: where day 1 falls, which rows stay empty (no week
    // number), the weekday of the first column.
    void monthIsLaidOutAsTheGrid_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("startOfWeek");
        QTest::addColumn<int>("firstCol");
        QTest::addColumn<QString>("firstWeekday");
        QTest::addColumn<QList<int>>("weeks");

        // 1 February 2026 is a Sunday: four full rows, two empty ones; a row shows
        // the week of its middle day.
        QTest::newRow("February, Sunday first") << 2 << 0 << 0 << "dimanche" << QList<int>{6, 7, 8, 9, 0, 0};
        // With Monday first, 1 March 2026 stands in column 7 and the 31st in row 6.
        QTest::newRow("March, Monday first") << 3 << 1 << 6 << "lundi" << QList<int>{9, 10, 11, 12, 13, 14};
    }

    void monthIsLaidOutAsTheGrid()
    {
        QFETCH(int, month);
        QFETCH(int, startOfWeek);
        QFETCH(int, firstCol);
        QFETCH(QString, firstWeekday);
        QFETCH(QList<int>, weeks);

        const TMonthPrintout page = printout(2026, month, startOfWeek);
        QCOMPARE(page.Title, QLocale(French).standaloneMonthName(month) + QStringLiteral(" 2026"));
        QCOMPARE(page.Weekdays.size(), 7);
        QCOMPARE(page.Weekdays.first(), firstWeekday);
        QCOMPARE(page.WeekNumbers, weeks);
        QCOMPARE(page.Cells.size(), 42);
        for (int col = 0; col < firstCol; ++col)
            QVERIFY(!page.Cell(0, col).IsDay());
        QCOMPARE(page.Cell(0, firstCol).Day, 1);
        QCOMPARE(page.Cell(0, firstCol).Text, QStringLiteral("1"));
    }

    // Holiday names, marks and notes as the grid shows them; the full notes
    // for the pages after the month.
    void cellsHoldTheDaysTexts()
    {
        // 1 December 2026 is a Tuesday: column 3 with Sunday first.
        const TMonthPrintout page = printout(2026, 12, 0);
        const auto day = [&](int number) {
            const int index = number + 1;
            return page.Cell(index / 7, index % 7);
        };
        QCOMPARE(day(25).Text, QStringLiteral("25 - Noël"));
        QCOMPARE(day(3).Marks, (std::array<bool, 3>{true, false, false}));
        QCOMPARE(day(4).Marks, (std::array<bool, 3>{false, false, true}));
        QCOMPARE(day(10).Notes, QStringLiteral(">> Anniversaire\nDentiste 9h"));
        QCOMPARE(page.FullNotes.size(), 1);
        QCOMPARE(page.FullNotes[0].Heading, QStringLiteral("jeudi 10 décembre 2026"));
        QCOMPARE(page.FullNotes[0].Notes, day(10).Notes);
    }

    // Strip colours swap from the colorChange column on, and alternate with
    // the weeks, as on screen.
    void stripColoursFollowTheColourChange()
    {
        // Week 49 (odd) is the first row of December 2026.
        const TMonthPrintout page = printout(2026, 12, 0, 5);
        for (int col = 2; col < 7; ++col)
            QCOMPARE(page.Cell(0, col).FirstStripColour, col < 5);
        QCOMPARE(page.Cell(1, 0).FirstStripColour, false);
        QCOMPARE(page.Cell(1, 6).FirstStripColour, true);
    }
};

QTEST_GUILESS_MAIN(TestMonthPrintout)
#include "tst_monthprintout.moc"
