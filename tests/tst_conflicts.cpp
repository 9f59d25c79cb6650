#include "calendar/store/diary.h"
#include "calendar/store/inimerge.h"
#include "calendar/store/initext.h"
#include "calendar/store/monthinifile.h"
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
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const TDateTime March5 = EncodeDate(2024, 3, 5);

// The program's side of one data file: it reads the file, then writes a
// text of its own into it, the way the main window and the store do.
class TEditor
{
public:
    virtual ~TEditor() = default;
    // What the program saw of the file, and the conflicts it met.
    TDataFiles Files;
    virtual QString Path() const = 0;
    virtual void Load() = 0;
    virtual void Save(const QString &text) = 0;
};

class TMonthEditor : public TEditor
{
public:
    TMonthEditor(const QString &folder, bool annual)
        : m_folder(folder)
        , m_annual(annual)
    {}
    QString Path() const override
    {
        const TMonthIniFile names(m_folder);
        return m_annual ? names.AnnualFileName() : names.MonthFileName(2024, 3);
    }
    void Load() override
    {
        m_store = std::make_unique<TMonthIniFile>(m_folder, QLocale::system(), &Files);
        m_store->OpenMonth(March5);
    }
    void Save(const QString &text) override
    {
        m_store->SetDayText(m_annual ? u">> "_s + text : text, March5);
        m_store->Flush();
    }

private:
    QString m_folder;
    bool m_annual;
    std::unique_ptr<TMonthIniFile> m_store;
};

class TTodoEditor : public TEditor
{
public:
    explicit TTodoEditor(const QString &folder)
        : m_path(QDir(folder).filePath(StorageFile::Todo))
    {}
    QString Path() const override { return m_path; }
    void Load() override { LoadTodoText(Files, m_path); }
    void Save(const QString &text) override { SaveTodoText(Files, m_path, text); }

private:
    QString m_path;
};

class TPhoneEditor : public TEditor
{
public:
    explicit TPhoneEditor(const QString &folder)
        : m_path(QDir(folder).filePath(StorageFile::Phone))
    {}
    QString Path() const override { return m_path; }
    void Load() override { LoadPhoneFile(Files, m_path); }
    void Save(const QString &text) override { SavePhoneFile(Files, m_path, {{text, u"1"_s, {}}}); }

private:
    QString m_path;
};

enum class TFile
{
    Month,
    Annual,
    Todo,
    Phone
};

std::unique_ptr<TEditor> editorFor(TFile file, const QString &folder)
{
    switch (file) {
    case TFile::Month:
    case TFile::Annual:
        return std::make_unique<TMonthEditor>(folder, file == TFile::Annual);
    case TFile::Todo:
        return std::make_unique<TTodoEditor>(folder);
    case TFile::Phone:
        return std::make_unique<TPhoneEditor>(folder);
    }
    return {};
}

