#include "app/exportdialog.h"
#include "app/masterlist.h"
#include "app/parameters.h"
#include "frame/language/captionlist.h"
#include "frame/windows/aboutbox.h"
#include "mainwindowfixture.h"
#include "support/appmain.h"
#include "tools/atomicfile.h"
#include "tools/shell.h"
#include "tools/textcodec.h"

#include <QAbstractButton>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QString ProgramLanguages()
{
    return QStringLiteral(DIARIX_PROGRAM_FOLDER) + u"/Languages"_s;
}

// The translations the build puts beside the program, one folder each.
QStringList ShippedLanguages()
{
    return QDir(ProgramLanguages()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// English texts that a translation keeps because its language writes them
// the same way.
const QHash<QString, QSet<QString>> SameAsEnglish = {
    {u"Deutsch"_s, {u"Format"_s, u"Name"_s}},
    {u"Español"_s, {u"Color 1"_s, u"Color 2"_s}},
    {u"Français"_s, {u"Format"_s, u"Menu"_s, u"Document 1"_s, u"Document 2"_s}},
    {u"Nederlands"_s, {u"Menu"_s, u"Document 1"_s, u"Document 2"_s}},
    {u"Italiano"_s, {u"Menu"_s}},
    {u"Português"_s, {u"Menu"_s}},
    {u"Svenska"_s, {u"Format"_s}},
};
const QSet<QString> SameInEveryLanguage = {u"OK"_s, u"Diarix"_s};

TCaptionList ReadList(const QString &path)
{
    const auto content = ReadFileIfExists(path);
    if (!content)
        qFatal("missing %s", qPrintable(path));
    if (!IsValidUtf8(*content))
        qFatal("%s is not UTF-8, which the language reader expects", qPrintable(path));
    return TCaptionList::FromFileContent(*content);
}

// The keys of a language file, letter case folded as the lookup folds it.
QStringList Keys(const TCaptionList &list)
{
    QStringList keys;
    for (const QString &line : list.Lines())
        keys.append(line.section(u'=', 0, 0).toCaseFolded());
    return keys;
}

QString Listed(QSet<QString> keys)
{
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    return sorted.join(u'\n');
}

QSet<QString> Placeholders(const QString &text)
{
    static const QRegularExpression placeholder(u"%\\d+"_s);
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The letter after a single "&", folded; none for a text without one.
QChar AccessLetter(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toCaseFolded();
        ++i; // "&&" writes one "&"
    }
    return {};
}

// "text, text" for every access letter given to more than one text.
QStringList SharedLetters(const QStringList &texts)
{
    QHash<QChar, QStringList> byLetter;
    for (const QString &text : texts) {
        if (const QChar letter = AccessLetter(text); !letter.isNull())
            byLetter[letter].append(text);
    }
    QStringList shared;
    for (const QStringList &same : std::as_const(byLetter)) {
        if (same.size() > 1)
            shared.append(same.join(u", "_s));
    }
    return shared;
}

// The texts of a window that take an access letter: its buttons, labels
// and tabs; a menu is a scope of its own.
QStringList WindowTexts(const QWidget &window)
{
    QStringList texts;
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts.append(button->text());
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts.append(tabs->tabText(i));
    }
    return texts;
}

QStringList MenuTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts.append(action->text());
    return texts;
}

// The translated controls of a window whose text does not fit them, each
// page of its tabs shown in turn. Controls named with "_" show texts that
// are not translated (paths, dates) and may be elided.
QStringList CutTexts(QWidget &window)
{
    QStringList cut;
    const auto check = [&cut](const QWidget &control, const QString &text) {
        if (control.objectName().isEmpty() || control.objectName().startsWith(u'_') || !control.isVisible() ||
            text.isEmpty())
            return;
        if (control.width() < control.sizeHint().width())
            cut.append(u"%1 \"%2\": %3 < %4"_s.arg(control.objectName(), text)
                           .arg(control.width())
                           .arg(control.sizeHint().width()));
    };
    const auto checkAll = [&] {
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
            check(*button, button->text());
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            if (!label->wordWrap())
                check(*label, label->text());
        }
    };
    checkAll();
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (tabs->tabBar()->width() < tabs->tabBar()->sizeHint().width())
            cut.append(u"the tabs of %1"_s.arg(tabs->objectName()));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            checkAll();
        }
        tabs->setCurrentIndex(0);
    }
    cut.removeDuplicates();
    return cut;
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private:
    TMainWindowFixture m_fixture;
    TCaptionList m_master;

    // The language chosen before the window opens, as a user's stored
    // choice would be.
    void Choose(const QString &language)
    {
        const QString file = u"/%1/CaptionList.txt"_s.arg(language);
        QVERIFY(CopyFiles(ProgramLanguages() + file, m_fixture.Home() + u"/Languages"_s + file, false, false));
        m_fixture.Contexte().WriteInitialString(u"LanguageName"_s, language);
    }

    static void AddLanguageRows()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : ShippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

