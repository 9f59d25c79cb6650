#include "app/application.h"
#include "frame/windows/command.h"
#include "frame/windows/messages.h"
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
        // One picture, which the window system scales: each size given would
        // be decoded whenever a window opens.
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(64, 64)});
        QVERIFY(!icon.pixmap(16).isNull());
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

    // Anything else is no abort either: it is shown once, and the program
    // is asked to close.
    void otherExceptionEndsInAMessageAndAClose()
    {
        Messages::QueueAnswer(QMessageBox::Ok);
        int closes = 0;
        connect(qobject_cast<TDiarixApplication *>(qApp), &TDiarixApplication::UnexpectedError, this,
                [&] { ++closes; });
        QTimer::singleShot(0, this, [] { throw std::bad_alloc(); });
        QTimer::singleShot(0, this, [] { throw 42; });
        QTRY_COMPARE(closes, 1);
        QTest::qWait(50);
        QCOMPARE(closes, 1);
        const QStringList shown = Messages::TakeAnswered();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(u"closes"), qPrintable(shown[0]));
    }

    // A command ends at its own error, which the messages show; answers
    // queued in advance are taken in order, and no box waits.
    void commandErrorsGoThroughTheMessages()
    {
        Messages::QueueAnswer(QMessageBox::Ok);
        Messages::QueueAnswer(QMessageBox::No);
        Messages::QueueAnswer(QMessageBox::Yes);
        bool after = false;
        QTimer::singleShot(0, this, AsCommand([] { throw EFileError(QStringLiteral("Cannot write \"ToDo.data\"")); }));
        QTimer::singleShot(0, this, AsCommand([&] { after = true; }));
        QTRY_VERIFY(after);
        QVERIFY(!Messages::Confirm(QStringLiteral("Close anyway?"), nullptr, {}));
        QVERIFY(Messages::Confirm(QStringLiteral("Really?"), nullptr, {}));
        QCOMPARE(Messages::TakeAnswered(), (QStringList{QStringLiteral("Cannot write \"ToDo.data\""),
                                                        QStringLiteral("Close anyway?"), QStringLiteral("Really?")}));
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
