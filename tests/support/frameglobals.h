#pragma once

#include "frame/language/framestrings.h"
#include "frame/language/language.h"
#include "frame/language/languagefolders.h"
#include "frame/language/stringlist.h"

#include <memory>

// The string table with the frame's texts registered, as the frame unit
// makes it at start; the first one made is GlobalStrings.
class TFrameStrings final : public TkvStringList
{
public:
    TFrameStrings() { RegisterFrameStrings(*this); }
};

// The language manager for English over one languages folder, which serves
// as the program's and the user's alike.
inline std::unique_ptr<TkvLanguage> EnglishLanguage(const QString &languagesFolder)
{
    return std::make_unique<TkvLanguage>(QStringLiteral("English"), TLanguageFolders(languagesFolder, languagesFolder));
}
