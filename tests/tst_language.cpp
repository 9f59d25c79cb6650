#include "fakedesktop.h"
#include "fakeosservices.h"
#include "frame/settings/contexte.h"
#include "frame/language/framestrings.h"
#include "frame/language/language.h"
#include "frame/language/stringlist.h"
#include "support/frameglobals.h"
#include "testsupport.h"
#include "tools/errors.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

void WriteText(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TFrameStrings> m_strings;

    QString Folder(const QString &relative = {}) const
    {
        return m_dir->filePath(QStringLiteral("Languages/") + relative);
    }

    // A manager over the temporary languages folder, in one place for reads
    // and writes.
    std::unique_ptr<TkvLanguage> Manager(const QString &locale = QStringLiteral("English")) const
    {
        return std::make_unique<TkvLanguage>(locale, TLanguageFolders(Folder(), Folder()));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_strings = std::make_unique<TFrameStrings>();
    }

    void cleanup() { m_strings.reset(); }

    // The translation of the locale's language is preselected, whatever
    // folder sorts first.
    void localeRuleAndListing()
    {
        auto french = Manager(QStringLiteral("french"));
        french->EnsureLanguagesListed(); // no folder at all
        QCOMPARE(french->Languages, QStringList{QStringLiteral("English")});
        QCOMPARE(french->LanguageIndex, 0);

        QDir().mkpath(Folder(QStringLiteral("zulu")));
        QDir().mkpath(Folder(QStringLiteral("Deutsch")));
        QDir().mkpath(Folder(QStringLiteral("Français")));
        WriteText(Folder(QStringLiteral("CaptionList.txt")), "");
        auto listed = Manager(QStringLiteral("French"));
        listed->EnsureLanguagesListed();
        QCOMPARE(listed->Languages, (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch"),
                                                 QStringLiteral("Français"), QStringLiteral("zulu")}));
        QCOMPARE(listed->GetLanguageName(), QStringLiteral("Français"));
        auto italian = Manager(QStringLiteral("Italian"));
        italian->EnsureLanguagesListed();
        QCOMPARE(italian->LanguageIndex, 0);
    }

    // A folder added before the chosen one never changes the language; a
    // setting of an earlier version (index only) still counts once.
    void languageKeptByName()
    {
        TkvContexte contexte(std::make_unique<TFakeOsServices>(m_dir->filePath(QStringLiteral("bin/Keep")),
                                                               QStringLiteral("bob")));
        QDir().mkpath(Folder(QStringLiteral("Français")));
        contexte.WriteInitialInteger(QStringLiteral("Language"), 1);
        auto before = Manager();
        before->EnsureLanguagesListed();
        QCOMPARE(before->StoredLanguageIndex(contexte), 1);
        before->SetLanguageIndex(1);
        before->StoreLanguage(contexte);
        QCOMPARE(contexte.ReadInitialString(QStringLiteral("LanguageName")), QStringLiteral("Français"));

        QDir().mkpath(Folder(QStringLiteral("Deutsch")));
        auto after = Manager();
        after->EnsureLanguagesListed();
        after->SetLanguageIndex(after->StoredLanguageIndex(contexte));
        QCOMPARE(after->GetLanguageName(), QStringLiteral("Français"));

        // English is kept by its name too; a name whose folder went is English.
        after->SetLanguageIndex(0);
        after->StoreLanguage(contexte);
        QCOMPARE(after->StoredLanguageIndex(contexte), 0);
        contexte.WriteInitialString(QStringLiteral("LanguageName"), QStringLiteral("Gone"));
        QCOMPARE(after->StoredLanguageIndex(contexte), 0);
    }

    void languageFileTranslatesTheStringTable()
    {
        WriteText(Folder(QStringLiteral("Deutsch/CaptionList.txt")), "\xEF\xBB\xBFstrings.2=\xC3\x9C"
                                                                     "ber\r\n"
                                                                     "STRINGS.0=Sprache\r\n"
                                                                     "strings.0=second line loses\r\n"
                                                                     "strings.1=\r\n"
                                                                     "no equals sign\n"
                                                                     "strings.3=a=b\n");
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->SetLanguageIndex(1);
        QCOMPARE(m_strings->Get(StrAbout), QStringLiteral("Über"));
        QCOMPARE(m_strings->Get(StrLanguageToAdd), QStringLiteral("Sprache"));
        QCOMPARE(m_strings->Get(StrNamePrompt), QStringLiteral("Name :"));
        QCOMPARE(m_strings->Get(StrEditAboutFile), QStringLiteral("a=b"));
        QCOMPARE(language->Translation(QStringLiteral("Strings.2")), QStringLiteral("Über"));
    }

    void windows1252FileStillLoads()
    {
        WriteText(Folder(QStringLiteral("Fr/CaptionList.txt")), "strings.2=\xC0 propos\r\n");
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->SetLanguageIndex(1);
        QCOMPARE(m_strings->Get(StrAbout), QStringLiteral("À propos"));
    }

    void sameIndexReloadsOnlyWhenForced()
    {
        const QString file = Folder(QStringLiteral("Deutsch/CaptionList.txt"));
        WriteText(file, "strings.2=Eins\r\n");
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->SetLanguageIndex(1);
        WriteText(file, "strings.2=Zwei\r\n");
        language->SetLanguageIndex(1);
        QCOMPARE(m_strings->Get(StrAbout), QStringLiteral("Eins"));
        language->RequestReapply();
        language->SetLanguageIndex(1);
        QCOMPARE(m_strings->Get(StrAbout), QStringLiteral("Zwei"));
        QVERIFY(!language->ForceApply);

        // Out of range: English, nothing loaded, the flag kept.
        language->RequestReapply();
        language->SetLanguageIndex(7);
        QCOMPARE(language->LanguageIndex, 0);
        QVERIFY(language->ForceApply);
        QCOMPARE(m_strings->Get(StrAbout), QStringLiteral("Zwei"));
        language->SetLanguageIndex(-1);
        QCOMPARE(language->LanguageIndex, 0);
    }

    void addLanguageCopiesTheMasterListAndKeepsATranslation()
    {
        FakeDesktop desktop;
        WriteText(Folder(QStringLiteral("CaptionList.txt")), "strings.2=About\r\n");
        WriteText(Folder(QStringLiteral("Old/CaptionList.txt")), "strings.2=Mine\r\n");
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->AddLanguage(QString());
        QCOMPARE(desktop.Opened.size(), 0);

        language->AddLanguage(QStringLiteral("New"));
        QCOMPARE(ReadText(Folder(QStringLiteral("New/CaptionList.txt"))), QByteArray("strings.2=About\r\n"));
        QCOMPARE(desktop.Opened.last(), QUrl::fromLocalFile(Folder(QStringLiteral("New/CaptionList.txt"))));
        QCOMPARE(language->Languages,
                 (QStringList{QStringLiteral("English"), QStringLiteral("New"), QStringLiteral("Old")}));
        QCOMPARE(language->LanguageIndex, 0);

        language->AddLanguage(QStringLiteral("Old"));
        QCOMPARE(ReadText(Folder(QStringLiteral("Old/CaptionList.txt"))), QByteArray("strings.2=Mine\r\n"));
    }

    void addedLanguageSortedFirstKeepsTheCurrentOneChosen()
    {
        FakeDesktop desktop;
        WriteText(Folder(QStringLiteral("CaptionList.txt")), "strings.2=About\r\n");
        WriteText(Folder(QStringLiteral("Italiano/CaptionList.txt")), "strings.2=Informazioni\r\n");
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->SetLanguageIndex(1);
        language->AddLanguage(QStringLiteral("Deutsch"));
        QCOMPARE(language->Languages,
                 (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Italiano")}));
        QCOMPARE(language->LanguageIndex, 2);
        QCOMPARE(language->GetLanguageName(), QStringLiteral("Italiano"));
    }

    // Without the English list to copy the add fails with the cause, and
    // leaves no empty folder that would show as a language.
    void addLanguageWithoutMasterListLeavesNothing()
    {
        FakeDesktop desktop;
        QDir().mkpath(Folder());
        auto language = Manager();
        language->EnsureLanguagesListed();
        try {
            language->AddLanguage(QStringLiteral("Nouveau"));
            QFAIL("no error");
        } catch (const EToolsError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("missing")), qPrintable(error.message()));
        }
        QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(language->Languages, QStringList{QStringLiteral("English")});
        QVERIFY(desktop.Opened.isEmpty());
    }

    void languageNameCannotLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << QStringLiteral("..");
        QTest::newRow("slash") << QStringLiteral("../outside");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
    }

    void languageNameCannotLeaveTheFolder()
    {
        QFETCH(QString, name);
        FakeDesktop desktop;
        QDir().mkpath(Folder());
        auto language = Manager();
        QVERIFY_THROWS_EXCEPTION(EToolsError, language->AddLanguage(name));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Languages")});
        QCOMPARE(QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void editingEnglishWithoutMasterListExportsIt()
    {
        FakeDesktop desktop;
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->EditLanguage();
        const QByteArray master = ReadText(Folder(QStringLiteral("CaptionList.txt")));
        QVERIFY(master.startsWith("strings.0=Language to add\r\nstrings.1=Name :\r\n"));
        QVERIFY(master.endsWith("strings.8=Replace\r\n"));
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(Folder(QStringLiteral("CaptionList.txt")))});
    }

    void editingANamedLanguageCreatesItOnce()
    {
        FakeDesktop desktop;
        WriteText(Folder(QStringLiteral("CaptionList.txt")), "strings.2=About\r\n");
        QDir().mkpath(Folder(QStringLiteral("Deutsch")));
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->SetLanguageIndex(1);
        language->EditLanguage();
        QCOMPARE(ReadText(Folder(QStringLiteral("Deutsch/CaptionList.txt"))), QByteArray("strings.2=About\r\n"));
        QCOMPARE(desktop.Opened.size(), 1);
    }

    void aboutFiles()
    {
        QDir().mkpath(Folder(QStringLiteral("Deutsch")));
        auto language = Manager();
        language->EnsureLanguagesListed();
        language->SetLanguageIndex(1);
        QCOMPARE(language->GetAboutFile(), QDir::toNativeSeparators(Folder(QStringLiteral("About.txt"))));
        const QString own = QDir::toNativeSeparators(Folder(QStringLiteral("Deutsch/About.txt")));
        QCOMPARE(language->GetAboutFileForEdit(), own);
        QVERIFY(QFile::exists(own));
        QCOMPARE(language->GetAboutFile(), own);

        // A language whose folder went away: nothing is created.
        language->Languages.append(QStringLiteral("Gone"));
        language->SetLanguageIndex(2);
        QVERIFY(!QFile::exists(language->GetAboutFileForEdit()));
    }

    void readOnlyInstallationWritesToTheUserFolder()
    {
        FakeDesktop desktop;
        const QString shipped = m_dir->filePath(QStringLiteral("shipped"));
        const QString user = m_dir->filePath(QStringLiteral("user"));
        WriteText(shipped + QStringLiteral("/CaptionList.txt"), "strings.2=About\r\n");
        WriteText(shipped + QStringLiteral("/Italiano/CaptionList.txt"), "strings.2=Informazioni\r\n");
        QDir().mkpath(user + QStringLiteral("/Deutsch"));
        TkvLanguage language(QStringLiteral("English"), TLanguageFolders(shipped, user));
        language.EnsureLanguagesListed();
        QCOMPARE(language.Languages,
                 (QStringList{QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Italiano")}));
        language.SetLanguageIndex(2);
        QCOMPARE(m_strings->Get(StrAbout), QStringLiteral("Informazioni"));

        language.EditLanguage();
        QCOMPARE(ReadText(user + QStringLiteral("/Italiano/CaptionList.txt")),
                 QByteArray("strings.2=Informazioni\r\n"));
        QCOMPARE(desktop.Opened.last(), QUrl::fromLocalFile(user + QStringLiteral("/Italiano/CaptionList.txt")));
        QCOMPARE(language.GetLanguagesFolder(), QDir::toNativeSeparators(user));

        // An about file for a language shipped without one.
        const QString about = QDir::toNativeSeparators(user + QStringLiteral("/Italiano/About.txt"));
        QDir(user + QStringLiteral("/Italiano")).removeRecursively();
        QCOMPARE(language.GetAboutFileForEdit(), about);
        QVERIFY(QFile::exists(about));
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
