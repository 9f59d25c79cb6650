#include "fakeosservices.h"
#include "frame/settings/contexte.h"
#include "frame/language/languagefolders.h"
#include "frame/settings/programdata.h"
#include "testsupport.h"
#include "tools/atomicfile.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestProgramData : public QObject
{
    Q_OBJECT

private:
    TestHome m_home;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &relative) const { return QDir::toNativeSeparators(m_dir->filePath(relative)); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void besideTheProgramComesBeforeTheInstalledFolder()
    {
        EnsureFolderExists(path(u"usr/bin"_s));
        EnsureFolderExists(path(u"usr/share/diarix/holidays"_s));
        const TProgramDataFolders folders(path(u"usr/bin/"_s));
        QCOMPARE(folders.Folder(TProgramData::Holidays), path(u"usr/share/diarix/holidays"_s));
        QVERIFY(folders.IsInstalled(TProgramData::Holidays));
        // Neither: where a portable copy would have it.
        QCOMPARE(folders.Folder(TProgramData::Languages), path(u"usr/bin/Languages"_s));
        QVERIFY(!folders.IsInstalled(TProgramData::Languages));

        EnsureFolderExists(path(u"usr/bin/holidays"_s));
        QCOMPARE(folders.Folder(TProgramData::Holidays), path(u"usr/bin/holidays"_s));
        QVERIFY(!folders.IsInstalled(TProgramData::Holidays));
    }

    // A distribution may put the data in any of the desktop's data folders:
    // they come after the program's own two places.
    void desktopDataFoldersComeLast()
    {
        EnsureFolderExists(path(u"opt/bin"_s));
        EnsureFolderExists(path(u"xdg/first"_s));
        EnsureFolderExists(path(u"xdg/second/diarix/help"_s));
        qputenv("XDG_DATA_DIRS", (path(u"xdg/first"_s) + u':' + path(u"xdg/second"_s)).toLocal8Bit());
        const TProgramDataFolders folders(path(u"opt/bin/"_s));
        QCOMPARE(folders.Folder(TProgramData::Help), path(u"xdg/second/diarix/help"_s));
        QVERIFY(folders.IsInstalled(TProgramData::Help));
        QCOMPARE(folders.Folder(TProgramData::Holidays), path(u"opt/bin/holidays"_s));

        EnsureFolderExists(path(u"opt/share/diarix/help"_s));
        QCOMPARE(folders.Folder(TProgramData::Help), path(u"opt/share/diarix/help"_s));
        qunsetenv("XDG_DATA_DIRS");
    }

    // The installed folder belongs to the system even where this user may
    // write it (tests run as root): new language files go to the user's
    // data folder.
    void installedLanguagesTakeNoWrites()
    {
        EnsureFolderExists(path(u"usr/share/diarix/Languages/Deutsch"_s));
        TkvContexte contexte(std::make_unique<TFakeOsServices>(path(u"usr/bin/diarix"_s), u"bob"_s));
        const TLanguageFolders installed = TLanguageFolders::Default();
        QCOMPARE(installed.Shipped(), path(u"usr/share/diarix/Languages"_s));
        QCOMPARE(installed.Writable(), QDir::toNativeSeparators(m_home.path() + u"/data/Olvane/Diarix/Languages"_s));
        QCOMPARE(installed.LanguageNames(), QStringList{u"Deutsch"_s});

        EnsureFolderExists(path(u"usr/bin/Languages"_s));
        const TLanguageFolders portable = TLanguageFolders::Default();
        QCOMPARE(portable.Shipped(), path(u"usr/bin/Languages"_s));
        QCOMPARE(portable.Writable(), portable.Shipped());
    }
};

QTEST_GUILESS_MAIN(TestProgramData)
#include "tst_programdata.moc"
