#include "app/application.h"
#include "app/onlinehelp.h"
#include "fakedesktop.h"
#include "mainwindowfixture.h"
#include "messageboxes.h"
#include "support/appmain.h"
#include "tools/atomicfile.h"
#include "tools/shell.h"

#include <QAction>
#include <QDirIterator>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The guide and the translations as the build puts them beside the program.
QString ProgramFolder()
{
    return QStringLiteral(DIARIX_PROGRAM_FOLDER);
}

QString ShippedHelp()
{
    return ProgramFolder() + u"/help"_s;
}

QString Text(const QString &path)
{
    const auto content = ReadFileIfExists(path);
    return content ? QString::fromUtf8(*content) : QString();
}

QStringList FilesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// What a page or a style sheet names: links, pictures, style sheets and
// the pictures of a style sheet.
QStringList References(const QString &text)
{
    static const QRegularExpression reference(u"(?:href|src)=\"([^\"]*)\"|url\\(\\s*['\"]?([^'\")]*)"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : reference.globalMatch(text))
        found.append(match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
    return found;
}

// Why a reference from a file leads nowhere; empty when it leads to a file
// (and to an element of that page, for a "#" part).
QString Broken(const QString &fromFile, const QString &reference)
{
    if (reference.isEmpty())
        return u"empty reference"_s;
    if (QUrl(reference).scheme().size() > 1)
        return {}; // an address outside the guide (mail, web)
    const QString path = reference.section(u'#', 0, 0);
    const QString anchor = reference.section(u'#', 1);
    const QString target = path.isEmpty() ? fromFile : QFileInfo(fromFile).dir().filePath(path);
    if (!QFileInfo(target).isFile())
        return u"no file "_s + target;
    if (!anchor.isEmpty() && !Text(target).contains(u"id=\""_s + anchor + u'"'))
        return u"no element \""_s + anchor + u"\" in "_s + target;
    return {};
}

// The language codes of the shipped guides ("en", "fr" ...).
QStringList Guides()
{
    return QDir(ShippedHelp()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// The items the index page lists under its menu heading.
QStringList MenuItemsNamedIn(const QString &indexPage)
{
    static const QRegularExpression item(u"<dt>([^<]*)</dt>"_s);
    const qsizetype start = indexPage.indexOf(u"<h2 id=\"menu\">"_s);
    const QString list = indexPage.mid(start, indexPage.indexOf(u"</dl>"_s, start) - start);
    QStringList items;
    for (const QRegularExpressionMatch &match : item.globalMatch(list))
        items.append(match.captured(1));
    return items;
}

void WriteFile(const QString &path, const QByteArray &content)
{
    EnsureFolderExists(QFileInfo(path).absolutePath());
    WriteFileAtomically(path, content);
}

} // namespace

class TestHelpGuide : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;

private slots:
    void init() { m_fixture.Init(); }
    void cleanup() { m_fixture.Cleanup(); }

    void everythingTheGuideNamesExists()
    {
        QStringList broken;
        const QStringList files = FilesUnder(ShippedHelp());
        QVERIFY(files.contains(u"en/index.html"_s));
        for (const QString &file : files) {
            if (!file.endsWith(u".html"_s) && !file.endsWith(u".css"_s))
                continue;
            const QString path = ShippedHelp() + u'/' + file;
            for (const QString &reference : References(Text(path))) {
                if (const QString problem = Broken(path, reference); !problem.isEmpty())
                    broken.append(file + u": "_s + problem);
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }

    // A reader switching language finds the same pages and pictures, or,
    // in a language without a guide of its own, one page in that language
    // that leads to the English guide.
    void everyGuideIsWholeOrLeadsToTheEnglishOne()
    {
        const QStringList english = FilesUnder(ShippedHelp() + u"/en"_s);
        QStringList whole;
        for (const QString &code : Guides()) {
            const QStringList files = FilesUnder(ShippedHelp() + u'/' + code);
            if (files == QStringList{u"index.html"_s}) {
                const QStringList links = References(Text(ShippedHelp() + u'/' + code + u"/index.html"_s));
                QVERIFY2(links.contains(u"../en/index.html"_s), qPrintable(code));
            } else {
                QCOMPARE(files, english);
                whole.append(code);
            }
        }
        for (const char *code : {"en", "fr", "de", "es"})
            QVERIFY2(whole.contains(QLatin1StringView(code)), code);
    }

    // A page copied from another guide and left untranslated shows here
    // first, and browsers and screen readers take the language from it.
    void everyPageSaysTheLanguageOfItsGuide()
    {
        QStringList wrong;
        for (const QString &code : Guides()) {
            for (const QString &file : FilesUnder(ShippedHelp() + u'/' + code)) {
                if (file.endsWith(u".html"_s) &&
                    !Text(ShippedHelp() + u'/' + code + u'/' + file).contains(u"<html lang=\""_s + code + u"\">"_s))
                    wrong.append(code + u'/' + file);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The guide names the menu's items as the program shows them in the
    // guide's language, for every shipped language that has a whole guide.
    void guideNamesTheMenuItemsOfItsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        const QStringList shipped = QDir(ProgramFolder() + u"/Languages"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &language : shipped) {
            const QString page = HelpIndexPage(ShippedHelp(), language);
            if (FilesUnder(QFileInfo(page).absolutePath()).size() > 1)
                QTest::newRow(qPrintable(language)) << language;
        }
    }

    void guideNamesTheMenuItemsOfItsLanguage()
    {
        QFETCH(QString, language);
        // The fixture's only language folder, for this row only.
        const QString folder = u"/Languages/"_s + language;
        const auto removeLanguage = qScopeGuard([&] {
            if (!language.isEmpty())
                QDir(m_fixture.Home() + folder).removeRecursively();
        });
        if (!language.isEmpty()) {
            QVERIFY(CopyFiles(ProgramFolder() + folder + u"/CaptionList.txt"_s,
                              m_fixture.Home() + folder + u"/CaptionList.txt"_s, false, false));
            m_fixture.Contexte().WriteInitialInteger(u"Language"_s, 1);
        }
        const auto window = TMainWindowFixture::Open();
        QCOMPARE(GlobalLanguage->GetLanguageName(), language);
        QStringList shown;
        for (const QAction *item : window->PopupMenu()->actions()) {
            if (!item->isSeparator())
                shown.append(QString(item->text()).remove(u'&'));
        }
        QStringList named = MenuItemsNamedIn(Text(HelpIndexPage(ShippedHelp(), language)));
        shown.sort();
        named.sort();
        QCOMPARE(named, shown);
    }

    void guideOfALanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("guide");
        QTest::newRow("English") << QString() << u"en"_s;
        QTest::newRow("folder named in French") << u"Français"_s << u"fr"_s;
        QTest::newRow("folder named in English") << u"french"_s << u"fr"_s;
        QTest::newRow("folder named by the code") << u"FR"_s << u"fr"_s;
        QTest::newRow("German") << u"Deutsch"_s << u"de"_s;
        QTest::newRow("Spanish") << u"Español"_s << u"es"_s;
        QTest::newRow("Spanish named in English") << u"Spanish"_s << u"es"_s;
        QTest::newRow("Dutch, a page leading to English") << u"Nederlands"_s << u"nl"_s;
        QTest::newRow("Italian, a page leading to English") << u"Italiano"_s << u"it"_s;
        QTest::newRow("Portuguese, a page leading to English") << u"Português"_s << u"pt"_s;
        QTest::newRow("Swedish, a page leading to English") << u"Svenska"_s << u"sv"_s;
        QTest::newRow("language without a guide") << u"Polski"_s << u"en"_s;
    }

    void guideOfALanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, guide);
        QCOMPARE(HelpIndexPage(ShippedHelp(), language), QDir(ShippedHelp()).filePath(guide + u"/index.html"_s));
    }

    void missingGuideGivesNoPage()
    {
        const QTemporaryDir folder;
        const QString help = folder.filePath(u"help"_s);
        QCOMPARE(HelpIndexPage(help, u"Français"_s), QString());
        WriteFile(help + u"/fr/index.html"_s, "<html></html>");
        QCOMPARE(HelpIndexPage(help, u"Français"_s), help + u"/fr/index.html"_s);
        QCOMPARE(HelpIndexPage(help, QString()), QString());
    }

    // Every language shipped with the program opens a guide of its own.
    void everyShippedLanguageHasItsGuide()
    {
        TkvLanguage language(u"English"_s,
                             TLanguageFolders(ProgramFolder() + u"/Languages"_s, m_fixture.Home() + u"/Languages"_s));
        language.EnsureLanguagesListed();
        QVERIFY(language.Languages.contains(u"Français"_s));
        QStringList guides;
        for (int index = 0; index < language.Languages.size(); ++index) {
            language.LanguageIndex = index;
            const QString page = HelpIndexPage(ShippedHelp(), language.GetLanguageName());
            QVERIFY2(QFileInfo(page).isFile(), qPrintable(language.Languages[index]));
            guides.append(QFileInfo(page).dir().dirName());
        }
        QCOMPARE(QSet<QString>(guides.begin(), guides.end()).size(), guides.size());
    }

    void helpFollowsTheLanguageOfTheWindow()
    {
        FakeDesktop desktop;
        // Beside the fixture's program, for this test only.
        const QString help = m_fixture.Home() + u"/bin/help"_s;
        const QString french = m_fixture.Home() + u"/Languages/Français"_s;
        const auto removeGuide = qScopeGuard([&] {
            QDir(help).removeRecursively();
            QDir(french).removeRecursively();
        });
        WriteFile(help + u"/en/index.html"_s, "<html></html>");
        WriteFile(help + u"/fr/index.html"_s, "<html></html>");
        EnsureFolderExists(french);
        const auto window = TMainWindowFixture::Open();
        QCOMPARE(QUrl(GlobalLanguage->GetHelpAddress()).toLocalFile(), help + u"/en/index.html"_s);

        GlobalLanguage->SetLanguageIndex(1);
        auto *onlineHelp = Control<QAction>(*window, "cmOnlineHelp");
        emit window->PopupMenu()->aboutToShow();
        QVERIFY(onlineHelp->isVisible());
        onlineHelp->trigger();
        QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(help + u"/fr/index.html"_s)});
        // A guide that no program opens is told, naming the page, when the
        // desktop answers.
        TMessageBoxAnswerer answerer;
        QVERIFY(desktop.Refused);
        desktop.Refused(31);
        QCOMPARE(answerer.Shown.size(), 1);
        QVERIFY2(answerer.Shown[0].contains(u"/fr/index.html"_s) &&
                     answerer.Shown[0].contains(u"There is no application associated"_s),
                 qPrintable(answerer.Shown[0]));

        GlobalLanguage->SetLanguageIndex(0);
        QCOMPARE(QUrl(GlobalLanguage->GetHelpAddress()).toLocalFile(), help + u"/en/index.html"_s);
    }

    void withoutAGuideOnlineHelpIsHidden()
    {
        const auto window = TMainWindowFixture::Open();
        QCOMPARE(GlobalLanguage->GetHelpAddress(), QString());
        emit window->PopupMenu()->aboutToShow();
        QVERIFY(!Control<QAction>(*window, "cmOnlineHelp")->isVisible());
    }
};

DIARIX_APPLICATION_TEST_MAIN(TestHelpGuide)

#include "tst_helpguide.moc"
