#include "app/traymode.h"
#include "testsupport.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>

// The offscreen platform has no notification area: the mode must keep the
// window reachable and look for a tray while it is on.
class TestTrayMode : public QObject
{
    Q_OBJECT

private slots:
    void withoutATrayTheWindowStaysReachable()
    {
        QWidget window;
        QMenu menu;
        auto *close = new QAction(QStringLiteral("Close"), &menu);
        close->setObjectName(QStringLiteral("cmClose"));
        menu.addAction(close);
        TTrayMode mode(window, &menu);
        auto *showItem = menu.findChild<QAction *>(QStringLiteral("cmShowMainForm"));
        QVERIFY(showItem);
        QCOMPARE(menu.actions(), QList<QAction *>({showItem, close}));

        mode.SetEnabled(true);
        auto *retry = mode.findChild<QTimer *>();
        QVERIFY(retry && retry->isActive());
        window.show();
        window.showMinimized();
        mode.WindowMinimized();
        QTest::qWait(20);
        QVERIFY(window.isVisible());
        mode.MenuAboutToShow();
        QVERIFY(!showItem->isVisible());

        mode.ShowWindow();
        QVERIFY(!window.isMinimized());
        mode.SetEnabled(false);
        QVERIFY(!retry->isActive());
        QVERIFY(!mode.Enabled());
    }
};

QTEST_MAIN(TestTrayMode)
#include "tst_traymode.moc"
