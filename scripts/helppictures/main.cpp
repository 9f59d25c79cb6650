// Takes the pictures of the user guide from the program's own windows:
// the main window over a small diary on a fixed day, its popup menu, the
// parameters dialog, the export dialog and the about box, each built
// offscreen by the program's own commands and grabbed as it shows.
//
// Usage: helppictures <en|fr|de|es> <repository folder>
// The pictures go to help/<language>/pictures/. The locale (weekday and
// month names, dates) is the process's own: run it with LC_ALL set to the
// language's locale, as scripts/make-help-pictures does.

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/onlinehelp.h"
#include "app/phonelistmodel.h"
#include "calendar/grid/kvcalendar.h"
#include "frame/settings/contexte.h"
#include "frame/language/framestrings.h"
#include "frame/language/language.h"
#include "frame/language/stringlist.h"
#include "tools/clock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2024, 5, 14);

// Paths as an installed program on an ordinary account shows them, in
// place of this run's temporary folders.
const QString ShownHome = u"/home/anne"_s;
const QString ShownStorage = ShownHome + u"/.local/share/Olvane/Diarix/Documents/anne"_s;
const QString ShownHolidays = u"/usr/share/diarix/holidays/"_s;

struct TDayEntry
{
    QDate Day;
    QString Notes;
    bool Holiday = false;
    bool Field1 = false;
    bool Field2 = false;
};

// What the pictures of one language show.
struct TFixture
{
    QString Field1, Field2;
    QString Doc1, Doc2;
    // The holiday rule file in use; empty for the built-in French list.
    QString RuleFile;
    // The rule file chosen in the parameters picture of the Events tab.
    QString PreviewRuleFile;
    QString ExportFile;
    QString Search;
    QString ToDo;
    QList<TPhoneEntry> Phones;
    QList<TDayEntry> Days;
};

// Working days with the first field, two weeks off at the end of the month,
// some sport, and notes on a few days.
QList<TDayEntry> Month(const QMap<int, QString> &notes)
{
    QList<TDayEntry> days;
    const QList<int> office{2, 3, 7, 10, 13, 14, 15, 16, 17, 21, 22, 23, 24};
    const QList<int> sport{4, 11, 14, 18, 25};
    for (int day = 1; day <= 31; ++day) {
        const bool holiday = day >= 27;
        const bool field1 = office.contains(day);
        const bool field2 = sport.contains(day);
        if (holiday || field1 || field2 || notes.contains(day))
            days.append({QDate(2024, 5, day), notes.value(day), holiday, field1, field2});
    }
    return days;
}

TFixture EnglishFixture()
{
    TFixture fixture;
    fixture.Field1 = u"Office"_s;
    fixture.Field2 = u"Sport"_s;
    fixture.Doc1 = ShownHome + u"/Documents/Budget 2024.ods"_s;
    fixture.Doc2 = ShownHome + u"/Documents/Recipes.odt"_s;
    fixture.RuleFile = u"uk-england-wales.fjf"_s;
    fixture.PreviewRuleFile = fixture.RuleFile;
    fixture.ExportFile = ShownHome + u"/Documents/May 2024.html"_s;
    fixture.Search = u"dentist"_s;
    fixture.ToDo = u"Renew the passport\nBook the train to York\nPresent for Anne"_s;
    fixture.Phones = {{u"Anne Martin"_s, u"07700 900123"_s, u"sister"_s},
                      {u"Dr Shaw"_s, u"020 7946 0321"_s, u"dentist"_s},
                      {u"Garage Wells"_s, u"01632 960555"_s, u"MOT in June"_s},
                      {u"Plumber"_s, u"07700 900987"_s, u"Marc"_s}};
    fixture.Days = Month({{2, u"Dentist 9:30"_s},
                          {7, u"Plant the tomatoes"_s},
                          {10, u"Car to the garage"_s},
                          {14, u"Team meeting 10:00\nLunch with Sam\nPost the parcel"_s},
                          {16, u"Call the plumber\nPay the dentist"_s},
                          {22, u">>Anne's birthday"_s},
                          {28, u"Seaside until Friday"_s}});
    return fixture;
}

