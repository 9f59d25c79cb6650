#include "frame/language/language.h"

#include "frame/settings/contexte.h"
#include "frame/language/languagenames.h"
#include "frame/language/stringlist.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"
#include "tools/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TkvLanguage *GlobalLanguage = nullptr;

namespace {

const QString CaptionListFile = QStringLiteral("CaptionList.txt");
const QString AboutFile = QStringLiteral("About.txt");
// The chosen language in the section "Initial": by name, and by the index
// that earlier versions stored alone.
const QString LanguageIndexKey = QStringLiteral("Language");
const QString LanguageNameKey = QStringLiteral("LanguageName");

// The name becomes a folder inside the languages folder: it must not lead
// anywhere else.
void CheckLanguageName(const QString &name)
{
    if (name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        throw EToolsError(QStringLiteral("\"%1\" cannot be the name of a language: it must not be \".\", \"..\" "
                                         "or contain \"/\" or \"\\\".")
                              .arg(name));
}

// A file that exists only beside a read-only program is copied to the
// user's folder so that the user's editor can save it.
QString MakeEditable(const TLanguageFolders &folders, const QString &language, const QString &file)
{
    const QString writable = folders.WritablePath(language, file);
    const QString found = folders.Find(language, file);
    if (found != writable)
        CopyFiles(found, writable, false, false);
    return writable;
}

} // namespace

TkvLanguage::TkvLanguage(const QString &localeLanguage, TLanguageFolders folders)
    : LocaleLanguage(localeLanguage)
    , Folders(std::move(folders))
{
    if (!GlobalLanguage)
        GlobalLanguage = this;
}

TkvLanguage::~TkvLanguage()
{
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    if (GlobalLanguage == this)
        GlobalLanguage = nullptr;
}

QString TkvLanguage::SystemLocaleLanguage()
{
    const QStringList uiLanguages = QLocale().uiLanguages();
    const QLocale locale = uiLanguages.isEmpty() ? QLocale() : QLocale(uiLanguages.first());
    return QLocale::languageToString(locale.language());
}

void TkvLanguage::EnsureLanguagesListed()
{
    if (Listed)
        return;
    ListLanguages(Languages);
    LanguageIndex = LocaleLanguageIndex();
    Listed = true;
}

int TkvLanguage::LocaleLanguageIndex() const
{
    const QLocale::Language locale = LanguageOfName(LocaleLanguage);
    if (locale == QLocale::C || locale == QLocale::English)
        return 0;
    for (int i = 1; i < Languages.size(); ++i) {
        if (LanguageOfName(Languages[i]) == locale)
            return i;
    }
    return 0;
}

int TkvLanguage::IndexOfLanguage(const QString &name) const
{
    const qsizetype exact = Languages.indexOf(name);
    if (exact >= 0)
        return static_cast<int>(exact);
    for (int i = 0; i < Languages.size(); ++i) {
        if (Languages[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TkvLanguage::StoredLanguageIndex(const TkvContexte &contexte) const
{
    const QString name = contexte.ReadInitialString(LanguageNameKey);
    if (!name.isEmpty())
        return qMax(0, IndexOfLanguage(name));
    return contexte.ReadInitialInteger(LanguageIndexKey, LanguageIndex);
}

void TkvLanguage::StoreLanguage(TkvContexte &contexte) const
{
    contexte.WriteInitialInteger(LanguageIndexKey, LanguageIndex);
    contexte.WriteInitialString(LanguageNameKey, Languages.value(LanguageIndex, Languages.value(0)));
}

QString TkvLanguage::GetLanguagesFolder() const
{
    return Folders.Writable();
}

void TkvLanguage::ListLanguages(QStringList &list) const
{
    list.clear();
    list.append(QStringLiteral("English"));
    list.append(Folders.LanguageNames());
}

QString TkvLanguage::GetLanguageName() const
{
    return LanguageIndex <= 0 ? QString() : Languages.value(LanguageIndex);
}

QString TkvLanguage::GetFormPrefix(const QString &className)
{
    return className.mid(1);
}

void TkvLanguage::ExportCaptions(const QString &fileName) const
{
    const QList<TFormTexts> forms = m_translator ? m_translator->OpenFormTexts() : QList<TFormTexts>();
    const QStringList strings = GlobalStrings ? GlobalStrings->Strings() : QStringList();
    WriteFileAtomically(fileName, CaptionFileContent(ExportLines(forms, strings)));
}

void TkvLanguage::ApplyTranslations()
{
    if (GlobalStrings) {
        // A number the language does not translate shows its English text.
        for (int i = 0; i < GlobalStrings->Count(); ++i) {
            const QString text = Translation(StringKey(i));
            GlobalStrings->Set(i, text.isEmpty() ? GlobalStrings->Registered(i) : text);
        }
    }
    if (m_translator)
        m_translator->ApplyToOpenForms(*this);
}

QString TkvLanguage::CaptionListPath() const
{
    return Folders.Find(GetLanguageName(), CaptionListFile);
}

void TkvLanguage::LoadLanguageFile()
{
    // Without a file the language shows the windows' own texts, never
    // those of the language chosen before.
    const auto content = ReadFileIfExists(CaptionListPath(), TextFileSizeLimit);
    Translations = content ? TCaptionList::FromFileContent(*content) : TCaptionList();
}

void TkvLanguage::SetLanguageIndex(int index)
{
    if (!ForceApply && index == LanguageIndex)
        return;
    const bool known = index >= 0 && index < Languages.size();
    // Any index outside the list, a negative one included, means English.
    LanguageIndex = known ? index : 0;
    if (!known)
        return;
    LoadLanguageFile();
    InstallQtTranslation();
    ApplyTranslations();
    ForceApply = false;
}

void TkvLanguage::InstallQtTranslation()
{
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    const QLocale::Language language = LanguageOfName(GetLanguageName());
    if (language == QLocale::C || language == QLocale::English)
        return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        m_qtTranslator = std::move(translator);
}

void TkvLanguage::AddLanguage(const QString &name)
{
    if (name.isEmpty())
        return;
    CheckLanguageName(name);
    const QString folder = Folders.WritablePath(name, QString());
    const bool newFolder = !QFileInfo(folder).isDir();
    QDir().mkpath(folder);
    const QString copy = Folders.WritablePath(name, CaptionListFile);
    // A folder of that name may hold the user's translation already; it is
    // opened as it is rather than replaced by the master list.
    if (!QFileInfo::exists(copy)) {
        const QString shipped = Folders.Find(name, CaptionListFile);
        const QString source = shipped != copy ? shipped : Folders.Find(QString(), CaptionListFile);
        if (!CopyFiles(source, copy, false, false)) {
            // An empty folder would show in the menu as a language.
            if (newFolder)
                QDir().rmdir(folder);
            throw EToolsError(QStringLiteral("The language \"%1\" was not added: its file could not be made from "
                                             "the English list \"%2\"%3.")
                                  .arg(name, QDir::toNativeSeparators(source),
                                       QFileInfo::exists(source) ? QString() : QStringLiteral(", which is missing")));
        }
    }
    // The list is sorted, so the new name may come before the current one:
    // the index follows the language on screen, which stays chosen.
    const QString current = GetLanguageName();
    ListLanguages(Languages);
    LanguageIndex = current.isEmpty() ? 0 : qMax(0, IndexOfLanguage(current));
    OpenDocument(copy);
}

void TkvLanguage::EditLanguage()
{
    const QString name = GetLanguageName();
    if (!QFileInfo::exists(CaptionListPath())) {
        if (!name.isEmpty()) {
            AddLanguage(name); // copies the master list and opens the copy
            return;
        }
        QDir().mkpath(Folders.Writable());
        ExportCaptions(Folders.WritablePath(QString(), CaptionListFile));
    }
    OpenDocument(MakeEditable(Folders, name, CaptionListFile));
}

QString TkvLanguage::GetAboutFile() const
{
    const QString own = Folders.Find(GetLanguageName(), AboutFile);
    return QFileInfo::exists(own) ? own : Folders.Find(QString(), AboutFile);
}

QString TkvLanguage::GetAboutFileForEdit() const
{
    const QString name = GetLanguageName();
    const QString path = MakeEditable(Folders, name, AboutFile);
    // A language whose folder went away gets no file; one whose folder is
    // only beside a read-only program gets its file in the user's folder.
    if (!QFileInfo::exists(path) && Folders.HasFolder(name)) {
        EnsureFolderExists(QFileInfo(path).absolutePath());
        WriteFileAtomically(path, QByteArray());
    }
    return path;
}
