#include "app/application.h"
#include "app/appstrings.h"
#include "app/exportdialog.h"
#include "app/parameters.h"
#include "app/phonelistmodel.h"
#include "frame/windows/aboutbox.h"
#include "frame/windows/formtranslator.h"
#include "mainwindowfixture.h"
#include "support/appmain.h"
#include "tools/shell.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The French language folder as the build puts it beside the program.
QString ShippedFrenchFolder()
{
    return QStringLiteral(DIARIX_PROGRAM_FOLDER) + u"/Languages/Français"_s;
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

    void frenchCaptionsReachTheWindows()
    {
        ChooseFrench();
        const auto window = TMainWindowFixture::Open();
        QCOMPARE(GlobalLanguage->GetLanguageName(), u"Français"_s);
        QCOMPARE(Control<QAction>(*window, "cmParameters")->text(), u"&Paramètres"_s);
        QCOMPARE(Control<QMenu>(*window, "cmLanguageList")->title(), u"&Langues"_s);
        QCOMPARE(Control<QToolButton>(*window, "_sbPrevYear")->toolTip(), u"Année précédente"_s);
        const auto *pages = Control<QTabWidget>(*window, "PageControl");
        QCOMPARE(pages->tabText(0), u"À faire"_s);
        QCOMPARE(pages->tabText(1), u"Téléphone"_s);
        QCOMPARE(window->PhoneList()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Nom"_s);
        // A field mark the user has not named is named in the language.
        QCOMPARE(Control<QCheckBox>(*window, "_cbField2")->text(), u"Champ &2"_s);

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
        QCOMPARE(Control<QAction>(*window, "cmParameters")->text(), u"&Paramètres"_s);
        QCOMPARE(Control<QCheckBox>(parameters, "cbJoursFeries")->text(), u"Afficher les jours fériés français"_s);
        QCOMPARE(parameters.windowTitle(), u"Paramètres"_s);
        QCOMPARE(qtCancel(), u"Annuler"_s);
        window->close();
        QCOMPARE(m_fixture.Contexte().ReadInitialString(u"LanguageName"_s), u"Français"_s);
    }
};

DIARIX_APPLICATION_TEST_MAIN(TestFrenchLanguage)

#include "tst_frenchlanguage.moc"
