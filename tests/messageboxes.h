#pragma once

#include "frame/windows/messages.h"

#include <QStringList>

// Answers every message that the program shows while it lives with the
// given button, instead of a box, and keeps the texts shown, so that a
// test never waits on one.
class TMessageBoxAnswerer
{
public:
    explicit TMessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        Messages::SetAnswerer([this, answer](const QString &text) {
            Shown.append(text);
            return answer;
        });
    }
    ~TMessageBoxAnswerer() { Messages::SetAnswerer({}); }
    TMessageBoxAnswerer(const TMessageBoxAnswerer &) = delete;
    TMessageBoxAnswerer &operator=(const TMessageBoxAnswerer &) = delete;

    QStringList Shown;
};