TFixture FrenchFixture()
{
    TFixture fixture;
    fixture.Field1 = u"Bureau"_s;
    fixture.Field2 = u"Sport"_s;
    fixture.Doc1 = ShownHome + u"/Documents/Budget 2024.ods"_s;
    fixture.Doc2 = ShownHome + u"/Documents/Recettes.odt"_s;
    fixture.PreviewRuleFile = u"belgium.fjf"_s;
    fixture.ExportFile = ShownHome + u"/Documents/Mai 2024.html"_s;
    fixture.Search = u"dentiste"_s;
    fixture.ToDo = u"Renouveler le passeport\nRéserver le train pour Lyon\nCadeau pour Anne"_s;
    fixture.Phones = {{u"Anne Martin"_s, u"06 12 34 56 78"_s, u"sœur"_s},
                      {u"Dr Lefèvre"_s, u"01 42 00 00 00"_s, u"dentiste"_s},
                      {u"Garage Roux"_s, u"04 78 00 00 00"_s, u"révision en juin"_s},
                      {u"Plombier"_s, u"07 98 76 54 32"_s, u"Marc"_s}};
    fixture.Days = Month({{2, u"Dentiste 9 h 30"_s},
                          {7, u"Planter les tomates"_s},
                          {10, u"Voiture au garage"_s},
                          {14, u"Réunion d'équipe 10 h\nDéjeuner avec Sam\nPoster le colis"_s},
                          {16, u"Appeler le plombier\nPayer le dentiste"_s},
                          {22, u">>Anniversaire d'Anne"_s},
                          {28, u"Mer jusqu'à vendredi"_s}});
    return fixture;
}

TFixture GermanFixture()
{
    TFixture fixture;
    fixture.Field1 = u"Büro"_s;
    fixture.Field2 = u"Sport"_s;
    fixture.Doc1 = ShownHome + u"/Dokumente/Haushalt 2024.ods"_s;
    fixture.Doc2 = ShownHome + u"/Dokumente/Rezepte.odt"_s;
    fixture.RuleFile = u"germany.fjf"_s;
    fixture.PreviewRuleFile = fixture.RuleFile;
    fixture.ExportFile = ShownHome + u"/Dokumente/Mai 2024.html"_s;
    fixture.Search = u"Zahnarzt"_s;
    fixture.ToDo = u"Reisepass verlängern\nZugfahrt nach Hamburg buchen\nGeschenk für Anne"_s;
    fixture.Phones = {{u"Anne Martin"_s, u"0151 23456789"_s, u"Schwester"_s},
                      {u"Dr. Wagner"_s, u"030 12345678"_s, u"Zahnarzt"_s},
                      {u"Autohaus Roth"_s, u"089 7654321"_s, u"TÜV im Juni"_s},
                      {u"Installateur"_s, u"0170 9876543"_s, u"Marc"_s}};
    fixture.Days = Month({{2, u"Zahnarzt 9:30"_s},
                          {7, u"Tomaten pflanzen"_s},
                          {10, u"Auto in die Werkstatt"_s},
                          {14, u"Teambesprechung 10:00\nMittagessen mit Sam\nPaket zur Post"_s},
                          {16, u"Installateur anrufen\nZahnarzt bezahlen"_s},
                          {22, u">>Annes Geburtstag"_s},
                          {28, u"Bis Freitag an der See"_s}});
    return fixture;
}

