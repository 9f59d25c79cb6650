#include "app/diarysync.h"
#include "app/findallpanel.h"
#include "app/searchbar.h"
#include "calendarfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The notes of three days of 2024, one of them accented.
void WriteNotes(TCalendarFixture &fixture)
{
    TMonthIniFile store(fixture.Folder());
    for (const auto &[day, note] : {std::pair{QDate(2024, 1, 10), QStringLiteral("dentist at nine")},
                                    std::pair{QDate(2024, 3, 20), QStringLiteral("café with Anna")},
                                    std::pair{QDate(2024, 6, 1), QStringLiteral("dentist again")}}) {
        store.OpenMonth(FromQDate(day));
        store.SetDayText(note, FromQDate(day));
    }
    store.Flush();
}

QDate Shown(const TkvCalendar &calendar)
{
    return ToQDate(calendar.CurrentDate());
}

// The bar in a panel of its own, its button in another, as the main
// window holds them, over a calendar on 5 March 2024.
struct TSearchBarFixture
{
    TSearchBarFixture()
    {
        WriteNotes(Calendar);
        // The window holds the grid and deletes it.
        Grid = Calendar.Create(QDate(2024, 3, 5)).release();
        auto *layout = new QVBoxLayout(&Window);
        Grid->setParent(&Window);
        layout->addWidget(Grid);
        Sync = new TDiarySync(Calendar.Diary(), Window, &Window,
                              {.Editing = [] { return false; },
                               .ShowMerged = [](int) {},
                               .Terminating = [] { return false; }});
        Bar = new TSearchBar(Calendar.Diary(), *Sync, *Grid, &Window, &Window);
        layout->addWidget(Bar->Toggle());
        layout->addWidget(Bar->Bar());
        Keys = Bar->Keys();
        Window.show();
    }

    QLineEdit *Text() const { return Window.findChild<QLineEdit *>(QStringLiteral("edSearch")); }
    const TWindowKey &Key(QKeyCombination key) const
    {
        for (const TWindowKey &entry : Keys)
            if (entry.Key == key)
                return entry;
        qFatal("no such key");
    }

    TCalendarFixture Calendar;
    TkvCalendar *Grid;
    QWidget Window;
    TDiarySync *Sync;
    TSearchBar *Bar;
    std::vector<TWindowKey> Keys;
};

} // namespace

class TestSearchBar : public QObject
{
    Q_OBJECT

private slots:
    void searchMovesTheGridEitherWay()
    {
        TSearchBarFixture fixture;
        fixture.Text()->setText(QStringLiteral("dentist"));
        fixture.Bar->SearchTowards(true);
        QCOMPARE(Shown(*fixture.Grid), QDate(2024, 6, 1));
        fixture.Bar->SearchTowards(false);
        QCOMPARE(Shown(*fixture.Grid), QDate(2024, 1, 10));

        fixture.Text()->setText(QStringLiteral("cafe"));
        fixture.Bar->SearchTowards(true);
        QCOMPARE(Shown(*fixture.Grid), QDate(2024, 1, 10));
        fixture.Bar->SetIgnoreAccents(true);
        fixture.Bar->SearchTowards(true);
        QCOMPARE(Shown(*fixture.Grid), QDate(2024, 3, 20));
    }

    // F3 with nothing to look for opens the bar to type it; Escape closes
    // it from inside, and the grid has the focus again.
    void keysOpenSearchAndClose()
    {
        TSearchBarFixture fixture;
        fixture.Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.Window));
        QVERIFY(!fixture.Bar->Shown());
        fixture.Key(QKeyCombination(Qt::Key_F3)).Run();
        QVERIFY(fixture.Bar->Shown());
        QVERIFY(fixture.Bar->Toggle()->isChecked());
        QCOMPARE(QApplication::focusWidget(), fixture.Text());
        QCOMPARE(Shown(*fixture.Grid), QDate(2024, 3, 5));

        fixture.Text()->setText(QStringLiteral("dentist"));
        fixture.Key(Qt::SHIFT | Qt::Key_F3).Run();
        QCOMPARE(Shown(*fixture.Grid), QDate(2024, 1, 10));

        const TWindowKey &escape = fixture.Key(QKeyCombination(Qt::Key_Escape));
        QCOMPARE(escape.Place, TKeyPlace::InArea);
        QCOMPARE(escape.Area, fixture.Bar->Bar());
        escape.Run();
        QVERIFY(!fixture.Bar->Shown());
        QVERIFY(fixture.Grid->hasFocus());
    }

    void findAllListsTheDaysAndShowsTheOneChosen()
    {
        TSearchBarFixture fixture;
        fixture.Bar->SetShown(true);
        fixture.Text()->setText(QStringLiteral("dentist"));
        fixture.Bar->FindAll();
        auto *panel = fixture.Window.findChild<TFindAllPanel *>(QStringLiteral("_pnFindAll"));
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->List()->count(), 2);
        const QList<QListWidgetItem *> june =
            panel->List()->findItems(QStringLiteral("dentist again"), Qt::MatchContains);
        QCOMPARE(june.size(), 1);
        emit panel->List()->itemActivated(june[0]);
        QCOMPARE(Shown(*fixture.Grid), QDate(2024, 6, 1));
        // Hiding the bar hides the finished list with it.
        fixture.Bar->Toggle()->setChecked(false);
        QVERIFY(!panel->isVisible());
    }

private:
    TestHome m_home;
};

QTEST_MAIN(TestSearchBar)
#include "tst_searchbar.moc"
