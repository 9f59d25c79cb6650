#include "app/typednotes.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// As QTextDocument::toPlainText reads a character.
QChar PlainCharacter(QChar ch)
{
    switch (ch.unicode()) {
    case QChar::ParagraphSeparator:
    case QChar::LineSeparator:
    case 0xFDD0: // the beginning and end of a frame
    case 0xFDD1:
        return u'\n';
    case QChar::Nbsp:
        return u' ';
    default:
        return ch;
    }
}

} // namespace

QString TTypedNotes::WholeText() const
{
    return m_document.toPlainText();
}

QString TTypedNotes::TextStart(qsizetype length) const
{
    QString text;
    for (QTextBlock block = m_document.begin(); block.isValid() && text.size() < length; block = block.next()) {
        if (block != m_document.begin())
            text.append(u'\n');
        // A block much longer than what is asked for is read character by
        // character rather than copied whole.
        const qsizetype wanted = length - text.size();
        if (block.length() <= 2 * wanted) {
            for (const QChar ch : block.text())
                text.append(PlainCharacter(ch));
            continue;
        }
        for (qsizetype i = 0; i < wanted; ++i)
            text.append(PlainCharacter(m_document.characterAt(block.position() + int(i))));
    }
    return text;
}
