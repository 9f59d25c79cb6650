#include "app/application.h"
#include "app/appstrings.h"
#include "app/exportdialog.h"
#include "app/masterlist.h"
#include "app/parameters.h"
#include "app/phonelistmodel.h"
#include "frame/windows/aboutbox.h"
#include "frame/language/captionlist.h"
#include "frame/windows/formtranslator.h"
#include "mainwindowfixture.h"
#include "support/appmain.h"
#include "tools/atomicfile.h"
#include "tools/shell.h"
#include "tools/textcodec.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The French language folder as the build puts it beside the program.
QString ShippedFrenchFolder()
{
    return QStringLiteral(DIARIX_PROGRAM_FOLDER) + u"/Languages/Français"_s;
}

QByteArray ReadBytes(const QString &path)
{
    const auto content = ReadFileIfExists(path);
    if (!content)
        qFatal("missing %s", qPrintable(path));
    return *content;
}

// The keys of a language file, letter case folded as the lookup folds it.
QStringList Keys(const TCaptionList &list)
{
    QStringList keys;
    for (const QString &line : list.Lines())
        keys.append(line.section(u'=', 0, 0).toCaseFolded());
    return keys;
}

QString Listed(QStringList keys)
{
    keys.sort();
    return keys.join(u'\n');
}

} // namespace

class TestFrenchLanguage : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;

    // The French folder among the fixture's languages, chosen before the
    // window opens, as a user's stored choice would be.
    void ChooseFrench()
    {
        const QString folder = m_fixture.Home() + u"/Languages/Français"_s;
        QVERIFY(CopyFiles(ShippedFrenchFolder() + u"/CaptionList.txt"_s, folder + u"/CaptionList.txt"_s, false, false));
        m_fixture.Contexte().WriteInitialInteger(u"Language"_s, 1);
    }

private slots:
    void init() { m_fixture.Init(); }
    void cleanup() { m_fixture.Cleanup(); }

    // Every text the program exports with all its windows open has its
    // French line, and the file holds no key that names nothing (a
    // misspelt key would leave its caption in English).
    void frenchFileCoversTheMasterList()
    {
        const QString master = m_fixture.Home() + u"/master.txt"_s;
        ExportMasterList(master);
        // The build writes the same list beside the program.
        QCOMPARE(ReadBytes(QStringLiteral(DIARIX_PROGRAM_FOLDER) + u"/Languages/CaptionList.txt"_s), ReadBytes(master));
        const QStringList masterKeys = Keys(TCaptionList::FromFileContent(ReadBytes(master)));
        // Each window is in the list, or the comparison below proves little.
        for (const char *prefix : {"frmmaindiarix.", "frmparameters.", "frmexport.", "frmbaseaboutbox.", "strings."})
            QVERIFY2(std::any_of(masterKeys.begin(), masterKeys.end(),
                                 [prefix](const QString &key) { return key.startsWith(QLatin1StringView(prefix)); }),
                     prefix);

        const QByteArray content = ReadBytes(ShippedFrenchFolder() + u"/CaptionList.txt"_s);
        QVERIFY2(IsValidUtf8(content), "the language reader expects UTF-8");
        const TCaptionList french = TCaptionList::FromFileContent(content);
        const QStringList frenchKeys = Keys(french);
        QCOMPARE(QSet<QString>(frenchKeys.begin(), frenchKeys.end()).size(), frenchKeys.size());

        const QSet<QString> expected(masterKeys.begin(), masterKeys.end());
        const QSet<QString> found(frenchKeys.begin(), frenchKeys.end());
        QVERIFY2((expected - found).isEmpty(), qPrintable(u"untranslated:\n"_s + Listed((expected - found).values())));
        QVERIFY2((found - expected).isEmpty(), qPrintable(u"unknown keys:\n"_s + Listed((found - expected).values())));
        for (const QString &key : frenchKeys)
            QVERIFY2(!french.Value(key).trimmed().isEmpty(), qPrintable(key));
    }

    void frenchCaptionsReachTheWindows()
    {
        ChooseFrench();
        const auto window = TMainWindowFixture::Open();
        QCOMPARE(GlobalLanguage->GetLanguageName(), u"Français"_s);
        QCOMPARE(Control<QAction>(*window, "cmParameters")->text(), u"Paramètres"_s);
        QCOMPARE(Control<QMenu>(*window, "cmLanguageList")->title(), u"Langues"_s);
        QCOMPARE(Control<QToolButton>(*window, "_sbPrevYear")->toolTip(), u"Année précédente"_s);
        const auto *pages = Control<QTabWidget>(*window, "PageControl");
        QCOMPARE(pages->tabText(0), u"À faire"_s);
        QCOMPARE(pages->tabText(1), u"Téléphone"_s);
        QCOMPARE(window->PhoneList()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Nom"_s);

        TFrmParameters parameters(window.get());
        parameters.show();
        QCOMPARE(Control<QCheckBox>(parameters, "cbJoursFeries")->text(), u"Afficher les jours fériés français"_s);
        QCOMPARE(Control<QLabel>(parameters, "lbStartOfWeek")->text(), u"Début de semaine"_s);
        const auto *tabs = Control<QWidget>(parameters, "tsPath")->parentWidget()->parentWidget();
        QCOMPARE(qobject_cast<const QTabWidget *>(tabs)->tabText(2), u"Dossiers"_s);
        QCOMPARE(parameters.BtCancel()->text(), u"Annuler"_s);
    }

    // French → English → French through the language menu: the window, its
    // menu, an open dialog and Qt's own texts follow each time.
    void switchingBothWaysThroughTheMenu()
    {
        ChooseFrench();
        const auto window = TMainWindowFixture::Open();
        TFrmParameters parameters(window.get());
        SetTitleString(&parameters, StrParameters);
        parameters.show();
        const auto choose = [&](const QString &language) {
            const QList<QAction *> items = window->LanguageMenu()->actions();
            const auto item = std::find_if(items.begin(), items.end(),
                                           [&](const QAction *action) { return action->text() == language; });
            QVERIFY2(item != items.end(), qPrintable(language));
            (*item)->trigger();
        };
        const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        QCOMPARE(qtCancel(), u"Annuler"_s);

        choose(u"English"_s);
        QCOMPARE(Control<QAction>(*window, "cmParameters")->text(), u"&Parameters"_s);
        QCOMPARE(Control<QMenu>(*window, "cmLanguageList")->title(), u"&Languages"_s);
        QCOMPARE(window->PhoneList()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Name"_s);
        QCOMPARE(Control<QCheckBox>(parameters, "cbJoursFeries")->text(), u"Display french holidays"_s);
        QCOMPARE(parameters.BtCancel()->text(), u"Cancel"_s);
        QCOMPARE(parameters.windowTitle(), u"Parameters"_s);
        QCOMPARE(qtCancel(), u"Cancel"_s);

        choose(u"Français"_s);
        QCOMPARE(Control<QAction>(*window, "cmParameters")->text(), u"Paramètres"_s);
        QCOMPARE(Control<QCheckBox>(parameters, "cbJoursFeries")->text(), u"Afficher les jours fériés français"_s);
        QCOMPARE(parameters.windowTitle(), u"Paramètres"_s);
        QCOMPARE(qtCancel(), u"Annuler"_s);
        window->close();
        QCOMPARE(m_fixture.Contexte().ReadInitialString(u"LanguageName"_s), u"Français"_s);
    }
};

DIARIX_APPLICATION_TEST_MAIN(TestFrenchLanguage)

#include "tst_frenchlanguage.moc"
