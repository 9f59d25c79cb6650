#include "platform/desktop/printpreview.h"
#include "tools/errors.h"

#include <QApplication>
#include <QDialog>
#include <QPagedPaintDevice>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// Printing loads Qt's print support from a module of its own, on the first
// print only.
class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void theModuleShowsThePagesInLandscape()
    {
        const TPrintPreviewFunction preview = LoadPrintPreview({QStringLiteral(DIARIX_PRINT_MODULE_FOLDER)});
        QVERIFY(preview);
        int painted = 0;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        // The preview is modal: it is closed once it has painted.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog && painted > 0)
                dialog->reject();
        });
        closer.start(20);
        preview(nullptr, QStringLiteral("2024-03"), [&](QPagedPaintDevice &printer) {
            ++painted;
            orientation = printer.pageLayout().orientation();
        });
        QVERIFY(painted > 0);
        QCOMPARE(orientation, QPageLayout::Landscape);
    }

    // Print and page set-up are reached with Tab and have keys.
    void thePrintButtonsAreReachedWithTheKeyboard()
    {
        const TPrintPreviewFunction preview = LoadPrintPreview({QStringLiteral(DIARIX_PRINT_MODULE_FOLDER)});
        QKeySequence printKey;
        QStringList lastTwo;
        bool tabReachesEveryButton = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *toolBar = dialog->findChild<QToolBar *>();
            QVERIFY(toolBar);
            const QList<QToolButton *> buttons = toolBar->findChildren<QToolButton *>();
            tabReachesEveryButton = !buttons.isEmpty() && std::all_of(buttons.begin(), buttons.end(), [](QToolButton *button) {
                return button->focusPolicy() & Qt::TabFocus;
            });
            QList<QAction *> commands = toolBar->actions();
            commands.removeIf([](const QAction *action) { return action->isSeparator(); });
            printKey = commands.last()->shortcut();
            lastTwo = {commands[commands.size() - 2]->text(), commands.last()->text()};
            dialog->reject();
        });
        preview(nullptr, QStringLiteral("2024-03"), [](QPagedPaintDevice &) {});
        QVERIFY(tabReachesEveryButton);
        QCOMPARE(lastTwo, (QStringList{QStringLiteral("Page setup"), QStringLiteral("Print")}));
        QCOMPARE(printKey, QKeySequence(QKeySequence::Print));
    }

    void aMissingModuleIsNamed()
    {
        QTemporaryDir empty;
        try {
            LoadPrintPreview({empty.path()});
            QFAIL("no error");
        } catch (const EDiarixError &error) {
            QVERIFY2(error.message().contains(PrintModulePath(empty.path())), qPrintable(error.message()));
        }
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
