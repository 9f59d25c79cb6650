#pragma once

#include <QString>

class QPlainTextEdit;

// The store's texts break lines with CR LF; a memo holds plain line feeds.
QString MemoText(QString text);

// Puts a text that a merge changed into a memo that may be on screen: the
// cursor, the selection and the scrolling stay where they were, as far as
// the new text reaches, and the memo reports no edit.
void ReplaceMemoText(QPlainTextEdit *memo, const QString &text);
