#include "frame/language/languagenames.h"

#include <QHash>

namespace {

// Every language Qt knows, by its own name and its English name, folded.
const QHash<QString, QLocale::Language> &LanguagesByName()
{
    static const QHash<QString, QLocale::Language> names = [] {
        QHash<QString, QLocale::Language> byName;
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale &locale : locales) {
            if (locale.language() == QLocale::C)
                continue;
            // The first locale of a language is its main one; "Deutsch" is
            // German however the Swiss write it.
            for (const QString &name : {locale.nativeLanguageName(), QLocale::languageToString(locale.language())}) {
                if (!byName.contains(name.toCaseFolded()))
                    byName.insert(name.toCaseFolded(), locale.language());
            }
        }
        return byName;
    }();
    return names;
}

} // namespace

QLocale::Language LanguageOfName(const QString &name)
{
    const QString folded = name.trimmed().toCaseFolded();
    if (folded.isEmpty())
        return QLocale::C;
    // The user's language and English are asked for most, at every start
    // ("C" where the locale is C): they need no table of every language.
    for (const QLocale &likely : {QLocale(), QLocale(QLocale::English)}) {
        if (folded == QLocale::languageToString(likely.language()).toCaseFolded() ||
            folded == likely.nativeLanguageName().toCaseFolded())
            return likely.language();
    }
    if (const auto found = LanguagesByName().constFind(folded); found != LanguagesByName().constEnd())
        return *found;
    // A code: "fr", "pt_BR". QLocale makes something of any text, so the
    // code must come back as the locale's own.
    const QString code = folded.section(u'_', 0, 0).section(u'-', 0, 0);
    const QLocale byCode(code);
    return byCode.name().section(u'_', 0, 0) == code ? byCode.language() : QLocale::C;
}
