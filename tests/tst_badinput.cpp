#include "calendar/store/monthinifile.h"
#include "calendar/readers/notesearch.h"
#include "calendar/store/phonefile.h"
#include "calendar/store/storagefiles.h"
#include "calendar/store/todofile.h"
#include "support/files.h"
#include "tools/atomicfile.h"
#include "tools/datafile.h"
#include "tools/errors.h"

#include "filesizelimit.h"
#include "testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const TDateTime March4 = EncodeDate(2024, 3, 4);
const TDateTime March5 = EncodeDate(2024, 3, 5);

// A small file system of the test's own where the machine lets a test mount
// one (tests run as root); otherwise the folder stays an ordinary one, and
// a limit on the size of the files this process may write takes the place
// of a disk that refuses writes.
class TTestDisk
{
public:
    explicit TTestDisk(const QString &folder)
        : m_folder(folder.toLocal8Bit())
    {
        EnsureFolderExists(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=256k") == 0;
    }
    ~TTestDisk()
    {
        m_limit.reset();
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    TTestDisk(const TTestDisk &) = delete;
    TTestDisk &operator=(const TTestDisk &) = delete;

    void MakeReadOnly()
    {
        if (!m_mounted || ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            m_limit = std::make_unique<FileSizeLimit>(0);
    }
    void MakeWritable()
    {
        m_limit.reset();
        if (m_mounted)
            QCOMPARE(::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT, "size=256k"), 0);
    }
    void Fill()
    {
        if (!m_mounted) {
            m_limit = std::make_unique<FileSizeLimit>(4096);
            return;
        }
        QFile filler(FillerName());
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // A few pages stay free, so that a write starts and is cut short, as
        // it is on a disk that is nearly full.
        filler.close();
        QVERIFY(QFile::resize(FillerName(), QFileInfo(FillerName()).size() - 3 * block.size()));
    }
    void Empty()
    {
        m_limit.reset();
        QFile::remove(FillerName());
    }
    QString FillerName() const { return QString::fromLocal8Bit(m_folder) + u"/filler.bin"_s; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    std::unique_ptr<FileSizeLimit> m_limit;
};

enum class TCondition
{
    ReadOnlyFolder,
    MissingFolder,
    PathIsAFile,
    FullDisk
};

} // namespace

Q_DECLARE_METATYPE(TCondition)

class TestBadInput : public QObject
{
    Q_OBJECT

    // What the program saw of the side files.
    TDataFiles m_files;

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->filePath(u"diary"_s); }
    QString path(QLatin1StringView name) const { return QDir(folder()).filePath(name); }

    // What the program held before, in every data file.
    void writeOldFiles()
    {
        const TMonthIniFile names(folder());
        WriteFileAtomically(names.MonthFileName(2024, 3),
                            "[Infos]\r\nVersion=2\r\n\r\n[2024-03-04]\r\nDayData=old\r\n\r\n");
        WriteFileAtomically(names.AnnualFileName(), "[Annual]\r\n03-04=yearly\r\n\r\n");
        WriteFileAtomically(path(StorageFile::Todo), "old to-do");
        WriteFileAtomically(path(StorageFile::Phone), "old|1|\r\n");
    }

    QStringList dataFiles() const
    {
        const TMonthIniFile names(folder());
        return {names.MonthFileName(2024, 3), names.AnnualFileName(), path(StorageFile::Todo),
                path(StorageFile::Phone)};
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_files.TakeConflicts();
    }

    void storageFolderThatRefusesWrites_data()
    {
        QTest::addColumn<TCondition>("condition");
        QTest::addColumn<QString>("cause");

        QTest::newRow("read-only folder")
            << TCondition::ReadOnlyFolder << u"Read-only file system|not writable|File too large"_s;
        QTest::newRow("missing folder") << TCondition::MissingFolder << u"No such file or directory"_s;
        QTest::newRow("storage path is a file") << TCondition::PathIsAFile << u"Not a directory"_s;
        QTest::newRow("full disk") << TCondition::FullDisk
                                   << u"No space left on device|File too large|is the disk full"_s;
    }

    // Every save names its file and the cause; afterwards each file holds
    // what it held before, and once the folder takes writes again, the same
    // store and the same side files write what the user typed meanwhile.
    void storageFolderThatRefusesWrites()
    {
        QFETCH(TCondition, condition);
        QFETCH(QString, cause);
        std::unique_ptr<TTestDisk> disk;
        const bool folderExists = condition == TCondition::ReadOnlyFolder || condition == TCondition::FullDisk;
        if (folderExists) {
            disk = std::make_unique<TTestDisk>(folder());
            writeOldFiles();
        } else if (condition == TCondition::PathIsAFile) {
            WriteFileAtomically(folder(), "not a folder");
        }

        TMonthIniFile store(folder());
        // A month that holds nothing yet needs no file, so it opens.
        QCOMPARE(errorOf([&] { store.OpenMonth(March5); }), u"(no error)"_s);
        QCOMPARE(store.CurMonth, 3);
        LoadTodoText(m_files, path(StorageFile::Todo));
        LoadPhoneFile(m_files, path(StorageFile::Phone));
        QList<QByteArray> before;
        for (const QString &file : dataFiles())
            before << fileBytes(file);

        if (condition == TCondition::ReadOnlyFolder)
            disk->MakeReadOnly();
        if (condition == TCondition::FullDisk)
            disk->Fill();
        const QString note = u"new note "_s + QString(20000, u'n');
        store.SetDayText(u">> yearly new\r\n"_s + note, March5);
        const QString todo = u"new to-do "_s + QString(20000, u't');
        const QList<TPhoneEntry> phones{{u"new"_s, QString(20000, u'2'), {}}};
        const QStringList errors{
            errorOf([&] { store.Flush(); }),
            errorOf([&] { SaveTodoText(m_files, path(StorageFile::Todo), todo); }),
            errorOf([&] { SavePhoneFile(m_files, path(StorageFile::Phone), phones); }),
        };
        const QStringList named{dataFiles()[0], path(StorageFile::Todo), path(StorageFile::Phone)};
        for (int i = 0; i < errors.size(); ++i) {
            QVERIFY2(errors[i].contains(QDir::toNativeSeparators(named[i])), qPrintable(errors[i]));
            QVERIFY2(errors[i].contains(QRegularExpression(cause)), qPrintable(errors[i]));
        }
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(fileBytes(dataFiles()[i]), before[i]);
        if (folderExists) {
            QStringList names = QDir(folder()).entryList(QDir::Files);
            names.removeOne(u"filler.bin"_s);
            QCOMPARE(names.size(), 4); // no temporary file left behind
        }

        if (disk) {
            disk->MakeWritable();
            disk->Empty();
        } else {
            QFile::remove(folder());
            EnsureFolderExists(folder());
        }
        store.Flush();
        SaveTodoText(m_files, path(StorageFile::Todo), todo);
        SavePhoneFile(m_files, path(StorageFile::Phone), phones);
        TMonthIniFile reread(folder());
        reread.OpenMonth(March5);
        QCOMPARE(reread.GetDayText(March5), u">> yearly new\r\n"_s + note);
        QCOMPARE(reread.GetDayText(March4), folderExists ? u">> yearly\r\nold"_s : QString());
        QCOMPARE(LoadTodoText(m_files, path(StorageFile::Todo)), todo);
        QCOMPARE(LoadPhoneFile(m_files, path(StorageFile::Phone)), phones);
        QVERIFY(m_files.TakeConflicts().isEmpty());
    }

    void damagedSideFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("todo");
        QTest::addColumn<QString>("phoneName");

        QTest::newRow("malformed UTF-8") << QByteArray("F\xeate \xc3|\x80") << u"Fête Ã|€"_s << u"Fête Ã"_s;
        QTest::newRow("20 MB") << QByteArray(20 * 1024 * 1024, 'x') << QString(20 * 1024 * 1024, u'x')
                               << QString(20 * 1024 * 1024, u'x');
    }