TFixture SpanishFixture()
{
    TFixture fixture;
    fixture.Field1 = u"Oficina"_s;
    fixture.Field2 = u"Deporte"_s;
    fixture.Doc1 = ShownHome + u"/Documentos/Presupuesto 2024.ods"_s;
    fixture.Doc2 = ShownHome + u"/Documentos/Recetas.odt"_s;
    fixture.RuleFile = u"spain-national.fjf"_s;
    fixture.PreviewRuleFile = fixture.RuleFile;
    fixture.ExportFile = ShownHome + u"/Documentos/Mayo 2024.html"_s;
    fixture.Search = u"dentista"_s;
    fixture.ToDo = u"Renovar el pasaporte\nReservar el tren a Sevilla\nRegalo para Ana"_s;
    fixture.Phones = {{u"Ana Martín"_s, u"612 345 678"_s, u"hermana"_s},
                      {u"Dra. Ortega"_s, u"913 456 789"_s, u"dentista"_s},
                      {u"Taller Ruiz"_s, u"954 321 098"_s, u"ITV en junio"_s},
                      {u"Fontanero"_s, u"698 765 432"_s, u"Marcos"_s}};
    fixture.Days = Month({{2, u"Dentista 9:30"_s},
                          {7, u"Plantar los tomates"_s},
                          {10, u"Coche al taller"_s},
                          {14, u"Reunión de equipo 10:00\nComida con Sam\nEnviar el paquete"_s},
                          {16, u"Llamar al fontanero\nPagar al dentista"_s},
                          {22, u">>Cumpleaños de Ana"_s},
                          {28, u"En la playa hasta el viernes"_s}});
    return fixture;
}

// The guides that have pictures: the folder of each under help/, the
// language folder whose translation the windows show (empty for English)
// and what they show.
struct TGuideLanguage
{
    const char *Code;
    QString LanguageFolder;
    TFixture (*Fixture)();
};

const TGuideLanguage GuideLanguages[] = {
    {"en", QString(), EnglishFixture},
    {"fr", u"Français"_s, FrenchFixture},
    {"de", u"Deutsch"_s, GermanFixture},
    {"es", u"Español"_s, SpanishFixture},
};

const TGuideLanguage *GuideLanguage(const char *code)
{
    for (const TGuideLanguage &language : GuideLanguages) {
        if (qstrcmp(language.Code, code) == 0)
            return &language;
    }
    return nullptr;
}

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "helppictures: %s\n", qPrintable(message));
    std::exit(1);
}

template <typename T> T *Find(const QObject &parent, const char *name)
{
    T *object = parent.findChild<T *>(QString::fromLatin1(name));
    if (!object)
        Fail(u"no %1"_s.arg(QString::fromLatin1(name)));
    return object;
}

class TPictures
{
public:
    explicit TPictures(QString folder)
        : m_folder(std::move(folder))
    {
        QDir().mkpath(m_folder);
    }

    // The whole widget, or the top of it down to Height.
    void Save(QWidget &widget, const QString &name, int height = -1) const
    {
        // A text cursor would blink into some pictures and not others, and
        // a control's focus frame would show: the window itself holds the
        // focus while it is taken.
        widget.window()->setFocus();
        QCoreApplication::processEvents();
        const QPixmap picture = widget.grab(QRect(0, 0, widget.width(), height));
        // Highest compression: PNG stays lossless.
        if (!picture.save(QDir(m_folder).filePath(name + u".png"_s), "PNG", 0))
            Fail(u"cannot write %1"_s.arg(name));
    }

private:
    QString m_folder;
};

// Runs a command that shows a modal dialog, hands the dialog to Shoot once
// it shows, then closes it without applying anything.
void WithDialogOf(QAction *command, const std::function<void(QDialog &)> &shoot)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            Fail(u"%1 showed no dialog"_s.arg(command->objectName()));
        shown = true;
        shoot(*dialog);
        dialog->reject();
    });
    command->trigger();
    if (!shown)
        Fail(u"%1 did not run"_s.arg(command->objectName()));
}

// A message box means the fixture went wrong; offscreen no one answers it.
void FailOnMessageBoxes()
{
    auto *watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            Fail(box->text());
    });
    watch->start(100);
}

