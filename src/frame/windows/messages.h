#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The one place that tells the user something: errors, information and
// the questions that wait for an answer, each in a message box. Where no
// one can answer (the end of the session, a signal) Report puts the text on
// standard error and in the system log. Tests answer the boxes in advance
// instead of waiting for them.
namespace Messages {

enum class TKind
{
    Information,
    Warning,
    Error,
};

// Shows a message box over parent (the active window when null), titled
// title (the application's name when empty).
void Show(TKind kind, const QString &text, QWidget *parent = nullptr, const QString &title = {});
// An error that ended a command, over the active window.
void ShowError(const QString &text);
// A warning with Yes and No, No by default; true when the answer is Yes.
bool Confirm(const QString &question, QWidget *parent, const QString &title);
// For when no one can answer: standard error and the system log.
void Report(const QString &text);

// For tests. The next box is not shown but answered so; answers are taken
// in the order they were queued.
void QueueAnswer(QMessageBox::StandardButton answer);
// While set, every box that no queued answer answers is given to the
// answerer, with its text, instead of being shown; an empty one lets boxes
// show again.
using TAnswerer = std::function<QMessageBox::StandardButton(const QString &text)>;
void SetAnswerer(TAnswerer answerer);
// The texts of the boxes answered in advance, oldest first, since the
// last call.
QStringList TakeAnswered();

} // namespace Messages
