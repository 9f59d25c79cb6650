#include "platform/os/singleinstance.h"
#include "controls/trayicon.h"
#include "platform/os/instancename.h"
#include "testsupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

namespace {

QString UniqueId()
{
    return QStringLiteral("DiarixTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

class TestTrayIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The instance servers go to a runtime folder of the test's own.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    void toolTipIsCut()
    {
        TTrayIcon tray;
        const QString seventy = QString(70, u'x');
        tray.SetToolTip(seventy);
        QCOMPARE(tray.ToolTip(), seventy.left(62));
        tray.SetToolTip(QStringLiteral("Diarix"));
        QCOMPARE(tray.ToolTip(), QStringLiteral("Diarix"));
    }

    void withoutTrayActivationFails()
    {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this desktop has a notification area");
        TTrayIcon tray;
        tray.SetActive(true);
        QVERIFY(!tray.Active());
    }

    void mouseActionsBecomeNotifications_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QStringList>("fired");
        QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << QStringList{QStringLiteral("click")};
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << QStringList{QStringLiteral("double")};
        // Also without a popup menu.
        QTest::newRow("right click") << int(QSystemTrayIcon::Context) << QStringList{QStringLiteral("right")};
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << QStringList{};
    }

    void mouseActionsBecomeNotifications()
    {
        QFETCH(int, reason);
        QFETCH(QStringList, fired);
        TTrayIcon tray;
        QStringList seen;
        connect(&tray, &TTrayIcon::OnClick, this, [&] { seen << QStringLiteral("click"); });
        connect(&tray, &TTrayIcon::OnDblClick, this, [&] { seen << QStringLiteral("double"); });
        connect(&tray, &TTrayIcon::OnRightClick, this, [&](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
            QCOMPARE(button, Qt::RightButton);
            seen << QStringLiteral("right");
        });
        auto *icon = tray.findChild<QSystemTrayIcon *>();
        QVERIFY(icon);
        emit icon->activated(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(seen, fired);
    }

    void secondInstanceTellsTheFirst()
    {
        const QString id = UniqueId();
        TSingleInstance first(id);
        QVERIFY(first.Claim());
        QSignalSpy told(&first, &TSingleInstance::OtherInstanceStarted);

        TSingleInstance second(id);
        QVERIFY(!second.Claim());
        QVERIFY(told.wait(5000));

        TSingleInstance unrelated(UniqueId());
        QVERIFY(unrelated.Claim());
    }

    void nameLeftByACrashIsTakenOver()
    {
        const QString id = UniqueId();
        QFile leftOver(InstanceServerName(id));
        QVERIFY(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();
        TSingleInstance instance(id);
        QVERIFY(instance.Claim());
        TSingleInstance second(id);
        QVERIFY(!second.Claim());
    }

    void instanceNameStaysInTheUsersFolder()
    {
        const QString name = InstanceServerName(QStringLiteral("../x/y z"));
        QVERIFY2(name.startsWith(m_runtime.path() + u'/'), qPrintable(name));
        QCOMPARE(name.mid(m_runtime.path().size() + 1), QStringLiteral(".._x_y_z.instance"));
    }

private:
    TestHome m_home;
    QTemporaryDir m_runtime;
};

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