void WriteSettings(const TFixture &fixture, const QString &repository, int languageIndex)
{
    TkvContexte &settings = *GlobalContexte;
    settings.WriteInitialInteger(u"Language"_s, languageIndex);
    settings.WriteInitialString(u"Field1"_s, fixture.Field1);
    settings.WriteInitialString(u"Field2"_s, fixture.Field2);
    settings.WriteInitialString(u"Doc1"_s, fixture.Doc1);
    settings.WriteInitialString(u"Doc2"_s, fixture.Doc2);
    settings.WriteInitialBool(u"JoursFeriesDefaut"_s, fixture.RuleFile.isEmpty());
    if (!fixture.RuleFile.isEmpty())
        settings.WriteInitialString(u"JoursFerieFile"_s, repository + u"/holidays/"_s + fixture.RuleFile);
    settings.WriteInitialBool(u"SearchVisible"_s, true);
    settings.WriteInitialBool(u"ReportVisible"_s, true);
    settings.WriteInitialInteger(u"StartOfWeek"_s, 1);
    settings.WriteInitialInteger(u"Splitter"_s, 250);
    settings.WriteInitialInteger(u"SplitterNotes"_s, 110);
    settings.WriteInitialInteger(u"ColPhone0"_s, 90);
    settings.WriteInitialInteger(u"ColPhone1"_s, 95);
    settings.WriteInitialInteger(u"ColPhone2"_s, 60);
    settings.WriteInitialString(u"ExportFile"_s, fixture.ExportFile);
}

// Types the diary into the window as a user would: day by day through the
// notes box and the mark boxes.
void FillDiary(TfrmMainDiarix &window, const TFixture &fixture)
{
    TkvCalendar &calendar = *window.Calendar();
    auto *notes = Find<QPlainTextEdit>(window, "_meDayData");
    auto *holiday = Find<QCheckBox>(window, "cbHoliday");
    auto *field1 = Find<QCheckBox>(window, "_cbField1");
    auto *field2 = Find<QCheckBox>(window, "_cbField2");
    for (const TDayEntry &entry : fixture.Days) {
        calendar.SetCurrentDate(FromQDate(entry.Day));
        if (!entry.Notes.isEmpty())
            notes->setPlainText(entry.Notes);
        holiday->setChecked(entry.Holiday);
        field1->setChecked(entry.Field1);
        field2->setChecked(entry.Field2);
    }
    Find<QPlainTextEdit>(window, "moToDo")->setPlainText(fixture.ToDo);
    window.PhoneList()->SetEntries(fixture.Phones);
    Find<QLineEdit>(window, "edSearch")->setText(fixture.Search);
    calendar.SetCurrentDate(FromQDate(Today));
}

void ShowAs(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker keepPreview(edit);
    edit->setText(text);
}

void TakeMainWindowPictures(TfrmMainDiarix &window, const TPictures &pictures)
{
    pictures.Save(window, u"main-window"_s);
    // The links, the search bar and the list of every day found.
    // The panel is made at the first click.
    Find<QToolButton>(window, "sbFindAll")->click();
    auto *findAll = Find<QWidget>(window, "_pnFindAll");
    QWidget &column = *Find<QWidget>(window, "_PnToDo");
    pictures.Save(column, u"find-all"_s, findAll->mapTo(&column, QPoint(0, findAll->height())).y());
    findAll->hide();
    auto *pages = Find<QTabWidget>(window, "PageControl");
    auto *rightPanel = Find<QWidget>(window, "_pnRight");
    // The notes, the links, the search bar and the top of the page.
    const int pageTop = pages->mapTo(rightPanel, QPoint(0, 0)).y();
    pages->setCurrentIndex(1);
    pictures.Save(*rightPanel, u"phone-list"_s, pageTop + 130);
    pages->setCurrentIndex(2);
    pictures.Save(*rightPanel, u"marks"_s, pageTop + 100);
    pages->setCurrentIndex(0);

    QMenu *menu = window.PopupMenu();
    menu->popup(window.mapToGlobal(QPoint(200, 120)));
    pictures.Save(*menu, u"popup-menu"_s);
    QMenu *languages = window.LanguageMenu();
    languages->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
    pictures.Save(*languages, u"language-menu"_s);
    languages->hide();
    menu->hide();
}

