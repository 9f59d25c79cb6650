#include "tools/atomicfile.h"
#include "tools/errors.h"
#include "tools/textcodec.h"

#include "filesizelimit.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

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

    // The check looks at eight bytes at a time: each sequence is tried at
    // every place across two blocks, and at the end of the text, against
    // Qt's own decoder.
    void utf8CheckAgreesWithTheDecoderAtEveryPlace_data()
    {
        QTest::addColumn<QByteArray>("sequence");
        QTest::newRow("two bytes") << QByteArray("\xC3\xA9");
        QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC");
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("accents side by side") << QByteArray("\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xA0\xC3\xB4");
        QTest::newRow("accent and euro") << QByteArray("\xC3\xA9\xE2\x82\xAC\xC3\xA9");
        QTest::newRow("first byte alone") << QByteArray("\xC3");
        QTest::newRow("first byte before ASCII") << QByteArray("\xC3(");
        QTest::newRow("two first bytes") << QByteArray("\xC3\xC3\xA9");
        QTest::newRow("second byte alone") << QByteArray("\xA9");
        QTest::newRow("one second byte too many") << QByteArray("\xC3\xA9\xA9");
        QTest::newRow("overlong of two") << QByteArray("\xC1\xBF");
        QTest::newRow("overlong of three") << QByteArray("\xE0\x80\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("three bytes cut") << QByteArray("\xE2\x82");
        QTest::newRow("Windows-1252") << QByteArray("No\xEBl");
    }

    void utf8CheckAgreesWithTheDecoderAtEveryPlace()
    {
        QFETCH(QByteArray, sequence);
        for (int before = 0; before <= 17; ++before) {
            for (const int after : {0, 1, 9}) {
                const QByteArray text = QByteArray(before, 'a') + sequence + QByteArray(after, 'b');
                QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
                [[maybe_unused]] const QString decoded = decoder.decode(text);
                QVERIFY2(IsValidUtf8(text) == !decoder.hasError(), text.toPercentEncoding().constData());
            }
        }
    }

    void atomicWriteReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.data"));
        WriteFileAtomically(path, "first");
        WriteFileAtomically(path, "second");
        QCOMPARE(ReadFileIfExists(path).value(), QByteArray("second"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.data")});

        // A link stays a link: the file it names is replaced.
        const QString link = dir.filePath(QStringLiteral("link.data"));
        QVERIFY(QFile::link(path, link));
        WriteFileAtomically(link, "third");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadFileIfExists(path).value(), QByteArray("third"));
    }

    // A save is done only once its data and the folder's new entry are on
    // the disk; a flush that fails is a failed save.
    void failedFlushIsAFailedWrite_data()
    {
        QTest::addColumn<bool>("folderFails");
        QTest::addColumn<QByteArray>("left");

        QTest::newRow("the file's data") << false << QByteArray("old");
        QTest::newRow("the folder's entry") << true << QByteArray("new");
    }

    void failedFlushIsAFailedWrite()
    {
        QFETCH(bool, folderFails);
        QFETCH(QByteArray, left);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.data"));
        WriteFileAtomically(path, "old");
        static bool failFolder = false;
        failFolder = folderFails;
        SetDiskSyncForTesting([](int, bool isFolder) {
            if (isFolder != failFolder)
                return 0;
            errno = EIO;
            return -1;
        });
        try {
            WriteFileAtomically(path, "new");
            SetDiskSyncForTesting(nullptr);
            QFAIL("no error raised");
        } catch (const EFileError &error) {
            SetDiskSyncForTesting(nullptr);
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)) && error.message().contains(u"flushed"),
                     qPrintable(error.message()));
        }
        QCOMPARE(ReadFileIfExists(path).value(), left);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.data")});
    }

    // A pipe would block the program in open() for good, a device never
    // ends: neither is opened, and a write does not go over them either.
    void filesThatAreNoRegularFilesAreRefused()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("ToDo.data"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString device = dir.filePath(QStringLiteral("Phone.data"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
        for (const QString &path : {pipe, device}) {
            try {
                ReadFileIfExists(path);
                QFAIL("no error raised");
            } catch (const EFileError &error) {
                QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)), qPrintable(error.message()));
            }
            QVERIFY_THROWS_EXCEPTION(EFileError, WriteFileAtomically(path, "x"));
        }
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    }

    void filesOverTheLimitAreRefusedWithTheirSize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ToDo.data"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sparse: no disk space is used.
        QVERIFY(file.resize(DataFileSizeLimit + 1));
        file.close();
        try {
            ReadFileIfExists(path);
            QFAIL("no error raised");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)) &&
                         error.message().contains(QString::number(DataFileSizeLimit + 1)),
                     qPrintable(error.message()));
        }
        const QString small = dir.filePath(QStringLiteral("small.data"));
        WriteFileAtomically(small, "abcd");
        QVERIFY_THROWS_EXCEPTION(EFileError, ReadFileIfExists(small, 3));
        QCOMPARE(ReadFileIfExists(small, 4).value(), QByteArray("abcd"));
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
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.data")});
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