private slots:
    void initTestCase()
    {
        m_fixture.Init();
        const QString master = m_fixture.Home() + u"/master.txt"_s;
        ExportMasterList(master);
        // The build writes the same list beside the program.
        QCOMPARE(ReadFileIfExists(ProgramLanguages() + u"/CaptionList.txt"_s), ReadFileIfExists(master));
        m_master = ReadList(master);
        m_fixture.Cleanup();
        const QStringList keys = Keys(m_master);
        // Each window is in the list, or the comparisons below prove little.
        for (const char *prefix : {"frmmaindiarix.", "frmparameters.", "frmexport.", "frmbaseaboutbox.", "strings."})
            QVERIFY2(std::any_of(keys.begin(), keys.end(),
                                 [prefix](const QString &key) { return key.startsWith(QLatin1StringView(prefix)); }),
                     prefix);
        QVERIFY(ShippedLanguages().size() >= 7);
    }

    void init() { m_fixture.Init(); }
    void cleanup() { m_fixture.Cleanup(); }

    // Every text of the master list has its line, and no key names nothing
    // (a misspelt key would leave its caption in English).
    void fileCoversTheMasterList_data() { AddLanguageRows(); }
    void fileCoversTheMasterList()
    {
        QFETCH(QString, language);
        const TCaptionList translation = ReadList(u"%1/%2/CaptionList.txt"_s.arg(ProgramLanguages(), language));
        const QStringList keys = Keys(translation);
        const QSet<QString> found(keys.begin(), keys.end());
        QCOMPARE(found.size(), keys.size());
        const QStringList masterKeys = Keys(m_master);
        const QSet<QString> expected(masterKeys.begin(), masterKeys.end());
        QVERIFY2((expected - found).isEmpty(), qPrintable(u"untranslated:\n"_s + Listed(expected - found)));
        QVERIFY2((found - expected).isEmpty(), qPrintable(u"unknown keys:\n"_s + Listed(found - expected)));
        QVERIFY(QFileInfo::exists(u"%1/%2/About.txt"_s.arg(ProgramLanguages(), language)));
    }

    // Each value is a translation: not left in English where the English
    // is a word, with the placeholders and the access letters it has.
    void valuesAreTranslated_data() { AddLanguageRows(); }
    void valuesAreTranslated()
    {
        QFETCH(QString, language);
        const TCaptionList translation = ReadList(u"%1/%2/CaptionList.txt"_s.arg(ProgramLanguages(), language));
        static const QRegularExpression letter(u"\\p{L}"_s);
        QStringList problems;
        for (const QString &key : Keys(m_master)) {
            const QString english = m_master.Value(key);
            const QString value = translation.Value(key).trimmed();
            if (value.isEmpty())
                problems.append(key + u": empty"_s);
            else if (value == english && english.contains(letter) && !SameInEveryLanguage.contains(english) &&
                     !SameAsEnglish.value(language).contains(english))
                problems.append(key + u": left in English"_s);
            if (Placeholders(value) != Placeholders(english))
                problems.append(key + u": placeholders differ from \""_s + english + u'"');
            if (!AccessLetter(english).isNull() && AccessLetter(value).isNull())
                problems.append(key + u": no access letter"_s);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Within each menu and each window, no two texts share an access
    // letter; and at the windows' first size no translated text is cut.
    void windowsShowTheTranslation_data()
    {
        AddLanguageRows();
        QTest::newRow("English") << u"English"_s;
    }
    void windowsShowTheTranslation()
    {
        QFETCH(QString, language);
        if (language != u"English"_s)
            Choose(language);
        const auto window = TMainWindowFixture::Open();
        QCOMPARE(GlobalLanguage->Languages.value(GlobalLanguage->LanguageIndex), language);
        // Qt's own texts (the edit menu of a text box, the buttons of its
        // dialogs) follow the language.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy") == u"&Copy"_s, language == u"English"_s);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel") == u"Cancel"_s, language == u"English"_s);

        // The search bar too, which the first size leaves room for.
        Control<QToolButton>(*window, "_sbSearch")->click();
        QTRY_VERIFY(Control<QWidget>(*window, "cbIgnoreAccents")->isVisible());

        TFrmParameters parameters(window.get());
        parameters.show();
        TFrmExport exportDialog(window.get());
        exportDialog.show();
        TfrmBaseAboutBox about(window.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));

        QStringList shared;
        for (const QMenu *menu : {window->PopupMenu(), window->LanguageMenu()})
            shared += SharedLetters(MenuTexts(*menu));
        for (const QWidget *dialog : {static_cast<QWidget *>(window.get()), static_cast<QWidget *>(&parameters),
                                      static_cast<QWidget *>(&exportDialog), static_cast<QWidget *>(&about)})
            shared += SharedLetters(WindowTexts(*dialog));
        QVERIFY2(shared.isEmpty(), qPrintable(u"the same access letter: "_s + shared.join(u"; "_s)));

        QStringList cut;
        for (QWidget *dialog : {static_cast<QWidget *>(window.get()), static_cast<QWidget *>(&parameters),
                                static_cast<QWidget *>(&exportDialog), static_cast<QWidget *>(&about)})
            cut += CutTexts(*dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(u"cut: "_s + cut.join(u"; "_s)));
    }
};

DIARIX_APPLICATION_TEST_MAIN(TestLanguages)

#include "tst_languages.moc"
