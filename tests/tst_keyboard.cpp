#include "app/application.h"
#include "app/parameters.h"
#include "calendar/grid/kvcalendar.h"
#include "calendar/store/monthinifile.h"
#include "mainwindowfixture.h"
#include "tools/atomicfile.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QDate March5 = TMainWindowFixture::Today;

// The controls Tab visits from a starting one until it comes back to it,
// by object name (Qt's own helpers, such as the tab bar, by class).
QStringList TabChain(QWidget *start)
{
    QStringList names;
    start->setFocus();
    QWidget *focused = QApplication::focusWidget();
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (!focused || focused == start)
            break;
        names.append(focused->objectName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className())
                                                     : focused->objectName());
    }
    return names;
}

} // namespace

// The main window from the keyboard alone: Tab order, the window's keys
// and where the focus goes.
class TestKeyboard : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;

    static QWidget *Focus(TfrmMainDiarix &window, const QString &name)
    {
        auto *target = Reach<QWidget>(window, name.toLatin1().constData());
        target->setFocus();
        return QApplication::focusWidget();
    }

    void WriteNote(QDate day, const QString &text)
    {
        EnsureFolderExists(m_fixture.Storage());
        TMonthIniFile store(m_fixture.Storage());
        store.OpenMonth(FromQDate(day));
        store.SetDayText(text, FromQDate(day));
        store.Flush();
    }

