#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The lines of a language file ("CaptionList.txt"): key "=" value, the
// value being everything after the first "=". Keys match without regard to
// letter case and the first of two equal keys counts.
class TCaptionList
{
public:
    TCaptionList() = default;
    // Text in the locale's encoding, Windows-1252 when it is not valid in it.
    static TCaptionList FromFileContent(const QByteArray &content);

    // Empty when the key is absent or its value is empty: both change nothing.
    QString Value(const QString &key) const;
    const QStringList &Lines() const { return m_lines; }

private:
    QStringList m_lines;
    QHash<QString, QString> m_values;
};

// What a window shows of one named object: its caption and its hint, each
// empty when it has none.
struct TComponentTexts
{
    QString Name;
    QString Caption;
    QString Hint;
};

struct TFormTexts
{
    QString Prefix; // the class name without its first character
    QList<TComponentTexts> Components;
};

QString CaptionKey(const QString &prefix, const QString &name);
QString HintKey(const QString &prefix, const QString &name);
QString StringKey(int index);

// The master list: captions and hints of the windows, then every numbered
// string. Names beginning with "_" keep their caption out of the list
// (their hint still goes in).
QStringList ExportLines(const QList<TFormTexts> &forms, const QStringList &strings);
// Lines ended by CR LF, in the locale's encoding.
QByteArray CaptionFileContent(const QStringList &lines);
