#include "tools/atomicfile.h"
#include "tools/errors.h"
#include "tools/textcodec.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTextFiles : public QObject
{
    Q_OBJECT

private slots:
    void windows1252RoundTrip()
    {
        const QByteArray bytes("No\xEBl \x80 \x9C\xE9", 9);
        const QString text = DecodeWindows1252(bytes);
        QCOMPARE(text, QStringLiteral("Noël € œé"));
        QCOMPARE(EncodeWindows1252(text), bytes);
        QCOMPARE(EncodeWindows1252(u"日"), QByteArray("?"));
    }

    void invalidUtf8FallsBackTo1252()
    {
        QCOMPARE(DecodeUtf8Or1252("F\xC3\xAAte"), QStringLiteral("Fête"));
        QCOMPARE(DecodeUtf8Or1252("F\xEAte"), QStringLiteral("Fête"));
        QVERIFY(!IsValidUtf8("\xC3"));
        QCOMPARE(DecodeLocalText("F\xEAte"), QStringLiteral("Fête"));
    }

    void atomicWriteReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.data"));
        WriteFileAtomically(path, "first");
        WriteFileAtomically(path, "second");
        QCOMPARE(ReadFileIfExists(path).value(), QByteArray("second"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.data")});
    }

    void failedWriteNamesTheFileAndKeepsTheOld()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("gone"));
        const QString path = folder + QStringLiteral("/a.data");
        try {
            WriteFileAtomically(path, "x");
            QFAIL("no error raised");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), qPrintable(error.message()));
        }
        QVERIFY_THROWS_EXCEPTION(EFileError, WriteFileAtomically(dir.path(), "x"));
    }

    void writeThatRunsOutOfSpaceKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.data"));
        WriteFileAtomically(path, "old");
        {
            const FileSizeLimit limit(10);
            QVERIFY_THROWS_EXCEPTION(EFileError, WriteFileAtomically(path, QByteArray(100, 'x')));
        }
        QCOMPARE(ReadFileIfExists(path).value(), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.data")});
    }

    void readingMissingFolderOrDirectory()
    {
        QTemporaryDir dir;
        QVERIFY(!ReadFileIfExists(dir.filePath(QStringLiteral("none"))).has_value());
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadFileIfExists(dir.path()));
    }

    void ensureFolderExists()
    {
        QTemporaryDir dir;
        const QString nested = dir.filePath(QStringLiteral("a/b/c"));
        EnsureFolderExists(nested);
        QVERIFY(QFileInfo(nested).isDir());
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY_THROWS_EXCEPTION(EFileError, EnsureFolderExists(file.fileName()));
    }
};

QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
