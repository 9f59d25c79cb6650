#pragma once

#include <memory>

class TkvContexte;
class TkvLanguage;
class TkvStringList;

// The frame's global objects, alive from before the first window is
// created until after the last one is gone: the numbered string table (with
// the frame's nine texts), the settings store and the language manager.
// They are destroyed in the reverse order: language, settings, strings.
class TFrameUnit
{
public:
    TFrameUnit();
    ~TFrameUnit();
    TFrameUnit(const TFrameUnit &) = delete;
    TFrameUnit &operator=(const TFrameUnit &) = delete;

private:
    std::unique_ptr<TkvStringList> m_strings;
    std::unique_ptr<TkvContexte> m_contexte;
    std::unique_ptr<TkvLanguage> m_language;
};