QStringList conflictCopies(const QString &folder)
{
    return QDir(folder).entryList({u"*.conflict-*"_s}, QDir::Files, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(TFile)

class TestConflicts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->path(); }

    static void addFiles()
    {
        QTest::addColumn<TFile>("file");
        QTest::newRow("month file") << TFile::Month;
        QTest::newRow("annual notes") << TFile::Annual;
        QTest::newRow("to-do memo") << TFile::Todo;
        QTest::newRow("phone list") << TFile::Phone;
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void foreignChangeIsKeptAsideOnce_data() { addFiles(); }

    void foreignChangeIsKeptAsideOnce()
    {
        QFETCH(TFile, file);
        const std::unique_ptr<TEditor> editor = editorFor(file, folder());
        editor->Load();
        editor->Save(u"mine 1"_s);
        editor->Save(u"mine 2"_s);
        QVERIFY(conflictCopies(folder()).isEmpty());

        WriteFileAtomically(editor->Path(), "theirs 1\r\n");
        editor->Save(u"mine 3"_s);
        const QList<TFileConflict> conflicts = editor->Files.TakeConflicts();
        QCOMPARE(conflicts.size(), 1);
        QCOMPARE(conflicts[0].FileName, editor->Path());
        QVERIFY2(conflicts[0].Message().contains(QDir::toNativeSeparators(editor->Path())),
                 qPrintable(conflicts[0].Message()));
        QVERIFY2(conflicts[0].Message().contains(QDir::toNativeSeparators(conflicts[0].KeptAs)),
                 qPrintable(conflicts[0].Message()));
        const QString name = QFileInfo(editor->Path()).fileName();
        QVERIFY2(QFileInfo(conflicts[0].KeptAs)
                     .fileName()
                     .contains(QRegularExpression(u"^"_s + QRegularExpression::escape(name) +
                                                  u"\\.conflict-\\d{8}-\\d{6}$"_s)),
                 qPrintable(conflicts[0].KeptAs));
        QCOMPARE(fileBytes(conflicts[0].KeptAs), QByteArray("theirs 1\r\n"));
        QVERIFY(fileBytes(editor->Path()).contains("mine 3"));

        // Told once: the program's next writes find what it wrote itself.
        editor->Save(u"mine 4"_s);
        QVERIFY(editor->Files.TakeConflicts().isEmpty());

        // A second change within the same second keeps a copy of its own.
        WriteFileAtomically(editor->Path(), "theirs 2\r\n");
        editor->Save(u"mine 5"_s);
        QCOMPARE(editor->Files.TakeConflicts().size(), 1);
        const QStringList copies = conflictCopies(folder());
        QCOMPARE(copies.size(), 2);
        QStringList kept;
        for (const QString &copy : copies)
            kept << QString::fromLatin1(fileBytes(QDir(folder()).filePath(copy)));
        kept.sort();
        QCOMPARE(kept, (QStringList{u"theirs 1\r\n"_s, u"theirs 2\r\n"_s}));
    }

    // Rewriting the same content, deleting the file, or writing just what the
    // program writes loses nothing of another program's.
    void harmlessChangesKeepNothing_data() { addFiles(); }

    void harmlessChangesKeepNothing()
    {
        QFETCH(TFile, file);
        const std::unique_ptr<TEditor> editor = editorFor(file, folder());
        editor->Load();
        editor->Save(u"mine 1"_s);
        const QByteArray mine1 = fileBytes(editor->Path());

        WriteFileAtomically(editor->Path(), mine1);
        editor->Save(u"mine 2"_s);
        const QByteArray mine2 = fileBytes(editor->Path());

        QFile::remove(editor->Path());
        editor->Save(u"mine 3"_s);
        QVERIFY(fileBytes(editor->Path()).contains("mine 3"));

        WriteFileAtomically(editor->Path(), mine2);
        editor->Save(u"mine 2"_s);
        QCOMPARE(fileBytes(editor->Path()), mine2);

        QVERIFY(editor->Files.TakeConflicts().isEmpty());
        QVERIFY(conflictCopies(folder()).isEmpty());
    }

    // A store that replaces another (as the grid's ReloadData does) writes
    // and reads the same files: none of that is another program's change.
    void storesTakingTurnsNeverConflict()
    {
        TDataFiles files;
        auto store = std::make_unique<TMonthIniFile>(folder(), QLocale::system(), &files);
        store->OpenMonth(March5);
        store->SetDayText(u">> yearly\r\nfirst"_s, March5);
        store->Flush();
        auto next = std::make_unique<TMonthIniFile>(folder(), QLocale::system(), &files);
        store.reset(); // nothing pending: writes nothing
        next->OpenMonth(March5);
        next->SetDayText(u"second"_s, March5);
        next->OpenMonth(EncodeDate(2024, 4, 1));
        QVERIFY(files.TakeConflicts().isEmpty());
        QVERIFY(fileBytes(next->MonthFileName(2024, 3)).contains("DayData=second"));
    }

    // Another machine's version of the open month, brought in by a sync
    // tool, is merged day by day at the next save, and the store goes on
    // with the merge; only a day changed on both sides keeps a copy.
    void otherMachinesDaysAreMerged()
    {
        TDataFiles files;
        TMonthIniFile store(folder(), QLocale::system(), &files);
        store.OpenMonth(March5);
        store.SetDayText(u"day 5 here"_s, March5);
        store.Flush();
        const QString path = store.MonthFileName(2024, 3);
        const TDateTime march6 = EncodeDate(2024, 3, 6);
        const TDateTime march7 = EncodeDate(2024, 3, 7);

        WriteFileAtomically(path, fileBytes(path) + "[2024-03-06]\r\nDayData=day 6 there\r\nHoliday=1\r\n");
        store.SetDayText(u"day 5 again"_s, March5);
        store.Flush();
        QCOMPARE(store.GetDayText(march6), u"day 6 there"_s);
        QVERIFY(store.GetHoliday(march6));
        const TIniText merged = TIniText::FromFile(path);
        QCOMPARE(merged.ReadValue("2024-03-05", "DayData"), QByteArray("day 5 again"));
        QCOMPARE(merged.ReadValue("2024-03-06", "DayData"), QByteArray("day 6 there"));
        QVERIFY(files.TakeConflicts().isEmpty());
        QVERIFY(conflictCopies(folder()).isEmpty());

        // Nothing pending here: the other version is taken in, not written.
        QByteArray theirs = fileBytes(path);
        theirs.replace("day 6 there", "day 6 edited there");
        WriteFileAtomically(path, theirs);
        QVERIFY(store.TakeDiskChanges());
        QCOMPARE(store.GetDayText(march6), u"day 6 edited there"_s);
        QCOMPARE(fileBytes(path), theirs);
        QVERIFY(!store.TakeDiskChanges());

        store.SetDayText(u"seven here"_s, march7);
        WriteFileAtomically(path, theirs + "[2024-03-07]\r\nDayData=seven there\r\n");
        const QString theirTime = QFileInfo(path).lastModified().toString(u"yyyy-MM-dd HH:mm"_s);
        store.OpenMonth(march7);
        QCOMPARE(store.GetDayText(march7), u"seven here\r\n"_s + OtherCopySeparator(theirTime) + u"\r\nseven there"_s);
        const QList<TFileConflict> conflicts = files.TakeConflicts();
        QCOMPARE(conflicts.size(), 1);
        QCOMPARE(conflicts[0].Conflicts, QStringList{u"2024-03-07"_s});
        QVERIFY2(conflicts[0].Message().contains(u"2024-03-07"_s), qPrintable(conflicts[0].Message()));
        QVERIFY(fileBytes(conflicts[0].KeptAs).contains("seven there"));
        QVERIFY(!fileBytes(conflicts[0].KeptAs).contains("seven here"));
    }

    // The to-do memo and the phone list merge line by line.
    void sideFilesMergeLineByLine()
    {
        TDataFiles files;
        const QString todo = QDir(folder()).filePath(StorageFile::Todo);
        LoadTodoText(files, todo);
        QVERIFY(!SaveTodoText(files, todo, u"one\ntwo"_s));
        WriteFileAtomically(todo, "one\r\ntwo\r\nthree");
        QCOMPARE(SaveTodoText(files, todo, u"zero\none\ntwo"_s), u"zero\r\none\r\ntwo\r\nthree"_s);

        const QString phone = QDir(folder()).filePath(StorageFile::Phone);
        LoadPhoneFile(files, phone);
        QVERIFY(!SavePhoneFile(files, phone, {{u"Bob"_s, u"1"_s, {}}}));
        WriteFileAtomically(phone, "Bob|1|\r\nann|2|\r\n");
        const std::optional<QList<TPhoneEntry>> merged =
            SavePhoneFile(files, phone, {{u"Bob"_s, u"1"_s, {}}, {u"Cy"_s, u"3"_s, {}}});
        QVERIFY(merged);
        QCOMPARE(*merged, (QList<TPhoneEntry>{{u"ann"_s, u"2"_s, {}}, {u"Bob"_s, u"1"_s, {}}, {u"Cy"_s, u"3"_s, {}}}));
        QVERIFY(files.TakeConflicts().isEmpty());
    }

    // The diary takes in what changed on disk, with what is pending here
    // merged into it and written, and says which parts changed.
    void diaryTakesWhatChangedOnDisk()
    {
        TDiary diary;
        diary.Open(folder());
        diary.LoadToDo();
        diary.LoadPhoneList();
        diary.Store().OpenMonth(March5);
        const TDiaryWrite nothing = diary.TakeDiskChanges();
        QVERIFY(nothing.Problems.isEmpty());
        QCOMPARE(nothing.Merged, 0);

        diary.SetToDoText(u"typed here"_s);
        WriteFileAtomically(diary.ToDoFileName(), "written there");
        const QString month = diary.Store().MonthFileName(2024, 3);
        WriteFileAtomically(month, "[Infos]\r\nVersion=2\r\n\r\n[2024-03-05]\r\nDayData=there\r\n");
        const TDiaryWrite taken = diary.TakeDiskChanges();
        QVERIFY(taken.Problems.isEmpty());
        QCOMPARE(taken.Merged, TDiary::Months | TDiary::ToDo);
        QCOMPARE(diary.ToDoText(), u"typed here\r\nwritten there"_s);
        QVERIFY(!diary.HasChanges(TDiary::ToDo));
        QCOMPARE(fileBytes(diary.ToDoFileName()), QByteArray("typed here\r\nwritten there"));
        QCOMPARE(diary.Store().GetDayText(March5), u"there"_s);

        QVERIFY(QFile::remove(month) && QDir().mkdir(month)); // no longer readable
        const QStringList problems = diary.TakeDiskChanges().Problems;
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(QDir::toNativeSeparators(month)), qPrintable(problems[0]));
    }

    // The day being typed is not in the store yet; a merge takes it in
    // first, so that neither side loses a line.
    void typingTakesPartInAMerge()
    {
        struct TTyped final : TTypedDayText
        {
            QString Text;
            QString WholeText() const override { return Text; }
            QString TextStart(qsizetype length) const override { return Text.left(length); }
        } typed;
        TDiary diary;
        diary.Open(folder());
        diary.Store().OpenMonth(March5);
        typed.Text = u"typed here"_s;
        diary.NoteDayTextTyped(March5, typed);
        QCOMPARE(diary.DayTextStart(March5, 5), u"typed"_s);
        QCOMPARE(diary.StoreAsIs().GetDayText(March5), QString());

        const QString month = diary.StoreAsIs().MonthFileName(2024, 3);
        WriteFileAtomically(month, "[Infos]\r\nVersion=2\r\n\r\n[2024-03-06]\r\nDayData=there\r\n");
        QVERIFY(diary.TakeDiskChanges().Problems.isEmpty());
        QCOMPARE(diary.StoreAsIs().GetDayText(March5), u"typed here"_s);
        QCOMPARE(diary.StoreAsIs().GetDayText(EncodeDate(2024, 3, 6)), u"there"_s);
        QVERIFY(diary.SaveChanges().Problems.isEmpty());
        QVERIFY(fileBytes(month).contains("DayData=typed here"));
        QVERIFY(fileBytes(month).contains("DayData=there"));
    }

    // A file that the program never read holds nothing it has seen: writing
    // over it keeps it too.
    void fileNeverReadIsKept()
    {
        TDataFiles files;
        const QString todo = QDir(folder()).filePath(StorageFile::Todo);
        WriteFileAtomically(todo, "written before the program looked");
        SaveTodoText(files, todo, u"mine"_s);
        const QList<TFileConflict> conflicts = files.TakeConflicts();
        QCOMPARE(conflicts.size(), 1);
        QCOMPARE(fileBytes(conflicts[0].KeptAs), QByteArray("written before the program looked"));
    }

    void versionThatCannotBeKeptIsNotOverwritten()
    {
        TTodoEditor editor(folder());
        editor.Load();
        editor.Save(u"mine before"_s);
        const QByteArray theirs(4000, 't');
        WriteFileAtomically(editor.Path(), theirs);
        {
            const FileSizeLimit limit(1000);
            try {
                editor.Save(u"mine"_s);
                QFAIL("no error raised");
            } catch (const EFileError &error) {
                QVERIFY2(error.message().contains(QDir::toNativeSeparators(editor.Path())),
                         qPrintable(error.message()));
            }
        }
        QCOMPARE(fileBytes(editor.Path()), theirs);
        QVERIFY(editor.Files.TakeConflicts().isEmpty());

        editor.Save(u"mine"_s);
        const QList<TFileConflict> conflicts = editor.Files.TakeConflicts();
        QCOMPARE(conflicts.size(), 1);
        QCOMPARE(fileBytes(conflicts[0].KeptAs), theirs);
        QCOMPARE(fileBytes(editor.Path()), "mine\r\n" + theirs);
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestConflicts)
#include "tst_conflicts.moc"
