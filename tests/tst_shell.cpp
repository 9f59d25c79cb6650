#include "fakedesktop.h"
#include "platform/desktop/qtdesktop.h"
#include "tools/errors.h"
#include "tools/shell.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class TestShell : public QObject
{
    Q_OBJECT

private:
    QString Failure(const QString &path)
    {
        try {
            OpenDocument(path);
        } catch (const EToolsError &error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    QTemporaryDir m_dir;

private slots:
    void refusalsUseTheShellWording_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringLiteral("none.txt") << true
                                      << QStringLiteral("The specified file was not found.");
        QTest::newRow("missing folder") << QStringLiteral("gone/none.txt") << true
                                        << QStringLiteral("The specified path was not found.");
        QTest::newRow("missing file URL")
            << QStringLiteral("file:none.txt") << true << QStringLiteral("The specified file was not found.");
        QTest::newRow("no handler") << QStringLiteral("present.txt") << false
                                    << QStringLiteral(
                                           "There is no application associated with the given filename extension.");
    }

    void refusalsUseTheShellWording()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepts);
        QFETCH(QString, message);
        FakeDesktop desktop;
        desktop.Accepts = accepts;
        QFile present(m_dir.filePath(QStringLiteral("present.txt")));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.close();
        const QString target = path.startsWith(QStringLiteral("file:"))
                                   ? QStringLiteral("file:") + m_dir.filePath(path.mid(5))
                                   : m_dir.filePath(path);
        QCOMPARE(Failure(target), target + QStringLiteral("\n\n") + message);
        OpenDocument(target, true); // silent: no error
    }

    // The desktop's opener starts whatever the file needs and tells by its
    // exit status, later, that nothing took it: the message names the file
    // and gives the shell's wording; a silent open tells nothing.
    void openerRefusalsAreToldLater_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no method available")
            << 3 << QStringLiteral("There is no application associated with the given filename extension.");
        QTest::newRow("file not found") << 2 << QStringLiteral("The specified file was not found.");
        QTest::newRow("the program failed")
            << 4 << QStringLiteral("The filename association is incomplete or invalid.");
        QTest::newRow("opened") << 0 << QString();
    }

    void openerRefusalsAreToldLater()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir bin;
        const QString arguments = bin.filePath(QStringLiteral("arguments"));
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(arguments).arg(status).toUtf8());
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        InstallQtDesktop();
        const auto uninstall = qScopeGuard([] { InstallDesktop(nullptr); });
        QStringList told;
        SetLateRefusalHandler([&](const QString &text) { told.append(text); });
        const auto unset = qScopeGuard([] { SetLateRefusalHandler({}); });

        const QString file = m_dir.filePath(QStringLiteral("-n sheet.ods"));
        QFile created(file);
        QVERIFY(created.open(QIODevice::WriteOnly));
        created.close();
        OpenDocument(file);
        QTRY_VERIFY(QFile::exists(arguments));
        OpenDocument(file, true);
        QTest::qWait(200);
        QTRY_COMPARE(told.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(told.first(), file + QStringLiteral("\n\n") + message);
        QFile passed(arguments);
        QVERIFY(passed.open(QIODevice::ReadOnly));
        QCOMPARE(passed.readAll(), QFile::encodeName(file) + '\n');
    }

    void filesAndAddressesReachTheDesktop()
    {
        FakeDesktop desktop;
        const QString file = m_dir.filePath(QStringLiteral("my notes.txt"));
        QFile created(file);
        QVERIFY(created.open(QIODevice::WriteOnly));
        created.close();
        OpenDocument(file);
        OpenDocument(QStringLiteral("https://example.org/a b?x=1"));
        OpenDocument(QStringLiteral("mailto:someone@example.org"));
        QCOMPARE(desktop.Opened.size(), 3);
        QCOMPARE(desktop.Opened[0], QUrl::fromLocalFile(file));
        QCOMPARE(desktop.Opened[1].host(), QStringLiteral("example.org"));
        QCOMPARE(desktop.Opened[2].scheme(), QStringLiteral("mailto"));
    }

    void unlistedCodeHasNoText()
    {
        QCOMPARE(ShellErrorText(2), QStringLiteral("The specified file was not found."));
        QCOMPARE(ShellErrorText(1), QString());
        QCOMPARE(ShellErrorText(33), QString());
        QCOMPARE(ShellErrorText(-1), QString());
    }

    void copyCreatesTheFolderAndReplacesTheFile()
    {
        const QString source = m_dir.filePath(QStringLiteral("source.txt"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("master");
        file.close();
        const QString target = m_dir.filePath(QStringLiteral("new/deeper/copy.txt"));
        QVERIFY(CopyFiles(source, target, false, false));
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("master"));
        copy.close();

        QVERIFY(CopyFiles(source, m_dir.filePath(QStringLiteral("new")), false, false));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("new/source.txt"))));
        QVERIFY(!CopyFiles(m_dir.filePath(QStringLiteral("absent.txt")), target, false, false));
    }

    void folderPickerStartsInAnExistingFolderOnly()
    {
        FakeDesktop desktop;
        QString folder = m_dir.filePath(QStringLiteral("not there"));
        QVERIFY(!BrowseForFolder(QString(), QString(), folder));
        QCOMPARE(desktop.ShownWith, QString());
        QCOMPARE(folder, QString());

        folder = m_dir.path();
        desktop.NextFolder = QStringLiteral("/chosen");
        QVERIFY(BrowseForFolder(QString(), QString(), folder));
        QCOMPARE(desktop.ShownWith, m_dir.path());
        QCOMPARE(folder, QDir::toNativeSeparators(QStringLiteral("/chosen")));
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
