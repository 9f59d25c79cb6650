#include "app/notesmirror.h"

#include "app/memotext.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

TNotesMirror::TNotesMirror(QPlainTextEdit *first, QPlainTextEdit *second)
    : QObject(first)
    , m_first(first)
    , m_second(second)
{
    const auto mirror = [this](QPlainTextEdit *from, QPlainTextEdit *to) {
        connect(from->document(), &QTextDocument::contentsChange, this,
                [this, from, to](int position, int removed, int added) { Copy(from, to, position, removed, added); });
        from->installEventFilter(this);
    };
    mirror(first, second);
    mirror(second, first);
}

void TNotesMirror::ReplaceText(const QString &text)
{
    const QScopedValueRollback copying(m_copying, true);
    ReplaceMemoText(m_first, text);
    ReplaceMemoText(m_second, text);
    m_stale = nullptr;
}

QPlainTextEdit *TNotesMirror::OtherThan(const QObject *box) const
{
    return box == m_first ? m_second : m_first;
}

bool TNotesMirror::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == m_stale) {
        m_stale = nullptr;
        CopyWhole(OtherThan(watched), static_cast<QPlainTextEdit *>(watched));
    }
    return false;
}

void TNotesMirror::CopyWhole(QPlainTextEdit *from, QPlainTextEdit *to)
{
    const QScopedValueRollback copying(m_copying, true);
    const QSignalBlocker quiet(to);
    to->setPlainText(from->toPlainText());
}

void TNotesMirror::Copy(QPlainTextEdit *from, QPlainTextEdit *to, int position, int removed, int added)
{
    if (m_copying)
        return;
    if (to == m_stale)
        return;
    if (!to->isVisible()) {
        m_stale = to;
        return;
    }
    if (from == m_stale) {
        // A box that missed changes was given a text of its own: that text
        // is the one both show, and no change of it fits the other box.
        m_stale = nullptr;
        CopyWhole(from, to);
        return;
    }
    const QScopedValueRollback copying(m_copying, true);
    const QSignalBlocker quiet(to);
    QTextDocument *source = from->document();
    QTextDocument *target = to->document();
    // Replacing the whole text counts the separator that ends every
    // document among the characters changed.
    const int sourceEnd = source->characterCount() - 1;
    const int targetEnd = target->characterCount() - 1;
    position = std::clamp(position, 0, std::min(sourceEnd, targetEnd));
    added = std::clamp(added, 0, sourceEnd - position);
    removed = std::clamp(removed, 0, targetEnd - position);

    QTextCursor read(source);
    read.setPosition(position);
    read.setPosition(position + added, QTextCursor::KeepAnchor);
    QTextCursor write(target);
    write.setPosition(position);
    write.setPosition(position + removed, QTextCursor::KeepAnchor);
    write.insertText(read.selectedText());
    // Should the two ever differ in length, the whole text settles it.
    if (target->characterCount() != source->characterCount())
        to->setPlainText(from->toPlainText());
}
