#include "frame/language/captionlist.h"

#include "tools/textcodec.h"

TCaptionList TCaptionList::FromFileContent(const QByteArray &content)
{
    QString text = DecodeLocalText(content);
    // Editors on some systems start a UTF-8 file with a byte-order mark,
    // which would otherwise become part of the first key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    TCaptionList list;
    list.m_lines = text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
    if (!list.m_lines.isEmpty() && list.m_lines.last().isEmpty())
        list.m_lines.removeLast();
    for (const QString &line : std::as_const(list.m_lines)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).toCaseFolded();
        if (!list.m_values.contains(key))
            list.m_values.insert(key, line.mid(equals + 1));
    }
    return list;
}

QString TCaptionList::Value(const QString &key) const
{
    return m_values.value(key.toCaseFolded());
}

QString CaptionKey(const QString &prefix, const QString &name)
{
    return prefix + u'.' + name + QStringLiteral(".Caption");
}

QString HintKey(const QString &prefix, const QString &name)
{
    return prefix + u'.' + name + QStringLiteral(".Hint");
}

QString StringKey(int index)
{
    return QStringLiteral("strings.") + QString::number(index);
}

QStringList ExportLines(const QList<TFormTexts> &forms, const QStringList &strings)
{
    QStringList lines;
    for (const TFormTexts &form : forms) {
        for (const TComponentTexts &component : form.Components) {
            if (component.Name.isEmpty())
                continue;
            if (!component.Name.startsWith(u'_') && !component.Caption.isEmpty())
                lines.append(CaptionKey(form.Prefix, component.Name) + u'=' + component.Caption);
            if (!component.Hint.isEmpty())
                lines.append(HintKey(form.Prefix, component.Name) + u'=' + component.Hint);
        }
    }
    for (int i = 0; i < strings.size(); ++i)
        lines.append(StringKey(i) + u'=' + strings[i]);
    return lines;
}

QByteArray CaptionFileContent(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return EncodeLocalText(text);
}
