#include "frame/windows/frameunit.h"

#include "frame/settings/contexte.h"
#include "frame/language/framestrings.h"
#include "frame/language/language.h"
#include "frame/language/stringlist.h"

TFrameUnit::TFrameUnit()
    : m_strings(std::make_unique<TkvStringList>())
{
    RegisterFrameStrings(*m_strings);
    m_contexte = std::make_unique<TkvContexte>();
    m_contexte->KeepEarlierDefaultDocumentPath();
    // The language folders depend on the program's folder, which the
    // settings store knows.
    m_language = std::make_unique<TkvLanguage>();
}

TFrameUnit::~TFrameUnit()
{
    m_language.reset();
    m_contexte.reset();
    m_strings.reset();
}
