#include "app/typednotes.h"

#include <QTextDocument>

#include <algorithm>

QString TTypedNotes::WholeText() const
{
    return m_document.toPlainText();
}

QString TTypedNotes::TextStart(qsizetype length) const
{
    // The document ends with a paragraph separator of its own.
    const int end = static_cast<int>(std::min<qsizetype>(m_document.characterCount() - 1, length));
    QString text;
    text.reserve(std::max(end, 0));
    for (int i = 0; i < end; ++i) {
        const QChar ch = m_document.characterAt(i);
        switch (ch.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // the beginning and end of a frame
        case 0xFDD1:
            text.append(u'\n');
            break;
        case QChar::Nbsp:
            text.append(u' ');
            break;
        default:
            text.append(ch);
        }
    }
    return text;
}
