#include "app/memotext.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

QString MemoText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void ReplaceMemoText(QPlainTextEdit *memo, const QString &text)
{
    if (memo->toPlainText() == text)
        return;
    const QTextCursor before = memo->textCursor();
    const int anchor = before.anchor();
    const int position = before.position();
    const int scrolled = memo->verticalScrollBar()->value();
    {
        const QSignalBlocker quiet(memo);
        memo->setPlainText(text);
    }
    QTextCursor after(memo->document());
    const int end = static_cast<int>(text.size());
    after.setPosition(std::min(anchor, end));
    after.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    memo->setTextCursor(after);
    memo->verticalScrollBar()->setValue(scrolled);
}
