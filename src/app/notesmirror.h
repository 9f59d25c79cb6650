#pragma once

#include <QObject>

class QPlainTextEdit;

// Keeps two notes boxes showing one text: each change typed in one is made
// in the other, so that a key costs the same whatever the length of the
// notes. A box that is hidden gets the whole text once, when it shows,
// rather than laying out every change meanwhile. The copy raises no
// textChanged of the box it lands in.
class TNotesMirror final : public QObject
{
    Q_OBJECT

public:
    TNotesMirror(QPlainTextEdit *first, QPlainTextEdit *second);

    // Puts a text that a merge changed into both boxes, each keeping its
    // cursor and scrolling (ReplaceMemoText).
    void ReplaceText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Copy(QPlainTextEdit *from, QPlainTextEdit *to, int position, int removed, int added);
    void CopyWhole(QPlainTextEdit *from, QPlainTextEdit *to);
    QPlainTextEdit *OtherThan(const QObject *box) const;

    QPlainTextEdit *m_first;
    QPlainTextEdit *m_second;
    // The box that missed changes while hidden.
    QPlainTextEdit *m_stale = nullptr;
    bool m_copying = false;
};
