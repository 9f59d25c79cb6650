#include "frame/language.h"

#include "frame/stringlist.h"
#include "tools/atomicfile.h"
#include "tools/errors.h"
#include "tools/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

TkvLanguage *GlobalLanguage = nullptr;

namespace {

const QString CaptionListFile = QStringLiteral("CaptionList.txt");
const QString AboutFile = QStringLiteral("About.txt");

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
    LanguageIndex = LocaleLanguage.compare(u"French", Qt::CaseInsensitive) == 0 ? 1 : 0;
    if (!GlobalLanguage)
        GlobalLanguage = this;
}

TkvLanguage::~TkvLanguage()
{
    if (GlobalLanguage == this)
        GlobalLanguage = nullptr;
}

QString TkvLanguage::SystemLocaleLanguage()
{
    const QStringList uiLanguages = QLocale::system().uiLanguages();
    const QLocale locale = uiLanguages.isEmpty() ? QLocale::system() : QLocale(uiLanguages.first());
    return QLocale::languageToString(locale.language());
}

void TkvLanguage::EnsureLanguagesListed()
{
    if (Listed)
        return;
    ListLanguages(Languages);
    if (LanguageIndex >= Languages.size())
        LanguageIndex = 0;
    Listed = true;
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
        for (int i = 0; i < GlobalStrings->Count(); ++i) {
            const QString text = Translation(StringKey(i));
            if (!text.isEmpty())
                GlobalStrings->Set(i, text);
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
    const QString path = CaptionListPath();
    if (const auto content = ReadFileIfExists(path))
        Translations = TCaptionList::FromFileContent(*content);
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
    ApplyTranslations();
    ForceApply = false;
}

void TkvLanguage::AddLanguage(const QString &name)
{
    if (name.isEmpty())
        return;
    CheckLanguageName(name);
    QDir().mkpath(Folders.WritablePath(name, QString()));
    const QString copy = Folders.WritablePath(name, CaptionListFile);
    // A folder of that name may hold the user's translation already; it is
    // opened as it is rather than replaced by the master list.
    if (!QFileInfo::exists(copy)) {
        const QString shipped = Folders.Find(name, CaptionListFile);
        CopyFiles(shipped != copy ? shipped : Folders.Find(QString(), CaptionListFile), copy, false, false);
    }
    // The menu must show the new folder even when opening the file fails.
    // The list is sorted, so the new name may come before the current one:
    // the index follows the language on screen, which stays chosen.
    const QString current = GetLanguageName();
    ListLanguages(Languages);
    LanguageIndex = current.isEmpty() ? 0 : static_cast<int>(qMax<qsizetype>(0, Languages.indexOf(current)));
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
