#include "app/application.h"
#include "frame/windows/command.h"
#include "frame/windows/messages.h"
#include "testsupport.h"
#include "tools/errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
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

    // A box fits the screen with its button whatever the text holds: a
    // whole file on one line, or a line per holiday; its start and its end
    // (where a message names the cause) stay.
    void longMessagesFitTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QString words;
        for (int i = 0; i < 25000; ++i)
            words += QStringLiteral("word%1 ").arg(i % 10);
        QTest::newRow("long line") << QStringLiteral("Line 3 of \"rules.fjf\": ") + words + QStringLiteral("is no rule.");
        QStringList lines;
        for (int i = 0; i < 2000; ++i)
            lines.append(QStringLiteral("Line %1 of \"rules.fjf\" is no rule.").arg(i));
        QTest::newRow("many lines") << QStringLiteral("Line 3 of \"rules.fjf\": ") + lines.join(u'\n') +
                                           QStringLiteral("\nThe rest is no rule.");
    }

    void longMessagesFitTheScreen()
    {
        QFETCH(QString, text);
        QString shown;
        QSize size;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                size = box->size();
                box->accept();
            }
        });
        closer.start(10);
        Messages::Show(Messages::TKind::Error, text);
        const QSize screen = QApplication::primaryScreen()->availableSize();
        QVERIFY2(size.height() <= screen.height() && size.width() <= screen.width(),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QVERIFY2(shown.startsWith(u"Line 3 of \"rules.fjf\": "), qPrintable(shown.left(100)));
        QVERIFY2(shown.endsWith(u"is no rule."), qPrintable(shown.right(100)));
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