void TakeDialogPictures(TfrmMainDiarix &window, const TPictures &pictures, const TFixture &fixture,
                        const QString &repository)
{
    WithDialogOf(Find<QAction>(window, "cmParameters"), [&](QDialog &dialog) {
        // Before the first picture: the dialog's width follows this text.
        Find<QLabel>(dialog, "_lbDefaultPath")->setText(ShownStorage);
        auto *tabs = dialog.findChild<QTabWidget *>();
        tabs->setCurrentIndex(0);
        pictures.Save(dialog, u"parameters-display"_s);

        // The user picks a rule file and switches to it.
        auto *ruleFile = Find<QLineEdit>(dialog, "edUserDefinedHolidays");
        ruleFile->setText(repository + u"/holidays/"_s + fixture.PreviewRuleFile);
        ShowAs(ruleFile, ShownHolidays + fixture.PreviewRuleFile);
        Find<QCheckBox>(dialog, "cbUserHolidays")->setChecked(true);
        tabs->setCurrentIndex(1);
        pictures.Save(dialog, u"parameters-events"_s);

        tabs->setCurrentIndex(2);
        pictures.Save(dialog, u"parameters-path"_s);
    });
    WithDialogOf(Find<QAction>(window, "cmExport"), [&](QDialog &dialog) { pictures.Save(dialog, u"export"_s); });
    WithDialogOf(Find<QAction>(window, "cmAbout"), [&](QDialog &dialog) {
        Find<QLabel>(dialog, "_lbStorageFolder")->setText(ShownStorage);
        // Wide enough for the storage folder.
        dialog.resize(560, 380);
        pictures.Save(dialog, u"about"_s);
    });
}

} // namespace

int main(int argc, char **argv)
{
    const TGuideLanguage *guideLanguage = argc == 3 ? GuideLanguage(argv[1]) : nullptr;
    if (!guideLanguage) {
        std::fprintf(stderr, "usage: helppictures <en|fr|de|es> <repository folder>\n");
        return 2;
    }
    const QString language = QString::fromLatin1(guideLanguage->Code);
    const QString repository = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();

    // Settings, the diary and the start-at-logon entry live in a folder of
    // this run only.
    QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toLocal8Bit());
    TDiarixApplication application(argc, argv);
    FailOnMessageBoxes();
    Clock::SetFixedToday(Today);

    // The default storage folder, in the run's data folder.
    TkvContexte contexte;
    contexte.ApplicationNameOverride = u"Diarix"_s;
    TkvStringList strings;
    RegisterFrameStrings(strings);
    TkvLanguage languages(u"English"_s, TLanguageFolders(repository + u"/Languages"_s, home.filePath(u"Languages"_s)));
    languages.EnsureLanguagesListed();
    const QString &folder = guideLanguage->LanguageFolder;
    const int languageIndex = folder.isEmpty() ? 0 : static_cast<int>(languages.Languages.indexOf(folder));
    if (languageIndex < 0)
        Fail(u"no language folder %1 in %2/Languages"_s.arg(folder, repository));

    const TFixture fixture = guideLanguage->Fixture();
    WriteSettings(fixture, repository, languageIndex);

    TfrmMainDiarix window;
    window.resize(900, 560);
    window.show();
    QCoreApplication::processEvents();
    FillDiary(window, fixture);
    // The program finds its guide beside itself; this one is in the
    // repository.
    const QString guide = HelpIndexPage(repository + u"/help"_s, languages.GetLanguageName());
    if (guide.isEmpty())
        Fail(u"no guide in %1/help"_s.arg(repository));
    languages.HelpAddress = QUrl::fromLocalFile(guide).toString();

    const TPictures pictures(repository + u"/help/"_s + language + u"/pictures"_s);
    TakeMainWindowPictures(window, pictures);
    TakeDialogPictures(window, pictures, fixture, repository);
    window.close();
    return 0;
}