private slots:
    void init() { m_fixture.Init(); }
    void cleanup() { m_fixture.Cleanup(); }

    void tabFollowsTheReadingOrderAndLeavesTheMemos()
    {
        auto window = TMainWindowFixture::Open();
        auto *notes = Control<QPlainTextEdit>(*window, "_meDayData");
        notes->setPlainText(QStringLiteral("dentist"));
        const QStringList expected = {QStringLiteral("_meDayData"),
                                      QStringLiteral("_sbSearch"),
                                      QStringLiteral("_sbDoc1"),
                                      QStringLiteral("_sbDoc2"),
                                      QStringLiteral("qt_tabwidget_tabbar"),
                                      QStringLiteral("moToDo"),
                                      QStringLiteral("_sbPrevYear"),
                                      QStringLiteral("_sbPrev"),
                                      QStringLiteral("_sbPrevDay"),
                                      QStringLiteral("_sbNextDay"),
                                      QStringLiteral("_sbNext"),
                                      QStringLiteral("_sbNextYear"),
                                      QStringLiteral("sbMenu")};
        const QStringList chain = TabChain(window->Calendar());
        QVERIFY2(chain == expected, qPrintable(chain.join(u' ')));
        QCOMPARE(notes->toPlainText(), QStringLiteral("dentist"));
        QCOMPARE(Control<QPlainTextEdit>(*window, "moToDo")->toPlainText(), QString());
    }

    void keysMoveTheSelectedDay_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QDate>("expected");

        // Every case starts on 10 June 2024; today is 5 March.
        const QDate june10(2024, 6, 10);
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Page Down on the grid") << "Calendar" << int(Qt::Key_PageDown) << 0 << QDate(2024, 7, 10);
        QTest::newRow("Page Up on a button") << "_sbNext" << int(Qt::Key_PageUp) << 0 << QDate(2024, 5, 10);
        QTest::newRow("Page Down in a memo scrolls") << "_meDayData" << int(Qt::Key_PageDown) << 0 << june10;
        QTest::newRow("Ctrl+Page Down in a memo") << "moToDo" << int(Qt::Key_PageDown) << ctrl << QDate(2025, 6, 10);
        QTest::newRow("Ctrl+Page Up on the grid") << "Calendar" << int(Qt::Key_PageUp) << ctrl << QDate(2023, 6, 10);
        QTest::newRow("Ctrl+Home on the grid") << "Calendar" << int(Qt::Key_Home) << ctrl << March5;
        QTest::newRow("Ctrl+Home in a memo stays") << "_meDayData" << int(Qt::Key_Home) << ctrl << june10;
        QTest::newRow("Alt+Home in a memo") << "_meDayData" << int(Qt::Key_Home) << int(Qt::AltModifier) << March5;
        QTest::newRow("Ctrl+Home in the phone list stays") << "dgPhone" << int(Qt::Key_Home) << ctrl << june10;
    }

    void keysMoveTheSelectedDay()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QDate, expected);
        auto window = TMainWindowFixture::Open();
        window->Calendar()->SetCurrentDate(FromQDate(QDate(2024, 6, 10)));
        QTest::keyClick(Focus(*window, focus), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), expected);
    }

    void enterOrF2OnTheGridEditsTheDayAtItsEnd_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("F2") << int(Qt::Key_F2) << 0;
    }

    void enterOrF2OnTheGridEditsTheDayAtItsEnd()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WriteNote(March5, QStringLiteral("dentist"));
        auto window = TMainWindowFixture::Open();
        QTest::keyClick(Focus(*window, QStringLiteral("Calendar")), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto *notes = Control<QPlainTextEdit>(*window, "_meDayData");
        QCOMPARE(QApplication::focusWidget(), notes);
        QTest::keyClicks(notes, QStringLiteral(" at nine"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("dentist at nine"));
    }

    void searchBarFromTheKeyboard()
    {
        WriteNote(QDate(2024, 5, 10), QStringLiteral("Dentist at nine"));
        WriteNote(QDate(2024, 8, 1), QStringLiteral("dentist again"));
        auto window = TMainWindowFixture::Open();
        auto *bar = Control<QWidget>(*window, "_pnSearch");
        auto *text = Control<QLineEdit>(*window, "edSearch");
        text->setText(QStringLiteral("old words"));

        // Ctrl+F opens the bar with its text selected, ready to be replaced.
        QTest::keyClick(Focus(*window, QStringLiteral("_meDayData")), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QVERIFY(Control<QToolButton>(*window, "_sbSearch")->isChecked());
        QCOMPARE(QApplication::focusWidget(), text);
        QCOMPARE(text->selectedText(), QStringLiteral("old words"));

        QTest::keyClicks(text, QStringLiteral("dentist"));
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2024, 5, 10));
        QCOMPARE(QApplication::focusWidget(), text); // Enter again finds the next one
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2024, 8, 1));

        // Escape closes the bar and gives the grid the focus; F3 and
        // Shift+F3 go on searching from there.
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), window->Calendar());
        QTest::keyClick(window->Calendar(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2024, 5, 10));
        QTest::keyClick(window->Calendar(), Qt::Key_F3);
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), QDate(2024, 8, 1));
    }

    void f3WithNothingToFindOpensTheBar()
    {
        auto window = TMainWindowFixture::Open();
        QTest::keyClick(window->Calendar(), Qt::Key_F3);
        QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(*window, "edSearch"));
        QCOMPARE(ToQDate(window->Calendar()->CurrentDate()), March5);
    }

    void commandMenuFromTheKeysAndTheMenuButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10 on the grid") << "Calendar" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key in a memo") << "moToDo" << int(Qt::Key_Menu) << 0;
        QTest::newRow("the menu button") << "sbMenu" << int(Qt::Key_Space) << 0;
    }

    void commandMenuFromTheKeysAndTheMenuButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto window = TMainWindowFixture::Open();
        QMenu *menu = window->PopupMenu();
        QWidget *focused = Focus(*window, focus);
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(menu->isVisible());
        // It opens at the control that has the focus.
        const QRect control(focused->mapToGlobal(QPoint(0, 0)), focused->size());
        QVERIFY2(control.adjusted(-2, -2, 2, 2).contains(menu->geometry().topLeft()),
                 qPrintable(QStringLiteral("menu at %1,%2").arg(menu->x()).arg(menu->y())));
        menu->close();
    }

    void menuItemsShowTheirKeys()
    {
        auto window = TMainWindowFixture::Open();
        QMenu *menu = window->PopupMenu();
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("cmPrint"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("cmOnlineHelp"))->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("cmClose"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QSignalSpy closed(window.get(), &TfrmMainDiarix::Closed);
        QTest::keyClick(Focus(*window, QStringLiteral("_meDayData")), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(closed.size(), 1);
    }

    void gridFramesItsCurrentCellWhileFocused()
    {
        auto window = TMainWindowFixture::Open();
        TkvCalendar *grid = window->Calendar();
        const QRect cell = grid->CellRectOf(grid->Col(), grid->Row());
        grid->setFocus();
        const QImage focused = grid->grab(cell).toImage();
        Control<QWidget>(*window, "_meDayData")->setFocus();
        const QImage unfocused = grid->grab(cell).toImage();
        QVERIFY(focused != unfocused);
        // Only the frame differs, not the day's own picture inside it.
        const QRect inside = QRect(QPoint(0, 0), cell.size()).adjusted(4, 4, -4, -4);
        QCOMPARE(focused.copy(inside), unfocused.copy(inside));
    }

    void parametersDialogTabsInReadingOrderAndLabelsNameTheirFields()
    {
        TFrmParameters dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The focus starts on the first field, where Ctrl+Tab turns the page.
        QCOMPARE(QApplication::focusWidget(), dialog.findChild<QWidget *>(QStringLiteral("sbColor1")));
        auto *pages = dialog.findChild<QTabWidget *>();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsEvents"));
        pages->setCurrentIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsEvents"));
        pages->setCurrentIndex(0);
        dialog.findChild<QWidget *>(QStringLiteral("sbColor1"))->setFocus();
        const QStringList chain = TabChain(dialog.findChild<QWidget *>(QStringLiteral("sbColor1")));
        const QStringList expected = {QStringLiteral("sbColor2"),
                                      QStringLiteral("cbDays"),
                                      QStringLiteral("cbStartOfWeek"),
                                      QStringLiteral("_sbColorHoliday"),
                                      QStringLiteral("edField1"),
                                      QStringLiteral("_sbColorField1"),
                                      QStringLiteral("edField2"),
                                      QStringLiteral("_sbColorField2"),
                                      QStringLiteral("edDoc1"),
                                      QStringLiteral("_sbDoc1"),
                                      QStringLiteral("edDoc2"),
                                      QStringLiteral("_sbDoc2"),
                                      QStringLiteral("_sbFont"),
                                      QStringLiteral("cbReportVisible"),
                                      QStringLiteral("BtOK"),
                                      QStringLiteral("BtCancel"),
                                      QStringLiteral("qt_tabwidget_tabbar")};
        QVERIFY2(chain == expected, qPrintable(chain.join(u' ')));
        for (const auto &[label, field] : {std::pair{"lbField1", "edField1"}, std::pair{"lbDoc2", "edDoc2"},
                                           std::pair{"lbStartOfWeek", "cbStartOfWeek"}})
            QCOMPARE(dialog.findChild<QLabel *>(QString::fromLatin1(label))->buddy(),
                     dialog.findChild<QWidget *>(QString::fromLatin1(field)));
    }
};

int main(int argc, char **argv)
{
    TDiarixApplication application(argc, argv);
    TestKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard.moc"
