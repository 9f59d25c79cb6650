#include "app/application.h"
#include "app/phonelistmodel.h"
#include "app/phonepage.h"
#include "app/traymode.h"
#include "calendar/store/diary.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/monthinifile.h"
#include "controls/kvlabel.h"
#include "mainwindowfixture.h"
#include "messageboxes.h"
#include "support/appmain.h"
#include "tools/atomicfile.h"
#include "tools/dates.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cerrno>
#include <memory>

namespace {

const QDate March5 = TMainWindowFixture::Today;

// Gathers what a widget repaints.
class TPaintWatch final : public QObject
{
public:
    explicit TPaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    QRegion Painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

QStringList Names(const QList<QAction *> &items)
{
    QStringList names;
    for (const QAction *item : items)
        names.append(item->menu() ? item->menu()->objectName() : item->objectName());
    return names;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;

    QString StorageFile(const QString &name) const { return m_fixture.StorageFile(name); }
    int Setting(const char *key) const { return m_fixture.Setting(key); }
    static std::unique_ptr<TfrmMainDiarix> Open(bool activate = true) { return TMainWindowFixture::Open(activate); }

private slots:
    void init() { m_fixture.Init(); }
    void cleanup() { m_fixture.Cleanup(); }

    void firstStartUsesTheDefaults()
    {
        const auto window = Open();
        QCOMPARE(window->windowTitle(), FormatShortDate(March5, QLocale()));
        QCOMPARE(Control<TkvLabel>(*window, "_lbDate")->Caption(), QLocale().toString(March5, QLocale::LongFormat));
        QVERIFY(Control<QWidget>(*window, "_pnRight")->width() >= 120);
        QCOMPARE(Control<QWidget>(*window, "_pnTopMemo")->height(), 80);
        QVERIFY(window->TrayMode().Enabled());
        QVERIFY(Control<QWidget>(*window, "_pnSearch")->isHidden());
        QVERIFY(!Control<QToolButton>(*window, "_sbSearch")->isChecked());
        QVERIFY(!Control<QAction>(*window, "cmReport")->isVisible());
        QCOMPARE(Control<QCheckBox>(*window, "_cbField1")->text(), QStringLiteral("Field &1"));
        QCOMPARE(Control<QCheckBox>(*window, "_cbField2")->text(), QStringLiteral("Field &2"));
        QCOMPARE(window->Calendar()->StartOfWeek(), 0);
        QCOMPARE(window->focusWidget(), window->Calendar());
    }

    // Under a German locale, with nothing stored, the week starts on Monday
    // and the shipped German holidays are in use; a stored value wins.
    void firstStartFitsTheLocale()
    {
        const QString holidays = m_fixture.Home() + QStringLiteral("/bin/holidays");
        QDir().mkpath(holidays);
        QVERIFY(QFile::copy(QStringLiteral(DIARIX_SOURCE_DIR "/holidays/germany.fjf"),
                            holidays + QStringLiteral("/germany.fjf")));
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        {
            const auto window = Open();
            QCOMPARE(window->Calendar()->StartOfWeek(), 1);
            QVERIFY(!window->Calendar()->Settings().JoursFeriesDefaut);
            QCOMPARE(window->Calendar()->Settings().JoursFerieFile, holidays + QStringLiteral("/germany.fjf"));
            QCOMPARE(window->Calendar()->MonthData().HolidayName(FromQDate(QDate(2024, 3, 29))),
                     QStringLiteral("Karfreitag"));
            window->Calendar()->SetStartOfWeek(3);
            window->close();
        }
        const auto again = Open();
        QCOMPARE(again->Calendar()->StartOfWeek(), 3);
    }

    // Settings of an earlier run, even without the week's start, keep the
    // locale out.
    void storedSettingsKeepTheLocaleOut()
    {
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        m_fixture.Contexte().WriteInitialBool(QStringLiteral("Annual"), true);
        const auto window = Open();
        QCOMPARE(window->Calendar()->StartOfWeek(), 0);
        QVERIFY(window->Calendar()->Settings().JoursFeriesDefaut);
    }

    // At first start the right panel shows all its tabs (the marks' page
    // among them) and both links in full, whatever the font; the phone
    // columns share the list's width and their headings read in full.
    void firstStartShowsTheWholeRightPanel_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("document");
        QTest::newRow("small font") << 8 << QString();
        QTest::newRow("large font") << 16 << QString();
        QTest::newRow("long document name") << 9 << QStringLiteral("/home/bob/Budget familial 2024.ods");
    }

    void firstStartShowsTheWholeRightPanel()
    {
        QFETCH(int, fontSize);
        QFETCH(QString, document);
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("FontSize"), fontSize);
        m_fixture.Contexte().WriteInitialString(QStringLiteral("Doc1"), document);
        auto window = Open();
        auto *pages = Control<QTabWidget>(*window, "PageControl");
        QVERIFY(Control<QWidget>(*window, "_pnRight")->width() >= 120);
        QVERIFY2(pages->tabBar()->width() >= pages->tabBar()->sizeHint().width(),
                 qPrintable(
                     QStringLiteral("%1 < %2").arg(pages->tabBar()->width()).arg(pages->tabBar()->sizeHint().width())));
        for (const char *link : {"_sbDoc1", "_sbDoc2"}) {
            const auto *label = Control<QWidget>(*window, link);
            QVERIFY2(label->width() >= label->sizeHint().width(), link);
        }

