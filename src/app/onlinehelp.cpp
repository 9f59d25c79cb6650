#include "app/onlinehelp.h"

#include "frame/language/language.h"
#include "frame/language/languagenames.h"
#include "frame/settings/programdata.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace {

const QString IndexPage = QStringLiteral("index.html");
const QString EnglishGuide = QStringLiteral("en");

bool NamesLanguageOf(const QString &languageName, const QString &code)
{
    const QLocale::Language language = QLocale(code).language();
    return language != QLocale::C && LanguageOfName(languageName) == language;
}

} // namespace

QString HelpIndexPage(const QString &helpFolder, const QString &languageName)
{
    const QDir folder(helpFolder);
    if (!languageName.isEmpty()) {
        const QStringList codes = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &code : codes) {
            const QString page = folder.filePath(code + u'/' + IndexPage);
            if (NamesLanguageOf(languageName, code) && QFileInfo::exists(page))
                return page;
        }
    }
    const QString english = folder.filePath(EnglishGuide + u'/' + IndexPage);
    return QFileInfo::exists(english) ? english : QString();
}

QString OnlineHelpAddress()
{
    const QString language = GlobalLanguage ? GlobalLanguage->GetLanguageName() : QString();
    const QString page = HelpIndexPage(ProgramDataFolder(TProgramData::Help), language);
    if (page.isEmpty())
        return {};
    return QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()).toString(QUrl::FullyEncoded);
}
