#include "platform/os/localchannel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestLocalChannel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString socketPath(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    // Each connection delivers what was written before it closed, an empty
    // message included; the socket file goes with the server.
    void messagesReachTheServer()
    {
        const QString path = socketPath("server");
        {
            TLocalServer server;
            QCOMPARE(server.Listen(path), TLocalServer::TListen::Listening);
            QSignalSpy received(&server, &TLocalServer::MessageReceived);
            QVERIFY(SendLocalMessage(path, {}, 1000));
            QVERIFY(SendLocalMessage(path, QByteArray("--date 2026-12-24"), 1000));
            const QByteArray large(20000, 'x');
            QVERIFY(SendLocalMessage(path, large, 1000));
            QTRY_COMPARE(received.size(), 3);
            QCOMPARE(received[0][0].toByteArray(), QByteArray());
            QCOMPARE(received[1][0].toByteArray(), QByteArray("--date 2026-12-24"));
            QCOMPARE(received[2][0].toByteArray(), large);
        }
        QVERIFY(!QFile::exists(path));
    }

    // Of two servers only the first gets the name; a socket file that no
    // server listens on any more is found in use but answers nothing, and
    // can then be taken over.
    void oneServerPerName()
    {
        const QString path = socketPath("claimed");
        auto first = std::make_unique<TLocalServer>();
        QCOMPARE(first->Listen(path), TLocalServer::TListen::Listening);
        TLocalServer second;
        QCOMPARE(second.Listen(path), TLocalServer::TListen::InUse);

        QFile::rename(path, socketPath("moved"));
        first.reset();
        QFile::rename(socketPath("moved"), path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(second.Listen(path), TLocalServer::TListen::InUse);
        QVERIFY(!SendLocalMessage(path, {}, 1000));
        TLocalServer::RemoveStale(path);
        QCOMPARE(second.Listen(path), TLocalServer::TListen::Listening);
        QVERIFY(SendLocalMessage(path, {}, 1000));
    }

    void unusablePathsFail()
    {
        TLocalServer server;
        QCOMPARE(server.Listen(m_dir.filePath(QString(200, u'n'))), TLocalServer::TListen::Failed);
        QCOMPARE(server.Listen(m_dir.filePath(QStringLiteral("missing/folder/socket"))), TLocalServer::TListen::Failed);
        QVERIFY(!SendLocalMessage(socketPath("nobody"), {}, 100));
    }
};

QTEST_GUILESS_MAIN(TestLocalChannel)
#include "tst_localchannel.moc"
