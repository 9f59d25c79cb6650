#pragma once

#include <QString>
#include <QStringList>

// The numbered string table: every text the program builds at run time is
// registered once at start and fetched by the number it received, so that
// language files ("strings.<number>=...") can translate it.
class TkvStringList
{
public:
    // The first table created becomes GlobalStrings.
    TkvStringList();
    ~TkvStringList();
    TkvStringList(const TkvStringList &) = delete;
    TkvStringList &operator=(const TkvStringList &) = delete;

    // Appends a text and returns its number.
    int Add(const QString &text);
    // Empty for a number that was never registered.
    QString Get(int index) const;
    void Set(int index, const QString &text);
    // The text the number was registered with: its English text.
    QString Registered(int index) const { return m_registered.value(index); }
    int Count() const { return static_cast<int>(m_strings.size()); }
    const QStringList &Strings() const { return m_strings; }

private:
    QStringList m_strings;
    QStringList m_registered;
};

extern TkvStringList *GlobalStrings;

// The current text of a registered number; empty before the table exists.
QString GlobalString(int index);