    // Read by the layout rules, written back whole.
    void damagedSideFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, todo);
        QFETCH(QString, phoneName);
        EnsureFolderExists(folder());
        WriteFileAtomically(path(StorageFile::Todo), content);
        WriteFileAtomically(path(StorageFile::Phone), content);
        QCOMPARE(LoadTodoText(m_files, path(StorageFile::Todo)), todo);
        QList<TPhoneEntry> phones = LoadPhoneFile(m_files, path(StorageFile::Phone));
        QCOMPARE(phones.size(), 1);
        QCOMPARE(phones[0].Name, phoneName);
        SaveTodoText(m_files, path(StorageFile::Todo), todo);
        SavePhoneFile(m_files, path(StorageFile::Phone), phones);
        QCOMPARE(LoadTodoText(m_files, path(StorageFile::Todo)), todo);
        QCOMPARE(LoadPhoneFile(m_files, path(StorageFile::Phone)), phones);
        QVERIFY(m_files.TakeConflicts().isEmpty());
    }

    // The text after a NUL byte is not read, so a save would drop it for
    // good: the whole file is kept beside it first, as for the months.
    void sideFileCutByNul()
    {
        EnsureFolderExists(folder());
        const QByteArray content("kept\0after the NUL", 18);
        WriteFileAtomically(path(StorageFile::Todo), content);
        WriteFileAtomically(path(StorageFile::Phone), content);
        QStringList problems;
        QCOMPARE(LoadTodoText(m_files, path(StorageFile::Todo), &problems), u"kept"_s);
        QCOMPARE(LoadPhoneFile(m_files, path(StorageFile::Phone), QLocale::system(), &problems).size(), 1);
        QCOMPARE(problems.size(), 2);
        for (int i = 0; i < problems.size(); ++i) {
            const QString file = path(i == 0 ? StorageFile::Todo : StorageFile::Phone);
            QVERIFY2(problems[i].contains(QDir::toNativeSeparators(file)), qPrintable(problems[i]));
            QVERIFY2(problems[i].contains(u"NUL"_s), qPrintable(problems[i]));
            QCOMPARE(fileBytes(file + u".bak"_s), content);
        }
        SaveTodoText(m_files, path(StorageFile::Todo), u"kept"_s);
        QCOMPARE(fileBytes(path(StorageFile::Todo) + u".bak"_s), content);
    }

    // A pipe, a device or a file far larger than any diary: each reader
    // refuses it at once with a message naming it, and no save goes over it.
    void dataFileThatCannotBeADiaryFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cause");

        const QString month = StorageFile::Month(2024, 3);
        QTest::newRow("pipe as the month") << u"pipe"_s << month << u"not a regular file"_s;
        // A link to a device, outside the folder: the diary does not touch it.
        QTest::newRow("device as the month") << u"device"_s << month << u"outside the storage folder"_s;
        QTest::newRow("large month") << u"large"_s << month << QString::number(MonthFileSizeLimit + 1);
        QTest::newRow("pipe as the annual notes")
            << u"pipe"_s << QString(StorageFile::Annual) << u"not a regular file"_s;
        QTest::newRow("pipe as the to-do") << u"pipe"_s << QString(StorageFile::Todo) << u"not a regular file"_s;
        QTest::newRow("large phone list")
            << u"large"_s << QString(StorageFile::Phone) << QString::number(DataFileSizeLimit + 1);
    }

    void dataFileThatCannotBeADiaryFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, cause);
        EnsureFolderExists(folder());
        const QString file = QDir(folder()).filePath(name);
        if (kind == u"pipe") {
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == u"device") {
            QVERIFY(QFile::link(u"/dev/zero"_s, file));
        } else {
            // Sparse: no disk space is used.
            WriteFileAtomically(file, {});
            QCOMPARE(::truncate(QFile::encodeName(file).constData(), cause.toLongLong()), 0);
        }

        QString error;
        if (name == StorageFile::Todo) {
            error = errorOf([&] { LoadTodoText(m_files, file); });
        } else if (name == StorageFile::Phone) {
            error = errorOf([&] { LoadPhoneFile(m_files, file); });
        } else {
            TMonthIniFile store(folder());
            error = errorOf([&] { store.OpenMonth(March5); });
            if (name == StorageFile::Annual)
                QVERIFY_THROWS_EXCEPTION(EFileError, store.SetDayText(u"x"_s, March5));
            else if (kind == u"device")
                QVERIFY(errorOf([&] {
                            SearchNotes(folder(), u"x"_s, EncodeDate(2024, 2, 1), TSearchDirection::Forward);
                        }).contains(u"not a regular file"_s));
            else
                QCOMPARE(
                    errorOf([&] { SearchNotes(folder(), u"x"_s, EncodeDate(2024, 2, 1), TSearchDirection::Forward); }),
                    error);
            store.Flush();
        }
        QVERIFY2(error.contains(QDir::toNativeSeparators(file)) && error.contains(cause), qPrintable(error));
        const QFileInfo after(file);
        QVERIFY(kind == u"large" ? after.size() > MonthFileSizeLimit : !after.isFile());
    }

    // A data file that links out of the storage folder is neither read nor
    // written through, and never copied into the folder, not even the whole
    // of one that holds a NUL.
    void linkOutOfTheFolderIsRefused()
    {
        EnsureFolderExists(folder());
        const QByteArray outside("[Infos]\r\nVersion=2\r\n\0[2024-03-05]\r\nDayData=not the diary's\r\n", 56);
        const QString target = m_dir->filePath(u"outside.txt"_s);
        WriteFileAtomically(target, outside);
        TMonthIniFile store(folder());
        for (const QString &name : {store.MonthFileName(2024, 3), path(StorageFile::Todo)})
            QVERIFY(QFile::link(target, name));

        const QStringList errors{
            errorOf([&] { store.OpenMonth(March5); }),
            errorOf([&] { store.SetDayText(u"typed"_s, March5); }),
            errorOf([&] { LoadTodoText(m_files, path(StorageFile::Todo)); }),
            errorOf([&] { SaveTodoText(m_files, path(StorageFile::Todo), u"typed"_s); }),
        };
        store.Flush();
        QVERIFY2(errors[0].contains(QDir::toNativeSeparators(store.MonthFileName(2024, 3))) &&
                     errors[0].contains(u"outside the storage folder"_s),
                 qPrintable(errors[0]));
        QVERIFY2(errors[1] != u"(no error)"_s, "typed into a month that was not opened");
        for (const QString &error : errors.sliced(2)) {
            QVERIFY2(error.contains(QDir::toNativeSeparators(path(StorageFile::Todo))) &&
                         error.contains(u"outside the storage folder"_s),
                     qPrintable(error));
        }
        QCOMPARE(fileBytes(target), outside);
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::System, QDir::Name),
                 (QStringList{u"2024-03.data"_s, u"ToDo.data"_s}));
    }

    void dataFileThatIsAFolder()
    {
        EnsureFolderExists(path(StorageFile::Todo));
        EnsureFolderExists(path(StorageFile::Phone));
        const QStringList errors{
            errorOf([&] { LoadTodoText(m_files, path(StorageFile::Todo)); }),
            errorOf([&] { SaveTodoText(m_files, path(StorageFile::Todo), u"x"_s); }),
            errorOf([&] { LoadPhoneFile(m_files, path(StorageFile::Phone)); }),
            errorOf([&] {
                SavePhoneFile(m_files, path(StorageFile::Phone), {{u"x"_s, {}, {}}});
            }),
        };
        for (int i = 0; i < errors.size(); ++i) {
            const QString file = path(i < 2 ? StorageFile::Todo : StorageFile::Phone);
            QVERIFY2(errors[i].contains(QDir::toNativeSeparators(file)), qPrintable(errors[i]));
            QVERIFY2(errors[i].contains(u"folder"_s), qPrintable(errors[i]));
        }
    }
};

QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
