#include "app/application.h"
#include "testsupport.h"
#include "tools/errors.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

// The application object: what every window inherits from it, and errors
// meant for the user reaching the event loop.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void windowsCarryTheProgramIcon()
    {
        QWidget window;
        const QIcon icon = window.windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
    }

    void userErrorIsShownAndTheProgramGoesOn()
    {
        QString shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        closer.start(10);
        QTimer::singleShot(0, this, [] { throw EToolsError(QStringLiteral("The specified file was not found.")); });
        bool after = false;
        QTimer::singleShot(0, this, [&] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(shown, QStringLiteral("The specified file was not found."));
    }
};

int main(int argc, char **argv)
{
    TestHome home;
    TDiarixApplication application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
