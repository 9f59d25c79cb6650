#include "frame/language/stringlist.h"

TkvStringList *GlobalStrings = nullptr;

TkvStringList::TkvStringList()
{
    if (!GlobalStrings)
        GlobalStrings = this;
}

TkvStringList::~TkvStringList()
{
    if (GlobalStrings == this)
        GlobalStrings = nullptr;
}

int TkvStringList::Add(const QString &text)
{
    m_strings.append(text);
    m_registered.append(text);
    return Count() - 1;
}

QString TkvStringList::Get(int index) const
{
    return m_strings.value(index);
}

void TkvStringList::Set(int index, const QString &text)
{
    if (index >= 0 && index < Count())
        m_strings[index] = text;
}

QString GlobalString(int index)
{
    return GlobalStrings ? GlobalStrings->Get(index) : QString();
}
