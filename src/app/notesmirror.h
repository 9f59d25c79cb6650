#pragma once

#include <QObject>

class QPlainTextEdit;

// Keeps two notes boxes showing one text: each change typed in one is made
// in the other, so that a key costs the same whatever the length of the
// notes. The copy raises no textChanged of the box it lands in.
class TNotesMirror final : public QObject
{
    Q_OBJECT

public:
    TNotesMirror(QPlainTextEdit *first, QPlainTextEdit *second);

private:
    void Copy(QPlainTextEdit *from, QPlainTextEdit *to, int position, int removed, int added);

    bool m_copying = false;
};
