#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens while it lives with the given
// button, and keeps the texts shown, so that a test never waits on one.
class TMessageBoxAnswerer
{
public:
    explicit TMessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            Shown.append(box->text());
            if (QAbstractButton *button = box->button(answer))
                button->click();
            else
                box->reject();
        });
        m_timer.start(5);
    }

    QStringList Shown;

private:
    QTimer m_timer;
};
