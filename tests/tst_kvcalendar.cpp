#include "calendarfixture.h"
#include "tools/errors.h"

#include <QFile>

#include <functional>

class TestKvCalendar : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<TCalendarFixture> m_fixture;

    static QDate currentDate(const TkvCalendar &calendar) { return ToQDate(calendar.CurrentDate()); }

    static void verifyCurrentCellFollowsDate(const TkvCalendar &calendar, bool monthOpen = true)
    {
        const TGridCell cell = calendar.Layout().CellOfDay(calendar.Day());
        QCOMPARE(TGridCell(calendar.Col(), calendar.Row()), cell);
        QCOMPARE(calendar.Layout().Month(), calendar.Month());
        if (monthOpen)
            QCOMPARE(calendar.MonthData().CurMonth, calendar.Month());
    }

    // Gives every day of the open month the opposite of value for one mark.
    static void setAllMarks(TkvCalendar &calendar, int mode, bool value)
    {
        for (int day = 1; day <= calendar.DaysOfCurrentMonth(); ++day) {
            const TDateTime date = DateOf(calendar.Year(), calendar.Month(), day);
            if (mode == 1)
                calendar.MonthData().SetHoliday(value, date);
            else
                calendar.MonthData().SetField(mode - 1, value, date);
        }
    }

    static bool markOf(const TkvCalendar &calendar, int mode, int day)
    {
        const TDateTime date = DateOf(calendar.Year(), calendar.Month(), day);
        return mode == 1 ? calendar.MonthData().GetHoliday(date) : calendar.MonthData().GetField(mode - 1, date);
    }

