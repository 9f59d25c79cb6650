#include "app/application.h"
#include "app/parameters.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/monthinifile.h"
#include "frame/language/language.h"
#include "mainwindowfixture.h"
#include "tools/atomicfile.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate March5 = TMainWindowFixture::Today;

QAccessibleInterface *Accessible(const QWidget &window, const char *name)
{
    return QAccessible::queryAccessibleInterface(Control<QObject>(window, name));
}

QString LongDate(QDate day)
{
    return QLocale::system().toString(day, QLocale::LongFormat);
}

} // namespace

// What a screen reader finds in the main window and the dialogs: names
// from the captions and hints (in the chosen language) and the month grid
// as a table of days. That moving the selection is announced needs a
// screen reader's bus: tests/atspi_session.py checks it.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;

    void WriteDay(QDate day, const QString &notes, bool holiday, bool field1)
    {
        EnsureFolderExists(m_fixture.Storage());
        TMonthIniFile store(m_fixture.Storage());
        store.OpenMonth(FromQDate(day));
        store.SetDayText(notes, FromQDate(day));
        store.SetHoliday(holiday, FromQDate(day));
        store.SetField(1, field1, FromQDate(day));
        store.Flush();
    }

private slots:
    void init() { m_fixture.Init(); }
    void cleanup() { m_fixture.Cleanup(); }

    void mainControlsAreNamedInTheChosenLanguage()
    {
        EnsureFolderExists(m_fixture.Home() + QStringLiteral("/Languages/Test"));
        WriteFileAtomically(m_fixture.Home() + QStringLiteral("/Languages/Test/CaptionList.txt"),
                            "frmMainDiarix._sbPrev.Hint=Mois précédent\r\n"
                            "frmMainDiarix.lbDayNotes.Caption=Notes du &jour\r\n"
                            "frmMainDiarix.sbMenu.Caption=Menu général\r\n");
        auto window = TMainWindowFixture::Open();
        const struct
        {
            const char *control;
            QString name;
            QAccessible::Role role;
        } english[] = {
            {"_sbPrev", QStringLiteral("Previous month"), QAccessible::Button},
            {"sbMenu", QStringLiteral("Menu"), QAccessible::Button},
            {"_sbSearch", QStringLiteral("Search the notes"), QAccessible::CheckBox}, // a toggle
            {"edSearch", QStringLiteral("Search the notes"), QAccessible::EditableText},
            {"_lbDate", LongDate(March5), QAccessible::StaticText},
            {"_sbDoc1", QStringLiteral("Doc1"), QAccessible::Link},
            {"_meDayData", QStringLiteral("Day's notes"), QAccessible::EditableText},
            {"moToDo", QStringLiteral("To do"), QAccessible::EditableText},
            {"Calendar", QLocale::system().toString(March5, QStringLiteral("MMMM yyyy")), QAccessible::Table},
        };
        for (const auto &expected : english) {
            QAccessibleInterface *control = Accessible(*window, expected.control);
            QCOMPARE(control->text(QAccessible::Name), expected.name);
            QCOMPARE(control->role(), expected.role);
        }
        // Descriptions name the keys that do what a button does.
        QCOMPARE(Accessible(*window, "_sbNext")->text(QAccessible::Description), QStringLiteral("PgDown"));
        QCOMPARE(Accessible(*window, "sbMenu")->text(QAccessible::Description), QStringLiteral("Shift+F10, Menu"));

        GlobalLanguage->SetLanguageIndex(GlobalLanguage->Languages.indexOf(QStringLiteral("Test")));
        QCOMPARE(Accessible(*window, "_sbPrev")->text(QAccessible::Name), QStringLiteral("Mois précédent"));
        QCOMPARE(Accessible(*window, "_meDayData")->text(QAccessible::Name), QStringLiteral("Notes du jour"));
        QCOMPARE(Accessible(*window, "sbMenu")->text(QAccessible::Name), QStringLiteral("Menu général"));
    }

    void gridIsATableOfDaysWithHeaders()
    {
        WriteDay(March5, QStringLiteral("dentist\nat nine"), false, true);
        WriteDay(QDate(2024, 5, 1), QString(), true, false);
        auto window = TMainWindowFixture::Open();
        TkvCalendar *grid = window->Calendar();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface *days = table->tableInterface();
        QVERIFY(days);
        QCOMPARE(days->rowCount(), 6);
        QCOMPARE(days->columnCount(), 7);
        QCOMPARE(table->childCount(), 42);

        const auto cellOf = [&](QDate day) {
            return table->child(grid->AccessibleChildIndex(grid->Col(), grid->Row()) + day.day() - grid->Day());
        };
        QAccessibleInterface *today = cellOf(March5);
        QCOMPARE(today->role(), QAccessible::Cell);
        QVERIFY(today->state().focusable);
        // March 2024 begins on a Friday: the row's first cell is February's,
        // which takes no focus.
        QVERIFY(!table->child(0)->state().focusable && !table->child(0)->state().selectable);
        QCOMPARE(today->text(QAccessible::Name), LongDate(March5) + QStringLiteral(", Field 1: dentist at nine"));
        QVERIFY(today->state().selected);
        QCOMPARE(table->indexOfChild(today), grid->AccessibleChildIndex(grid->Col(), grid->Row()));

        QAccessibleTableCellInterface *cell = today->tableCellInterface();
        QCOMPARE(days->cellAt(cell->rowIndex(), cell->columnIndex()), today);
        QCOMPARE(cell->columnHeaderCells().value(0)->text(QAccessible::Name),
                 QLocale::system().dayName(March5.dayOfWeek(), QLocale::LongFormat));
        QCOMPARE(cell->rowHeaderCells().value(0)->text(QAccessible::Name), QString::number(March5.weekNumber()));

        // A holiday reads its name and the mark by its caption.
        grid->SetCurrentDate(FromQDate(QDate(2024, 5, 1)));
        const QString holidayName = grid->CellText(grid->Col(), grid->Row()).section(QStringLiteral(" - "), 1);
        QVERIFY(!holidayName.isEmpty());
        QCOMPARE(cellOf(QDate(2024, 5, 1))->text(QAccessible::Name),
                 LongDate(QDate(2024, 5, 1)) + QStringLiteral(", ") + holidayName + QStringLiteral(", Holiday"));
    }

    void dialogFieldsAreNamedByTheirLabels()
    {
        TFrmParameters dialog;
        dialog.show();
        const auto name = [&](const char *control) {
            return QAccessible::queryAccessibleInterface(dialog.findChild<QWidget *>(QString::fromLatin1(control)))
                ->text(QAccessible::Name);
        };
        QCOMPARE(name("edField1"), QStringLiteral("Field 1"));
        QCOMPARE(name("edDoc2"), QStringLiteral("Document 2"));
        // A list reads its choice; its label comes as its relation.
        const auto labels = QAccessible::queryAccessibleInterface(dialog.findChild<QWidget *>(u"cbStartOfWeek"_s))
                                ->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("Start of week"));
        QCOMPARE(name("_sbColorHoliday"), QStringLiteral("Holiday"));
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog.findChild<QWidget *>(u"_sbColorHoliday"_s))->role(),
                 QAccessible::Button);
        QCOMPARE(name("_sbDoc1"), QStringLiteral("Document 1"));
        QCOMPARE(name("edUserPath"), QStringLiteral("Use user defined storage location"));
        // The rule file's field, its button and its preview, each its own.
        QCOMPARE(name("edUserDefinedHolidays"), QStringLiteral("Holiday rule file"));
        QCOMPARE(name("_sbUserDefinedHolidays"), QStringLiteral("Choose the holiday rule file"));
        QCOMPARE(name("MemoFeries"), QStringLiteral("Holidays of the rule file this year"));
        // The first two colours are read once, as their buttons; the box
        // beside each is its picture.
        QCOMPARE(name("sbColor1"), QStringLiteral("Color 1"));
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog.findChild<QWidget *>(u"ShColor1"_s))->role(),
                 QAccessible::Graphic);
    }
};

int main(int argc, char **argv)
{
    TDiarixApplication application(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
