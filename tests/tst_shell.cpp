#include "fakedesktop.h"
#include "tools/errors.h"
#include "tools/shell.h"

#include <QDir>
#include <QFile>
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
        QCOMPARE(Failure(target), message);
        OpenDocument(target, true); // silent: no error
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