private slots:
    void init() { m_fixture = std::make_unique<TCalendarFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void opensTodayInANewFolder()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        QCOMPARE(currentDate(*calendar), QDate(2026, 3, 10));
        QVERIFY(calendar->UseCurrentDate());
        QVERIFY(QDir(m_fixture->Folder()).exists());
        QCOMPARE(calendar->ColCount(), 8);
        QCOMPARE(calendar->RowCount(), 7);
        verifyCurrentCellFollowsDate(*calendar);
    }

    void navigation_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("value");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<int>("changes");

        QTest::newRow("31 January forward") << QDate(2027, 1, 31) << "MonthForward" << 0 << QDate(2027, 2, 28) << 1;
        QTest::newRow("31 March back, leap") << QDate(2024, 3, 31) << "MonthBack" << 0 << QDate(2024, 2, 29) << 1;
        QTest::newRow("December forward") << QDate(2026, 12, 15) << "MonthForward" << 0 << QDate(2027, 1, 15) << 1;
        QTest::newRow("January back") << QDate(2027, 1, 31) << "MonthBack" << 0 << QDate(2026, 12, 31) << 1;
        QTest::newRow("29 February forward") << QDate(2028, 2, 29) << "YearForward" << 0 << QDate(2029, 2, 28) << 2;
        QTest::newRow("29 February back") << QDate(2028, 2, 29) << "YearBack" << 0 << QDate(2027, 2, 28) << 2;
        QTest::newRow("year forward") << QDate(2026, 3, 10) << "YearForward" << 0 << QDate(2027, 3, 10) << 1;
        QTest::newRow("day") << QDate(2026, 3, 10) << "Day" << 31 << QDate(2026, 3, 31) << 1;
        QTest::newRow("day past the month") << QDate(2026, 2, 10) << "Day" << 29 << QDate(2026, 2, 10) << 0;
        QTest::newRow("same day") << QDate(2026, 3, 10) << "Day" << 10 << QDate(2026, 3, 10) << 0;
        QTest::newRow("day zero") << QDate(2026, 3, 10) << "Day" << 0 << QDate(2026, 3, 10) << 0;
        QTest::newRow("month") << QDate(2026, 3, 10) << "Month" << 11 << QDate(2026, 11, 10) << 1;
        QTest::newRow("month 13") << QDate(2026, 3, 10) << "Month" << 13 << QDate(2026, 3, 10) << 0;
        QTest::newRow("month lacking the day") << QDate(2027, 1, 31) << "Month" << 2 << QDate(2027, 2, 28) << 1;
        QTest::newRow("year") << QDate(2026, 3, 10) << "Year" << 1999 << QDate(1999, 3, 10) << 1;
        QTest::newRow("year zero") << QDate(2026, 3, 10) << "Year" << 0 << QDate(2026, 3, 10) << 0;
    }

    void navigation()
    {
        QFETCH(QDate, start);
        QFETCH(QString, operation);
        QFETCH(int, value);
        QFETCH(QDate, expected);
        QFETCH(int, changes);

        auto calendar = m_fixture->Create(start);
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        const QHash<QString, std::function<void()>> operations{
            {"MonthForward",
             [&] {
                 calendar->MonthForward();
             }},
            {"MonthBack",
             [&] {
                 calendar->MonthBack();
             }},
            {"YearForward",
             [&] {
                 calendar->YearForward();
             }},
            {"YearBack",
             [&] {
                 calendar->YearBack();
             }},
            {"Day",
             [&] {
                 calendar->SetDay(value);
             }},
            {"Month",
             [&] {
                 calendar->SetMonth(value);
             }},
            {"Year",
             [&] {
                 calendar->SetYear(value);
             }},
        };
        operations.value(operation)();

        QCOMPARE(currentDate(*calendar), expected);
        QCOMPARE(changed.count(), changes);
        if (changes > 0)
            QCOMPARE(changed.last().at(0).value<TkvCalendar *>(), calendar.get());
        verifyCurrentCellFollowsDate(*calendar);
    }

    void useCurrentDate()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        calendar->MonthForward();
        QVERIFY(calendar->UseCurrentDate());
        calendar->SetDay(20);
        QVERIFY(!calendar->UseCurrentDate());
        calendar->SetUseCurrentDate(true);
        QCOMPARE(currentDate(*calendar), QDate(2026, 3, 10));
        QCOMPARE(changed.count(), 2);
        verifyCurrentCellFollowsDate(*calendar);
    }

    void startOfWeekMovesHeaderAndDays()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10)); // a Tuesday
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QCOMPARE(calendar->CellText(1, 0), QStringLiteral("Sunday|Sun"));
        QCOMPARE(calendar->Col(), 3);
        calendar->SetStartOfWeek(1);
        QCOMPARE(calendar->CellText(1, 0), QStringLiteral("Monday|Mon"));
        QCOMPARE(calendar->CellText(7, 0), QStringLiteral("Sunday|Sun"));
        QCOMPARE(calendar->Col(), 2);
        QCOMPARE(calendar->MonthOffset(), -5);
        QCOMPARE(changed.count(), 0);
    }

    void cellTexts()
    {
        auto calendar = m_fixture->Create(QDate(2026, 7, 1));
        const auto textOfDay = [&](int day) {
            const TGridCell cell = calendar->Layout().CellOfDay(day);
            return calendar->CellText(cell.Col, cell.Row);
        };
        QCOMPARE(textOfDay(14), QStringLiteral("14 - Fête nationale"));
        QCOMPARE(textOfDay(13), QStringLiteral("13"));
        QCOMPARE(calendar->CellText(0, 0), QString());
        QCOMPARE(calendar->CellText(1, 1), QString()); // 1 July 2026 is a Wednesday
        QCOMPARE(calendar->CellText(0, 1), QStringLiteral("27"));
        QCOMPARE(calendar->CellText(0, 6), QString());
        QCOMPARE(calendar->RowWeekNumber(0, 1), -1);
        QCOMPARE(calendar->RowWeekNumber(1, 0), -1);
        QCOMPARE(calendar->RowWeekNumber(1, 6), 32);

        calendar->SetMonth(6);
        QCOMPARE(textOfDay(21), QStringLiteral("21 - Fête des pères"));

        TDiary::THolidays hidden = m_fixture->Diary().Holidays();
        hidden.Shown = false;
        m_fixture->Diary().SetHolidays(hidden);
        calendar->ReloadData();
        QCOMPARE(textOfDay(21), QStringLiteral("21"));
    }

    // The diary's holiday settings reach the month shown at once, and the
    // grid's annual switch reaches the store at every rebuild.
    void settingsReachTheStore()
    {
        auto calendar = m_fixture->Create(QDate(2026, 12, 1));
        const QString rules = m_fixture->Folder() + QStringLiteral("/rules.fjf");
        QFile file(rules);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Feast=date(12,3)\n");
        file.close();
        const TGridCell third = calendar->Layout().CellOfDay(3);

        m_fixture->Diary().SetHolidays({.Shown = true, .BuiltIn = false, .RuleFile = rules});
        QCOMPARE(calendar->CellText(third.Col, third.Row), QStringLiteral("3 - Feast"));

        TCalendarSettings settings = calendar->Settings();
        settings.Annual = false;
        calendar->SetSettings(settings);
        calendar->ReloadData();
        QCOMPARE(calendar->CellText(third.Col, third.Row), QStringLiteral("3 - Feast"));
        QVERIFY(!calendar->MonthData().AnnualMode);

        settings.Annual = true;
        calendar->SetSettings(settings);
        calendar->SetDay(2);
        QVERIFY(calendar->MonthData().AnnualMode);
    }

    void blankCellsNeitherReadNorWrite()
    {
        auto calendar = m_fixture->Create(QDate(2026, 7, 1));
        m_fixture->Diary().SetDayText(calendar->CurrentDate(), QStringLiteral("own"));
        m_fixture->Diary().SetDayHoliday(calendar->CurrentDate(), true);
        QCOMPARE(calendar->DayNotes(calendar->CurrentDate()), QStringLiteral("own"));
        QVERIFY(!calendar->MonthData().GetField(1, calendar->CurrentDate()));
        TDateTime date = 0;
        QVERIFY(!calendar->CellDate(1, 1, date));
        QCOMPARE(calendar->CellNotes(1, 1), QString());
        QVERIFY(!calendar->CellHoliday(1, 1));
        QVERIFY(calendar->CellHoliday(calendar->Col(), calendar->Row()));
        QCOMPARE(calendar->CellNotes(calendar->Col(), calendar->Row()), QStringLiteral("own"));
    }

    void clickOnCells_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QDate>("expected");

        // March 2027 begins on a Monday, in column 2 with Sunday first.
        QTest::newRow("day") << 4 << 3 << QDate(2027, 3, 17);
        QTest::newRow("blank before the first") << 1 << 1 << QDate(2027, 2, 28);
        QTest::newRow("blank after the last") << 5 << 5 << QDate(2027, 4, 1);
        QTest::newRow("last cell") << 7 << 6 << QDate(2027, 4, 10);
    }

    void clickOnCells()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QDate, expected);

        auto calendar = m_fixture->Create(QDate(2027, 3, 15));
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QSignalSpy clicked(calendar.get(), &TkvCalendar::OnClick);
        QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, calendar->CellRectOf(col, row).center());
        QCOMPARE(currentDate(*calendar), expected);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(clicked.count(), 1);
        verifyCurrentCellFollowsDate(*calendar);
    }

    // The date follows the current cell also when the button is released
    // outside the grid after the pointer moved over other days.
    void releaseOutsideTheGridKeepsTheDateOnTheCell()
    {
        auto calendar = m_fixture->Create(QDate(2027, 3, 15));
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QTest::mousePress(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 10));
        QTest::mouseMove(calendar.get(), DayPoint(*calendar, 12));
        QTest::mouseRelease(calendar.get(), Qt::LeftButton, {}, QPoint(calendar->width() + 40, 10));
        QCOMPARE(currentDate(*calendar), QDate(2027, 3, 12));
        QCOMPARE(changed.count(), 1);
        verifyCurrentCellFollowsDate(*calendar);
    }

    void clickOnHeaderChangesNothing()
    {
        auto calendar = m_fixture->Create(QDate(2027, 3, 15));
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, calendar->CellRectOf(3, 0).center());
        QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, calendar->CellRectOf(0, 3).center());
        QCOMPARE(currentDate(*calendar), QDate(2027, 3, 15));
        QCOMPARE(changed.count(), 0);
    }

    void keyboardMoves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("expected");

        // 10 March 2026 lies in column 3 of row 2 with Sunday first.
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << QDate(2026, 3, 11);
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << QDate(2026, 3, 9);
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << QDate(2026, 3, 17);
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << QDate(2026, 3, 3);
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << QDate(2026, 3, 8);
        QTest::newRow("end") << int(Qt::Key_End) << 0 << QDate(2026, 3, 14);
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << QDate(2026, 3, 3);
        QTest::newRow("page down onto a blank cell") << int(Qt::Key_PageDown) << 0 << QDate(2026, 4, 7);
        QTest::newRow("ctrl home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QDate(2026, 3, 1);
        QTest::newRow("ctrl end") << int(Qt::Key_End) << int(Qt::ControlModifier) << QDate(2026, 4, 11);
    }

    void keyboardMoves()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QDate, expected);

        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QTest::keyClick(calendar.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(currentDate(*calendar), expected);
        QCOMPARE(changed.count(), 1);
        verifyCurrentCellFollowsDate(*calendar);
    }

    void keyboardStopsAtTheHeader()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 1)); // column 1, row 1
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QTest::keyClick(calendar.get(), Qt::Key_Up);
        QTest::keyClick(calendar.get(), Qt::Key_Left);
        QCOMPARE(currentDate(*calendar), QDate(2026, 3, 1));
        QCOMPARE(changed.count(), 0);
    }

    void readOnlyStopsTheUserOnly()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        calendar->ReadOnly = true;
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 20));
        QTest::keyClick(calendar.get(), Qt::Key_Right);
        QCOMPARE(currentDate(*calendar), QDate(2026, 3, 10));
        QCOMPARE(changed.count(), 0);

        // Nor can a mark drag from another day run to the current one.
        calendar->MonthData().SetHoliday(true, DateOf(2026, 3, 20));
        QTest::mousePress(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 20, TkvCalendar::HolidayBarTop));
        QTest::mouseMove(calendar.get(), DayPoint(*calendar, 15, TkvCalendar::HolidayBarTop));
        QTest::mouseRelease(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 15, TkvCalendar::HolidayBarTop));
        QCOMPARE(calendar->MarkDrag().Mode, 0);

        calendar->MonthForward();
        QCOMPARE(currentDate(*calendar), QDate(2026, 4, 10));
        verifyCurrentCellFollowsDate(*calendar);
        calendar->MonthBack();
        for (int day = 10; day < 20; ++day)
            QVERIFY2(!markOf(*calendar, 1, day), qPrintable(QString::number(day)));
    }

    void markDrag_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("value");

        QTest::newRow("holiday bar forward") << 1 << 1 << 3 << 7 << true;
        QTest::newRow("holiday bar, second row, backward") << 2 << 1 << 7 << 3 << true;
        QTest::newRow("Field 1 forward") << 12 << 2 << 3 << 7 << true;
        QTest::newRow("Field 1 backward clears") << 13 << 2 << 7 << 3 << false;
        QTest::newRow("Field 2 over two rows") << 15 << 3 << 5 << 19 << true;
        QTest::newRow("Field 2, second row, backward") << 16 << 3 << 20 << 12 << false;
        QTest::newRow("third row of a bar") << 3 << 0 << 3 << 7 << true;
        QTest::newRow("between the bars") << 8 << 0 << 3 << 7 << true;
        QTest::newRow("below the bars") << 17 << 0 << 3 << 7 << true;
    }

    void markDrag()
    {
        QFETCH(int, below);
        QFETCH(int, mode);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, value);

        auto calendar = m_fixture->Create(QDate(2026, 3, 25));
        const int checked = mode == 0 ? 1 : mode;
        for (int m = 1; m <= 3; ++m)
            setAllMarks(*calendar, m, !value);
        const TDateTime source = DateOf(2026, 3, from);
        checked == 1 ? calendar->MonthData().SetHoliday(value, source)
                     : calendar->MonthData().SetField(checked - 1, value, source);

        QTest::mousePress(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, from, below));
        QCOMPARE(calendar->MarkDrag().Mode, mode);
        QTest::mouseMove(calendar.get(), DayPoint(*calendar, (from + to) / 2, below));
        QTest::mouseMove(calendar.get(), DayPoint(*calendar, to, below));
        QTest::mouseRelease(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, to, below));
        QCOMPARE(currentDate(*calendar), QDate(2026, 3, to));
        QCOMPARE(calendar->MarkDrag().Mode, 0);

        calendar->ReloadData(); // what was applied is on disk
        const int low = std::min(from, to);
        const int high = std::max(from, to);
        for (int day = 1; day <= 31; ++day) {
            for (int m = 1; m <= 3; ++m) {
                const bool copied = m == mode && day != from && day >= low && day <= high;
                const bool expected = copied || (m == checked && day == from) ? value : !value;
                QVERIFY2(markOf(*calendar, m, day) == expected,
                         qPrintable(QStringLiteral("day %1 mark %2").arg(day).arg(m)));
            }
        }
    }

    // Releasing on the start day keeps the drag armed; the next change of
    // day applies it.
    void markDragStaysArmedOnTheStartDay()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 3));
        calendar->Diary().SetDayField(calendar->CurrentDate(), 1, true);
        QTest::mouseClick(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 3, TkvCalendar::Field1BarTop));
        QCOMPARE(calendar->MarkDrag().Mode, 2);
        QTest::keyClick(calendar.get(), Qt::Key_Right);
        QTest::keyClick(calendar.get(), Qt::Key_Right);
        QCOMPARE(calendar->MarkDrag().Mode, 0);
        QVERIFY(markOf(*calendar, 2, 4));
        QVERIFY(!markOf(*calendar, 2, 5));
    }

    // The drag belongs to the month the old store holds, so it is applied
    // there before the store is replaced.
    void reloadDataAppliesAPendingDrag()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 25));
        calendar->MonthData().SetHoliday(true, DateOf(2026, 3, 3));
        QTest::mousePress(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 3, TkvCalendar::HolidayBarTop));
        QTest::mouseMove(calendar.get(), DayPoint(*calendar, 6, TkvCalendar::HolidayBarTop));
        calendar->ReloadData();
        QCOMPARE(calendar->MarkDrag().Mode, 0);
        for (int day = 3; day <= 6; ++day)
            QVERIFY(markOf(*calendar, 1, day));
        QVERIFY(!markOf(*calendar, 1, 7));
        QTest::mouseRelease(calendar.get(), Qt::LeftButton, {}, DayPoint(*calendar, 6, TkvCalendar::HolidayBarTop));
    }

    void reloadDataKeepsTheStoreWhenWritingFails()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        calendar->Diary().SetDayText(calendar->CurrentDate(), QStringLiteral("kept"));
        const TMonthIniFile *store = &calendar->MonthData();
        const QString file = m_fixture->MonthFile(2026, 3);
        QVERIFY(QDir().mkdir(file)); // the month file can no longer be written

        QVERIFY_THROWS_EXCEPTION(EFileError, calendar->ReloadData());
        QCOMPARE(&calendar->MonthData(), store);
        QCOMPARE(calendar->DayNotes(calendar->CurrentDate()), QStringLiteral("kept"));

        QVERIFY(QDir().rmdir(file));
        calendar->ReloadData();
        QCOMPARE(calendar->DayNotes(calendar->CurrentDate()), QStringLiteral("kept"));
    }

    // When the next month cannot be read, the grid stays on the day whose
    // month the store still holds, so what is typed next is kept.
    void failedMonthChangeKeepsTheDay()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        const QString april = m_fixture->MonthFile(2026, 4);
        QVERIFY(QDir().mkdir(april));

        QVERIFY_THROWS_EXCEPTION(EFileError, calendar->MonthForward());
        QCOMPARE(currentDate(*calendar), QDate(2026, 3, 10));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!calendar->Updating());
        calendar->Diary().SetDayText(calendar->CurrentDate(), QStringLiteral("typed"));

        QVERIFY(QDir().rmdir(april));
        calendar->MonthForward();
        QCOMPARE(currentDate(*calendar), QDate(2026, 4, 10));
        calendar->MonthBack();
        QCOMPARE(calendar->DayNotes(calendar->CurrentDate()), QStringLiteral("typed"));
    }

    // A month that opens with a problem (here a file cut by a NUL byte) is
    // still the month shown: the layout, the current cell and OnChange follow
    // the store, so that what the host shows and edits is the day the store
    // holds.
    void monthOpenedWithAProblemIsShown()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        QSignalSpy changed(calendar.get(), &TkvCalendar::OnChange);
        QFile april(m_fixture->MonthFile(2026, 4));
        QVERIFY(april.open(QIODevice::WriteOnly));
        april.write(QByteArray("[Infos]\r\nVersion=2\r\n\0[x]\r\n", 27));
        april.close();

        QVERIFY_THROWS_EXCEPTION(EFileError, calendar->MonthForward());
        QCOMPARE(currentDate(*calendar), QDate(2026, 4, 10));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!calendar->Updating());
        verifyCurrentCellFollowsDate(*calendar);
        TDateTime date = 0;
        QVERIFY(calendar->CellDate(calendar->Col(), calendar->Row(), date));
        QCOMPARE(ToQDate(date), QDate(2026, 4, 10));
    }

    // An annual notes file that cannot be read stops the month from opening;
    // the grid is still built, paints without the store, and ReloadData
    // reports the error.
    void unreadableStorageLeavesAnEmptyGrid()
    {
        QVERIFY(QDir().mkpath(m_fixture->Folder() + QStringLiteral("/Annual.data")));
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        QCOMPARE(calendar->MonthData().CurMonth, 0);
        QCOMPARE(currentDate(*calendar), QDate(2026, 3, 10));
        verifyCurrentCellFollowsDate(*calendar, false);
        calendar->grab();
        QCOMPARE(calendar->CellNotes(calendar->Col(), calendar->Row()), QString());
        QVERIFY_THROWS_EXCEPTION(EFileError, calendar->ReloadData());
    }

    void resizeSharesTheSpace()
    {
        auto calendar = m_fixture->Create(QDate(2026, 3, 10));
        calendar->resize(24 + 7 * 100 + 3, 21 + 6 * 80 + 5);
        QCOMPARE(calendar->ColWidth(0), 24);
        QCOMPARE(calendar->ColWidth(1), 100);
        QCOMPARE(calendar->RowHeight(0), 21);
        QCOMPARE(calendar->RowHeight(6), 80);
        calendar->SetGridLineWidth(1);
        calendar->resize(24 + 6 + 7 * 50, 21 + 6 + 6 * 40);
        QCOMPARE(calendar->ColWidth(7), 50);
        QCOMPARE(calendar->RowHeight(1), 40);
        QCOMPARE(calendar->CellRectOf(2, 1), QRect(24 + 1 + 50 + 1, 21 + 1, 50, 40));
    }
};

QTEST_MAIN(TestKvCalendar)
#include "tst_kvcalendar.moc"