        pages->setCurrentIndex(1);
        auto *phone = Control<QTableView>(*window, "dgPhone");
        QTRY_VERIFY(phone->isVisible());
        int total = 0;
        for (int column = 0; column < 3; ++column) {
            QVERIFY(phone->columnWidth(column) >= phone->horizontalHeader()->sectionSizeHint(column));
            total += phone->columnWidth(column);
        }
        QVERIFY2(total >= phone->viewport()->width() - 3, qPrintable(QString::number(total)));
    }

    void popupMenuHoldsTheItemsInOrder()
    {
        const auto window = Open();
        QCOMPARE(Names(window->PopupMenu()->actions()),
                 QStringList({"cmParameters", "cmPrint", "cmSavePdf", "cmExport", "cmReport", "_N1", "cmAbout",
                              "cmOnlineHelp", "cmLanguageList", "_NClose", "cmShowMainForm", "cmClose"}));
        emit window->PopupMenu()->aboutToShow();
        // No tray on this platform: nothing to show the window from.
        QVERIFY(!Control<QAction>(*window, "cmShowMainForm")->isVisible());
    }

    void settingsAreAppliedAndWrittenBackAtClose()
    {
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("Splitter"), 50);
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("SplitterNotes"), 150);
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("ColPhone1"), 90);
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("StartOfWeek"), 1);
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("CH"), 0x00123456);
        m_fixture.Contexte().WriteInitialBool(QStringLiteral("SearchVisible"), true);
        m_fixture.Contexte().WriteInitialBool(QStringLiteral("ReportVisible"), true);
        m_fixture.Contexte().WriteInitialBool(QStringLiteral("JoursFeriesDefaut"), false);
        m_fixture.Contexte().WriteInitialString(QStringLiteral("Field2"), QStringLiteral("Sport"));
        m_fixture.Contexte().WriteInitialString(QStringLiteral("Doc1"), QStringLiteral("/home/bob/budget.2024.ods"));
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("FontSize"), 13);

        auto window = Open();
        QCOMPARE(Control<QWidget>(*window, "_pnRight")->width(), 120);
        QCOMPARE(Control<QWidget>(*window, "_pnTopMemo")->height(), 150);
        // The phone grid is built when its page first shows; the page holds
        // its widths until then.
        QCOMPARE(Control<TPhonePage>(*window, "tsTel")->ColumnWidths()[1], 90);
        QCOMPARE(window->Calendar()->StartOfWeek(), 1);
        QCOMPARE(window->Calendar()->Settings().ColorHoliday, 0x00123456);
        QVERIFY(!window->Calendar()->Settings().JoursFeriesDefaut);
        QVERIFY(Control<QWidget>(*window, "_pnSearch")->isVisible());
        QVERIFY(Control<QToolButton>(*window, "_sbSearch")->isChecked());
        QVERIFY(Control<QAction>(*window, "cmReport")->isVisible());
        QCOMPARE(Control<QCheckBox>(*window, "_cbField1")->text(), QStringLiteral("Field &1"));
        QCOMPARE(Control<QCheckBox>(*window, "_cbField2")->text(), QStringLiteral("Sport"));
        QCOMPARE(Control<TkvLabel>(*window, "_sbDoc1")->Caption(), QStringLiteral("budget.2024"));
        QCOMPARE(Control<TkvLabel>(*window, "_sbDoc2")->Caption(), QStringLiteral("Doc2"));
        QCOMPARE(window->font().pointSize(), 13);

        QVERIFY(window->close());
        QCOMPARE(Setting("Splitter"), 120);
        QCOMPARE(Setting("SplitterNotes"), 150);
        QCOMPARE(Setting("ColPhone0"), 30);
        QCOMPARE(Setting("ColPhone1"), 90);
        QCOMPARE(Setting("StartOfWeek"), 1);
        QCOMPARE(Setting("CH"), 0x00123456);
        QCOMPARE(Setting("C1"), int(SystemColorButtonFace));
        QCOMPARE(Setting("SearchVisible"), 1);
        QCOMPARE(Setting("ReportVisible"), 1);
        QCOMPARE(Setting("TrayIcon"), 1);
        QCOMPARE(Setting("FontSize"), 13);
        QCOMPARE(m_fixture.Contexte().ReadInitialString(QStringLiteral("Field1")), QStringLiteral("Field 1"));
        QCOMPARE(m_fixture.Contexte().ReadInitialString(QStringLiteral("Doc1")),
                 QStringLiteral("/home/bob/budget.2024.ods"));
        QCOMPARE(m_fixture.Contexte().ReadInitialString(QStringLiteral("FontName")), window->font().family());
    }

    // Until the user picks a font the window shows the desktop's, follows
    // a change of it, and stores none.
    void windowFollowsTheDesktopFontUntilOneIsPicked()
    {
        const QFont desktop = QApplication::font();
        auto window = Open();
        QFont changed = desktop;
        changed.setPointSize(desktop.pointSize() + 5);
        QApplication::setFont(changed);
        QTRY_COMPARE(window->font().pointSize(), changed.pointSize());
        QVERIFY(window->close());
        QApplication::setFont(desktop);
        QCOMPARE(m_fixture.Contexte().ReadInitialString(QStringLiteral("FontName")), QString());
        QCOMPARE(Setting("FontSize"), 0);
    }

    void documentCaptions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");

        QTest::newRow("name and extension") << QStringLiteral("/home/bob/plan.ods") << QStringLiteral("plan");
        QTest::newRow("two dots") << QStringLiteral("/home/bob/plan.2024.ods") << QStringLiteral("plan.2024");
        QTest::newRow("no extension") << QStringLiteral("/home/bob/notes") << QStringLiteral("notes");
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("Doc2");
        QTest::newRow("empty") << QString() << QStringLiteral("Doc2");
    }

    void documentCaptions()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        const auto window = Open();
        window->SetDocument(path, 2);
        QCOMPARE(window->Doc2Path, path);
        QCOMPARE(Control<TkvLabel>(*window, "_sbDoc2")->Caption(), caption);
        QCOMPARE(Control<TkvLabel>(*window, "_sbDoc2")->toolTip(),
                 path.trimmed().isEmpty() ? QString() : QDir::toNativeSeparators(path));
    }

    // A caption too long for its link keeps its start and ends with "…"
    // inside the link; it stays underlined, just under the text, after a
    // change of font too.
    void longDocumentCaptionsAreElidedAndUnderlined_data()
    {
        QTest::addColumn<int>("link");
        QTest::newRow("first link") << 1;
        QTest::newRow("second link") << 2;
    }

    void longDocumentCaptionsAreElidedAndUnderlined()
    {
        QFETCH(int, link);
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("Splitter"), 300);
        const auto window = Open();
        window->SetDocument(QStringLiteral("/home/bob/Budget of the whole family for the years 2024 and 2025.ods"),
                            link);
        auto *label = Control<TkvLabel>(*window, link == 1 ? "_sbDoc1" : "_sbDoc2");
        for (const int pointSize : {window->font().pointSize(), 14}) {
            QFont font = window->font();
            font.setPointSize(pointSize);
            window->setFont(font);
            const QImage image = label->grab().toImage();
            const QColor background = image.pixelColor(0, 0);
            int first = image.width();
            int last = -1;
            int widestRow = 0;
            for (int y = 0; y < image.height(); ++y) {
                int inRow = 0;
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y) != background) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                        ++inRow;
                    }
                }
                widestRow = std::max(widestRow, inRow);
            }
            const int space = QFontMetrics(label->font()).horizontalAdvance(u' ');
            QVERIFY2(last > first, "nothing drawn");
            // The text starts (or, aligned to the right, ends) at its side
            // and stays inside the link.
            if (link == 1)
                QVERIFY2(first <= space + 2, qPrintable(QString::number(first)));
            else
                QVERIFY2(last >= image.width() - space - 4, qPrintable(QString::number(last)));
            QVERIFY(first >= space - 2 && last <= image.width() - space + 1);
            // The underline runs along the whole text, and not past it.
            QVERIFY2(widestRow >= last - first - 1,
                     qPrintable(QStringLiteral("%1 of %2").arg(widestRow).arg(last - first)));
        }
    }

    // The two links share the panel beside the search button, ten pixels
    // apart, and the second ends inside the panel.
    void documentLinksShareTheirPanel()
    {
        const auto window = Open();
        const auto *panel = Control<QWidget>(*window, "_pnDoc");
        const auto *search = Control<QWidget>(*window, "_sbSearch");
        const auto *first = Control<QWidget>(*window, "_sbDoc1");
        const auto *second = Control<QWidget>(*window, "_sbDoc2");
        QCOMPARE(first->x(), search->width() + 10);
        QCOMPARE(second->x(), first->x() + first->width() + 10);
        QCOMPARE(first->width(), second->width());
        QVERIFY(second->x() + second->width() <= panel->width());
    }

    // A start on the to-do page does not build the phone grid; the grid
    // comes with its page, holding what the window gave it meanwhile.
    void phoneGridIsBuiltWhenItsPageFirstShows()
    {
        m_fixture.Contexte().WriteInitialInteger(QStringLiteral("ColPhone1"), 90);
        EnsureFolderExists(m_fixture.Storage());
        WriteFileAtomically(StorageFile(QStringLiteral("Phone.data")), "Anna|0612|\r\n");
        auto window = Open();
        QVERIFY(!window->findChild<QTableView *>(QStringLiteral("dgPhone")));

        auto *pages = Control<QTabWidget>(*window, "PageControl");
        pages->setCurrentWidget(Control<QWidget>(*window, "tsTel"));
        auto *grid = Control<QTableView>(*window, "dgPhone");
        QTRY_VERIFY(grid->isVisible());
        QCOMPARE(grid->model(), window->PhoneList());
        QCOMPARE(grid->columnWidth(1), 90);
        QCOMPARE(grid->accessibleName(), QStringLiteral("Phone"));
        QVERIFY(grid->isEnabled());
        // Tab goes from the page's tab to the grid.
        pages->tabBar()->setFocus();
        QTest::keyClick(pages->tabBar(), Qt::Key_Tab);
        QVERIFY(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
    }

    void phoneListIsShownSortedAndEdited()
    {
        EnsureFolderExists(m_fixture.Storage());
        WriteFileAtomically(StorageFile(QStringLiteral("Phone.data")), "beta|2|\r\nAlpha|1|x|y\r\ngamma\r\n");
        auto window = Open();
        TPhoneListModel *list = window->PhoneList();
        auto *grid = Reach<QTableView>(*window, "dgPhone");
        QCOMPARE(grid->model(), list);
        // The heading row, three entries and the empty row for a new one.
        QCOMPARE(list->rowCount(), 4);
        QCOMPARE(list->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Phone"));
        QCOMPARE(list->index(0, 2).data().toString(), QStringLiteral("x|y"));
        QCOMPARE(list->index(1, 0).data().toString(), QStringLiteral("beta"));
        QCOMPARE(list->index(2, 1).data().toString(), QString());
        QCOMPARE(list->index(3, 0).data().toString(), QString());

        // Typed into the empty row: a new entry at the end, and a new row.
        const QModelIndex empty = list->index(3, 1);
        grid->setCurrentIndex(empty);
        grid->edit(empty);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // "|" would split the entry when the file is read again.
        QTest::keyClicks(editor, QStringLiteral("06|12"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(list->rowCount(), 5);
        QCOMPARE(list->Entries().last().ToLine(), QStringLiteral("|0612|"));
        QVERIFY(!list->setData(list->index(0, 0), QStringLiteral("A|B")));
        QVERIFY(list->setData(list->index(0, 2), QStringLiteral("p|q")));

        QVERIFY(window->close());
        QCOMPARE(ReadFileIfExists(StorageFile(QStringLiteral("Phone.data"))).value_or("(missing)"),
                 QByteArray("Alpha|1|p|q\r\nbeta|2|\r\ngamma||\r\n|0612|\r\n"));
    }

    void blankPhoneEntriesAreDroppedAtSave()
    {
        EnsureFolderExists(m_fixture.Storage());
        WriteFileAtomically(StorageFile(QStringLiteral("Phone.data")), "a|1|\r\nb|2|\r\n");
        auto window = Open();
        TPhoneListModel *list = window->PhoneList();
        for (int column = 0; column < 3; ++column)
            QVERIFY(list->setData(list->index(0, column), QStringLiteral(" ")));
        QCOMPARE(list->rowCount(), 3); // the cleared entry stays until the save
        QVERIFY(window->close());
        QCOMPARE(ReadFileIfExists(StorageFile(QStringLiteral("Phone.data"))).value_or("(missing)"),
                 QByteArray("b|2|\r\n"));
    }

    // Delete empties the selected cells, Ctrl+Delete the rows they are in,
    // whether the current cell's editor is open or not; the file loses an
    // emptied row at the next save.
    void deleteKeysEmptyCellsOrRows_data()
    {
        QTest::addColumn<int>("lastColumn"); // the selection: row 1 from column 1 to this one
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("Delete on a cell") << 1 << int(Qt::NoModifier) << QByteArray("a|1|x\r\nb||y\r\nc|3|z\r\n");
        QTest::newRow("Delete on two cells") << 2 << int(Qt::NoModifier) << QByteArray("a|1|x\r\nb||\r\nc|3|z\r\n");
        QTest::newRow("Ctrl+Delete") << 1 << int(Qt::ControlModifier) << QByteArray("a|1|x\r\nc|3|z\r\n");
    }

    void deleteKeysEmptyCellsOrRows()
    {
        QFETCH(int, lastColumn);
        QFETCH(int, modifiers);
        QFETCH(QByteArray, written);
        EnsureFolderExists(m_fixture.Storage());
        WriteFileAtomically(StorageFile(QStringLiteral("Phone.data")), "a|1|x\r\nb|2|y\r\nc|3|z\r\n");
        auto window = Open();
        auto *grid = Reach<QTableView>(*window, "dgPhone");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(1, 1));
        grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 1), grid->model()->index(1, lastColumn)),
                                       QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
        QVERIFY(window->close());
        QCOMPARE(ReadFileIfExists(StorageFile(QStringLiteral("Phone.data"))).value_or("(missing)"), written);
    }

    // A close while a cell's editor is open writes what it holds.
    void phoneCellBeingEditedIsWrittenAtClose()
    {
        EnsureFolderExists(m_fixture.Storage());
        WriteFileAtomically(StorageFile(QStringLiteral("Phone.data")), "a|1|x\r\n");
        auto window = Open();
        auto *grid = Reach<QTableView>(*window, "dgPhone");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0612"));
        QVERIFY(window->close());
        QCOMPARE(ReadFileIfExists(StorageFile(QStringLiteral("Phone.data"))).value_or("(missing)"),
                 QByteArray("a|0612|x\r\n"));
    }

    void dayViewFollowsEveryMove_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("shown");

        QTest::newRow("next month, leap year") << QDate(2024, 1, 31) << "_sbNext" << QDate(2024, 2, 29);
        QTest::newRow("next month") << QDate(2023, 1, 31) << "_sbNext" << QDate(2023, 2, 28);
        QTest::newRow("previous month") << QDate(2024, 3, 31) << "_sbPrev" << QDate(2024, 2, 29);
        QTest::newRow("next year from 29 February") << QDate(2024, 2, 29) << "_sbNextYear" << QDate(2025, 2, 28);
        QTest::newRow("previous year") << QDate(2024, 2, 29) << "_sbPrevYear" << QDate(2023, 2, 28);
        QTest::newRow("next day across a year") << QDate(2024, 12, 31) << "_sbNextDay" << QDate(2025, 1, 1);
        QTest::newRow("previous day") << QDate(2024, 3, 1) << "_sbPrevDay" << QDate(2024, 2, 29);
    }

    void dayViewFollowsEveryMove()
    {
        QFETCH(QDate, start);
        QFETCH(QString, button);
        QFETCH(QDate, shown);
        auto window = Open();
        window->Calendar()->SetCurrentDate(FromQDate(shown));
        window->Diary().SetDayText(window->Calendar()->CurrentDate(), QStringLiteral("dentist\r\nat 9"));
        window->Calendar()->SetCurrentDate(FromQDate(start));
        QCOMPARE(DayNotes(*window), QString());

        Control<QToolButton>(*window, button.toLatin1().constData())->click();
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), shown);
        QCOMPARE(Control<TkvLabel>(*window, "_lbDate")->Caption(), QLocale().toString(shown, QLocale::LongFormat));
        QCOMPARE(window->windowTitle(), FormatShortDate(shown, QLocale()));
        QCOMPARE(DayNotes(*window), QStringLiteral("dentist\nat 9"));
    }

    void doubleClickOnTheDateShowsToday()
    {
        auto window = Open();
        window->Calendar()->SetCurrentDate(FromQDate(QDate(2020, 6, 1)));
        QTest::mouseDClick(Control<QWidget>(*window, "_lbDate"), Qt::LeftButton);
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), March5);
        // Also when today is shown already: the view is filled again.
        Control<QPlainTextEdit>(*window, "_meDayDataGrid")->show();
        QTest::mouseDClick(Control<QWidget>(*window, "_lbDate"), Qt::LeftButton);
        QVERIFY(Control<QPlainTextEdit>(*window, "_meDayDataGrid")->isHidden());
    }

    void showingADayStoresNothing()
    {
        auto window = Open();
        TkvCalendar &calendar = *window->Calendar();
        calendar.SetDay(7);
        window->Diary().SetDayText(calendar.CurrentDate(), QStringLiteral("notes"));
        window->Diary().SetDayHoliday(calendar.CurrentDate(), true);
        window->Diary().SetDayField(calendar.CurrentDate(), 2, true);
        calendar.MonthForward(); // writes the month, which opens clean again below
        calendar.MonthBack();
        QVERIFY(!window->Store()->Modified);
        QCOMPARE(DayNotes(*window), QStringLiteral("notes"));
        QVERIFY(Control<QCheckBox>(*window, "cbHoliday")->isChecked());
        QVERIFY(!Control<QCheckBox>(*window, "_cbField1")->isChecked());
        QVERIFY(Control<QCheckBox>(*window, "_cbField2")->isChecked());
        calendar.SetDay(8);
        QCOMPARE(DayNotes(*window), QString());
        QVERIFY(!Control<QCheckBox>(*window, "cbHoliday")->isChecked());
        QVERIFY(!window->Store()->Modified);
    }

    void editsReachTheStore()
    {
        auto window = Open();
        Control<QPlainTextEdit>(*window, "_meDayData")->setPlainText(QStringLiteral(">>birthday\nbuy a present"));
        Control<QCheckBox>(*window, "_cbField1")->click();
        QVERIFY(window->Store()->GetField(1, FromQDate(March5)));
        QCOMPARE(window->Store()->ReadDayData(FromQDate(March5)), QStringLiteral("buy a present"));

        // The line with ">>" comes back on the same day of every year.
        window->Calendar()->YearForward();
        QCOMPARE(DayNotes(*window), QStringLiteral(">> birthday\n"));
        window->Calendar()->YearBack();
        QCOMPARE(DayNotes(*window), QStringLiteral(">> birthday\nbuy a present"));
    }

    void notesBoxOverTheGrid()
    {
        auto window = Open();
        TkvCalendar &calendar = *window->Calendar();
        const QRect cell = calendar.CellRectOf(calendar.Col(), calendar.Row());
        QTest::mouseDClick(&calendar, Qt::LeftButton, {}, cell.center());
        auto *box = Control<QPlainTextEdit>(*window, "_meDayDataGrid");
        QVERIFY(box->isVisible());
        QCOMPARE(box->geometry().topLeft(), calendar.mapTo(window.get(), cell.topLeft()) - QPoint(4, 4));
        QCOMPARE(box->size(), QSize(calendar.DefaultColWidth() + 8, calendar.DefaultRowHeight() + 8));
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // The box and the memo edit one text: whatever is typed last, in
    // either, and in whichever order, is the day's text.
    void bothNotesBoxesEditOneText()
    {
        auto window = Open();
        TkvCalendar &calendar = *window->Calendar();
        auto *box = Control<QPlainTextEdit>(*window, "_meDayDataGrid");
        auto *memo = Control<QPlainTextEdit>(*window, "_meDayData");
        QTest::mouseDClick(&calendar, Qt::LeftButton, {}, calendar.CellRectOf(calendar.Col(), calendar.Row()).center());
        QTest::keyClicks(box, QStringLiteral("call Anna"));
        QCOMPARE(DayNotes(*window), QStringLiteral("call Anna"));

        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral(" at six"));
        QCOMPARE(box->toPlainText(), QStringLiteral("call Anna at six"));
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral("!"));
        QCOMPARE(window->Store()->ReadDayData(FromQDate(March5)), QStringLiteral("call Anna at six!"));
        QCOMPARE(DayNotes(*window), QStringLiteral("call Anna at six!"));

        calendar.SetDay(6);
        calendar.SetDay(5);
        QCOMPARE(DayNotes(*window), QStringLiteral("call Anna at six!"));
        QVERIFY(box->isHidden());
    }

    // The store gets what is typed from the box only when it is needed:
    // nothing typed is lost at a change of day or month, a reload of the
    // store (the parameters) or the window's end.
    void typedNotesReachTheStore_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("then");
        QTest::newRow("memo, next day") << "_meDayData"
                                        << "next day";
        QTest::newRow("grid box, next day") << "_meDayDataGrid"
                                            << "next day";
        QTest::newRow("memo, next month") << "_meDayData"
                                          << "next month";
        QTest::newRow("grid box, next month") << "_meDayDataGrid"
                                              << "next month";
        QTest::newRow("memo, reload") << "_meDayData"
                                      << "reload";
        QTest::newRow("grid box, window gone") << "_meDayDataGrid"
                                               << "window gone";
    }

    void typedNotesReachTheStore()
    {
        QFETCH(QString, box);
        QFETCH(QString, then);
        auto window = Open();
        TkvCalendar &calendar = *window->Calendar();
        if (box == u"_meDayDataGrid")
            QTest::mouseDClick(&calendar, Qt::LeftButton, {},
                               calendar.CellRectOf(calendar.Col(), calendar.Row()).center());
        auto *typedIn = Control<QPlainTextEdit>(*window, qPrintable(box));
        QTest::keyClicks(typedIn, QStringLiteral("dentist"));
        QTest::keyClick(typedIn, Qt::Key_Return);
        QTest::keyClicks(typedIn, QStringLiteral(">>birthday"));
        const QString month = StorageFile(QStringLiteral("2024-03.data"));
        if (then == u"next day") {
            QTest::mouseClick(Control<QToolButton>(*window, "_sbNextDay"), Qt::LeftButton);
            QCOMPARE(window->Diary().StoreAsIs().GetDayText(FromQDate(March5)),
                     QStringLiteral(">> birthday\r\ndentist"));
            return;
        }
        if (then == u"next month")
            QTest::mouseClick(Control<QToolButton>(*window, "_sbNext"), Qt::LeftButton);
        else if (then == u"reload")
            calendar.ReloadData();
        else
            window.reset();
        QVERIFY(ReadFileIfExists(month).value_or("").contains("DayData=dentist"));
        QVERIFY(ReadFileIfExists(StorageFile(QStringLiteral("Annual.data"))).value_or("").contains("03-05=birthday"));
    }

    // The box never stays over another day's cell: it closes on Escape
    // (keeping what was typed), when the grid changes size and on a turn
    // of the mouse wheel.
    void notesBoxClosesWhenItsCellMoves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("grid resized") << "resize";
        QTest::newRow("wheel") << "wheel";
    }

    void notesBoxClosesWhenItsCellMoves()
    {
        QFETCH(QString, how);
        auto window = Open();
        TkvCalendar &calendar = *window->Calendar();
        auto *box = Control<QPlainTextEdit>(*window, "_meDayDataGrid");
        QTest::mouseDClick(&calendar, Qt::LeftButton, {}, calendar.CellRectOf(calendar.Col(), calendar.Row()).center());
        QTest::keyClicks(box, QStringLiteral("kept"));
        if (how == u"escape") {
            QTest::keyClick(box, Qt::Key_Escape);
            QCOMPARE(QApplication::focusWidget(), &calendar);
        } else if (how == u"resize") {
            window->resize(window->size() + QSize(200, 150));
        } else {
            QWheelEvent wheel(QPointF(40, 60), calendar.mapToGlobal(QPointF(40, 60)), {}, {0, -120}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&calendar, &wheel);
        }
        QVERIFY(box->isHidden());
        QCOMPARE(window->Store()->ReadDayData(FromQDate(March5)), QStringLiteral("kept"));
        QCOMPARE(DayNotes(*window), QStringLiteral("kept"));
    }

    // A note typed in the memo is painted in its cell at once.
    void cellRepaintsAsTheNotesAreTyped()
    {
        auto window = Open();
        TkvCalendar &calendar = *window->Calendar();
        const QRect cell = calendar.CellRectOf(calendar.Col(), calendar.Row());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        TPaintWatch paints(&calendar);
        QTest::keyClicks(Control<QPlainTextEdit>(*window, "_meDayData"), QStringLiteral("x"));
        QTRY_VERIFY(paints.Painted.intersects(cell));
    }

    void shiftArrowsMoveTheDayOutsideMemos_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("days");

        const int shift = Qt::ShiftModifier;
        QTest::newRow("notes memo") << "_meDayData" << int(Qt::Key_Left) << shift << 0;
        QTest::newRow("to-do memo") << "moToDo" << int(Qt::Key_Left) << shift << 0;
        QTest::newRow("search box") << "edSearch" << int(Qt::Key_Left) << shift << -1;
        QTest::newRow("phone grid") << "dgPhone" << int(Qt::Key_Left) << shift << -1;
        QTest::newRow("Shift+Ctrl+Right") << "edSearch" << int(Qt::Key_Right) << int(shift | Qt::ControlModifier) << 1;
        QTest::newRow("Right without Shift") << "edSearch" << int(Qt::Key_Right) << 0 << 0;
    }

    void shiftArrowsMoveTheDayOutsideMemos()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, days);
        m_fixture.Contexte().WriteInitialBool(QStringLiteral("SearchVisible"), true);
        auto window = Open();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto *target = Reach<QWidget>(*window, focus.toLatin1().constData());
        target->setFocus();
        // The phone grid opens its editor on the current cell.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused == target || target->isAncestorOf(focused));

        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), March5.addDays(days));
    }

    // Where no tray exists, the window must stay where the user can reach
    // it, and the mode waits for a tray to appear.
    void withoutATrayMinimisingLeavesTheWindowReachable()
    {
        auto window = Open();
        QVERIFY(window->TrayMode().Enabled());
        window->showMinimized();
        QTest::qWait(20);
        QVERIFY(window->isVisible());
        emit window->PopupMenu()->aboutToShow();
        QVERIFY(!Control<QAction>(*window, "cmShowMainForm")->isVisible());
        QVERIFY(window->close());
        QCOMPARE(Setting("TrayIcon"), 1);
    }

    void fileThatCouldNotBeReadIsNotWrittenOver_data()
    {
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<QString>("other");

        QTest::newRow("to-do") << "ToDo.data"
                               << "Phone.data";
        QTest::newRow("phone") << "Phone.data"
                               << "ToDo.data";
    }

    void fileThatCouldNotBeReadIsNotWrittenOver()
    {
        QFETCH(QString, unreadable);
        QFETCH(QString, other);
        QVERIFY(QDir().mkpath(StorageFile(unreadable))); // a folder cannot be read as a file
        TMessageBoxAnswerer answerer;
        auto window = Open(false);
        QTRY_COMPARE(answerer.Shown.size(), 1);
        QVERIFY2(answerer.Shown[0].contains(QDir::toNativeSeparators(StorageFile(unreadable))),
                 qPrintable(answerer.Shown[0]));
        // The steps after the failed one still ran.
        QCOMPARE(Control<TPhonePage>(*window, "tsTel")->ColumnWidths()[2], 30);
        auto *phones = Reach<QTableView>(*window, "dgPhone");

        // What would be typed into the control of the unreadable file would
        // be lost: it takes nothing, and says why.
        auto *toDo = Control<QPlainTextEdit>(*window, "moToDo");
        const QString reason =
            unreadable == QLatin1StringView("ToDo.data") ? toDo->placeholderText() : phones->toolTip();
        QVERIFY2(reason.contains(QDir::toNativeSeparators(StorageFile(unreadable))), qPrintable(reason));
        if (unreadable == QLatin1StringView("ToDo.data")) {
            QVERIFY(toDo->isReadOnly());
            QVERIFY(phones->isEnabled());
            TPhoneListModel *list = window->PhoneList();
            list->setData(list->index(list->rowCount() - 1, 0), QStringLiteral("Anna"));
        } else {
            QVERIFY(!phones->isEnabled());
            QVERIFY(!toDo->isReadOnly());
            QTest::keyClicks(toDo, QStringLiteral("milk"));
        }

        QVERIFY(window->close());
        QCOMPARE(answerer.Shown.size(), 1);
        QVERIFY(QFileInfo(StorageFile(unreadable)).isDir());
        QVERIFY(QFileInfo(StorageFile(other)).isFile());
    }

    void failedSaveAtCloseCanKeepTheWindowOpen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("month") << "2024-03.data";
        QTest::newRow("to-do") << "ToDo.data";
        QTest::newRow("phone") << "Phone.data";
        // The disk takes the data but cannot flush them (EIO): not saved.
        QTest::newRow("failed flush") << "";
    }

    void failedSaveAtCloseCanKeepTheWindowOpen()
    {
        QFETCH(QString, file);
        auto window = Open();
        Control<QPlainTextEdit>(*window, "_meDayData")->setPlainText(QStringLiteral("dentist"));
        Control<QPlainTextEdit>(*window, "moToDo")->setPlainText(QStringLiteral("buy milk"));
        window->PhoneList()->setData(window->PhoneList()->index(0, 0), QStringLiteral("Anna"));
        const bool failFlush = file.isEmpty();
        if (failFlush) {
            file = QStringLiteral("2024-03.data");
            SetDiskSyncForTesting([](int, bool) {
                errno = EIO;
                return -1;
            });
        } else {
            QFile::remove(StorageFile(file));
            QVERIFY(QDir().mkdir(StorageFile(file))); // a folder in the way of the file
        }

        {
            TMessageBoxAnswerer answerer(QMessageBox::No);
            QVERIFY(!window->close());
            QCOMPARE(answerer.Shown.size(), 1);
            QVERIFY2(answerer.Shown[0].contains(QDir::toNativeSeparators(StorageFile(file))),
                     qPrintable(answerer.Shown[0]));
            QVERIFY(window->isVisible());
        }

        if (failFlush)
            SetDiskSyncForTesting(nullptr);
        else
            QVERIFY(QDir().rmdir(StorageFile(file)));
        QVERIFY(window->close());
        QVERIFY(ReadFileIfExists(StorageFile(QStringLiteral("2024-03.data"))).value().contains("DayData=dentist"));
        QCOMPARE(ReadFileIfExists(StorageFile(QStringLiteral("ToDo.data"))).value(), QByteArray("buy milk"));
        QCOMPARE(ReadFileIfExists(StorageFile(QStringLiteral("Phone.data"))).value(), QByteArray("Anna||\r\n"));
    }

    void terminationReportsAFailedSaveAndCloses()
    {
        auto window = Open();
        Control<QPlainTextEdit>(*window, "moToDo")->setPlainText(QStringLiteral("buy milk"));
        QVERIFY(QDir().mkdir(StorageFile(QStringLiteral("ToDo.data"))));
        QSignalSpy closed(window.get(), &TfrmMainDiarix::Closed);

        TMessageBoxAnswerer answerer;
        window->CloseForTermination();
        QVERIFY(answerer.Shown.isEmpty());
        QVERIFY(!window->isVisible());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(Setting("TrayIcon"), 1); // the settings were written all the same
    }

    void terminationClosesAnOpenDialog()
    {
        auto window = Open();
        QSignalSpy closed(window.get(), &TfrmMainDiarix::Closed);
        QTimer::singleShot(0, window.get(), [&] { window->CloseForTermination(); });
        QMessageBox::information(window.get(), QStringLiteral("Diarix"), QStringLiteral("waiting"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(!window->isVisible());
    }

    // Not only the parameters dialog tells why a holiday is missing: the
    // start says it once, naming the rule file.
    void holidayRuleProblemsAreShownAtStart_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QString>("shown");

        QTest::newRow("missing file") << QByteArray() << QStringLiteral("does not exist");
        QTest::newRow("broken line") << QByteArray("Noel=date(12,25)\nBad=date(2,30)\n")
                                     << QStringLiteral("line 2 \"Bad=date(2,30)\"");
    }

    void holidayRuleProblemsAreShownAtStart()
    {
        QFETCH(QByteArray, rules);
        QFETCH(QString, shown);
        const QString ruleFile = m_fixture.Home() + QStringLiteral("/rules-") +
                                 QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_') +
                                 QStringLiteral(".fjf");
        if (!rules.isEmpty())
            WriteFileAtomically(ruleFile, rules);
        m_fixture.Contexte().WriteInitialBool(QStringLiteral("JoursFeriesDefaut"), false);
        m_fixture.Contexte().WriteInitialString(QStringLiteral("JoursFerieFile"), ruleFile);
        TMessageBoxAnswerer answerer;
        auto window = Open(false);
        QTRY_COMPARE(answerer.Shown.size(), 1);
        QVERIFY2(answerer.Shown[0].contains(QDir::toNativeSeparators(ruleFile)) && answerer.Shown[0].contains(shown),
                 qPrintable(answerer.Shown[0]));
        QTest::qWait(50);
        QCOMPARE(answerer.Shown.size(), 1);
    }

    void storageFolderThatCannotBeCreatedIsShownOnceRunning()
    {
        WriteFileAtomically(m_fixture.Storage(), "a file where the folder should be");
        TMessageBoxAnswerer answerer;
        auto window = Open(false);
        QTRY_VERIFY(!answerer.Shown.isEmpty());
        QVERIFY2(answerer.Shown[0].contains(QDir::toNativeSeparators(m_fixture.Storage())),
                 qPrintable(answerer.Shown[0]));
        window->Calendar()->grab(); // paints without asking the store for anything
        QCOMPARE(DayNotes(*window), QString());
    }
};

DIARIX_APPLICATION_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
