#pragma once

#include "frame/language/captionlist.h"
#include "frame/language/languagefolders.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;
class TkvContexte;
class TkvLanguage;

// What the language manager needs of the open windows; the widget library
// provides it, so that the file logic here stays free of widgets.
class TkvFormTranslator
{
public:
    virtual ~TkvFormTranslator() = default;
    // Caption and hint of every named object of every open window, in the
    // order the windows were opened and their objects created.
    virtual QList<TFormTexts> OpenFormTexts() const = 0;
    virtual void ApplyToOpenForms(const TkvLanguage &language) = 0;
};

// The one manager of the user-interface language: the list of languages
// (English, then one per subfolder of the languages folder), the language
// file last loaded, and its application to the string table and the open
// windows.
class TkvLanguage
{
public:
    // When the languages are first listed, the first folder that names the
    // locale's language is preselected, English when none does. The first
    // manager created becomes GlobalLanguage.
    explicit TkvLanguage(const QString &localeLanguage = SystemLocaleLanguage(),
                         TLanguageFolders folders = TLanguageFolders::Default());
    ~TkvLanguage();
    TkvLanguage(const TkvLanguage &) = delete;
    TkvLanguage &operator=(const TkvLanguage &) = delete;

    // English name of the language of the user's locale ("French").
    static QString SystemLocaleLanguage();

    void EnsureLanguagesListed();
    QString GetLanguagesFolder() const;
    void ListLanguages(QStringList &list) const;
    // Empty for English.
    QString GetLanguageName() const;
    // The index of the language of that name ("English" is 0), -1 when no
    // language has it; letter case counts only between two that differ in
    // nothing else.
    int IndexOfLanguage(const QString &name) const;

    // The language stored in the settings: by its name, so that a folder
    // added or removed never changes it (English when the named one is
    // gone), else by the index that earlier versions stored, else the
    // preselected one. Needs the languages listed.
    int StoredLanguageIndex(const TkvContexte &contexte) const;
    // Stores the current language by its index and its name.
    void StoreLanguage(TkvContexte &contexte) const;
    static QString GetFormPrefix(const QString &className);

    // Writes the master list of the open windows and the string table.
    void ExportCaptions(const QString &fileName) const;
    void ApplyTranslations();
    void LoadLanguageFile();
    void SetLanguageIndex(int index);
    void RequestReapply() { ForceApply = true; }

    void AddLanguage(const QString &name);
    void EditLanguage();
    QString GetAboutFile() const;
    QString GetAboutFileForEdit() const;
    QString GetHelpAddress() const { return HelpAddress; }

    // The translated text of a key; empty when there is none.
    QString Translation(const QString &key) const { return Translations.Value(key); }

    // Does not take ownership.
    void SetFormTranslator(TkvFormTranslator *translator) { m_translator = translator; }
    TkvFormTranslator *FormTranslator() const { return m_translator; }

    QStringList Languages;
    int LanguageIndex = 0;
    TCaptionList Translations;
    bool ForceApply = false;
    QString HelpAddress;
    bool Listed = false;
    QString LocaleLanguage;
    TLanguageFolders Folders;

private:
    QString CaptionListPath() const;
    int LocaleLanguageIndex() const;
    // Qt's own texts (standard buttons, the edit menus) in the current
    // language, from the translations installed with Qt.
    void InstallQtTranslation();

    TkvFormTranslator *m_translator = nullptr;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

extern TkvLanguage *GlobalLanguage;
